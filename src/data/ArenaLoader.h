#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "data/Arena.h"

namespace Data {

// Reads the arena files, one per level scene:
//
//   {
//     "name": "Level1",
//     "ground": { "center": [0, 0], "size": [40, 60], "color": "#4F7A3A", "material": "grass" },
//     "edge": { "style": "fence", "height": 1.2, "color": "#8A6A48" },
//     "obstacles": [
//       { "center": [6, 10], "size": [4, 2, 3], "rotation": 30, "color": "#8A8F99", "shape": "rock" }
//     ],
//     "backgroundColor": "#1E2633",
//     "camera": { "position": [0, 20, -14], "rotation": [55, 0, 0], "fieldOfView": 60 }
//   }
//
// Vectors are arrays of numbers: "center" is [x, z], "size" is [x, z] for the ground and [x, y, z]
// for a box. Colours are "#RRGGBB" or "#RRGGBBAA" hex strings. The ground's "material" (plain, grass,
// sand, stone, dirt, snow, metal; plain when left out), the "edge" (style none, wall, fence or cliff,
// height in (0, 10]), "obstacles", an obstacle's "shape" (block, crate, rock, pillar; block when left
// out) and its "rotation" (degrees about y) may be left out; every other field is required and unknown fields are
// rejected, so a misspelt key cannot silently fall back to a default. Each obstacle's footprint must
// lie on the ground. Sizes are above 0 and at most 500, positions within 10000 of the origin, and there
// are at most 256 obstacles. Anything else throws ConfigError with one line naming the file and the field.
class ArenaLoader {
public:
    ArenaLoader() = delete;

    static Arena Load(const std::filesystem::path& file);
    // The same from text already in memory; `source` names it in errors.
    static Arena Parse(std::string_view text, std::string source);
};

} // namespace Data
