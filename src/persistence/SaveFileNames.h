#pragma once

#include <array>
#include <string_view>

namespace Persistence {

// The game's save files in the persistent-data folder, one per scope.
inline constexpr std::string_view PROJECT_SAVE_NAME = "tolmeka.project.vandrel.store";
inline constexpr std::string_view META_SAVE_NAME = "tolmeka.meta.vandrel.store";
inline constexpr std::string_view CORE_SAVE_NAME = "tolmeka.core.vandrel.store";

inline constexpr std::array<std::string_view, 3> SAVE_NAMES{PROJECT_SAVE_NAME, META_SAVE_NAME,
                                                            CORE_SAVE_NAME};

} // namespace Persistence
