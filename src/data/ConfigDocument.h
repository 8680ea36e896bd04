#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "data/ConfigNode.h"

namespace Data {

// A parsed configuration file. Loaders read their records through Root(); the JSON library stays out
// of their translation units, which keeps them quick to compile.
class ConfigDocument {
public:
    // Far beyond any file the game ships (the largest holds some 40 KB, nested 6 deep), and small enough
    // that a damaged or hostile file cannot take the machine's memory or the parser's stack.
    static constexpr size_t MAX_BYTES = 4 * 1024 * 1024;
    static constexpr int MAX_DEPTH = 64;

    // ConfigError naming the file when it cannot be read, does not parse or exceeds a limit above.
    static ConfigDocument Load(const std::filesystem::path& file);
    // `source` names the text in errors; ConfigError with the parser's byte position when it does not parse.
    ConfigDocument(std::string_view text, std::string source);
    ~ConfigDocument();
    ConfigDocument(const ConfigDocument&) = delete;
    ConfigDocument& operator=(const ConfigDocument&) = delete;

    ConfigNode Root() const;

private:
    std::string _source;
    std::unique_ptr<nlohmann::ordered_json> _root;
};

} // namespace Data
