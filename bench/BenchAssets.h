#pragma once

#include <cstdlib>
#include <filesystem>

namespace bench {

// GAME_ASSETS when set, else the repository's assets folder.
inline std::filesystem::path AssetsDir() {
    if (const char* assets = std::getenv("GAME_ASSETS"); assets != nullptr && *assets != '\0') {
        return assets;
    }
    return (std::filesystem::path(__FILE__).parent_path() / ".." / "assets").lexically_normal();
}

} // namespace bench
