#pragma once

#include <array>
#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The flat rectangle units walk on. Its top is the plane y = 0.
struct ArenaGround {
    glm::vec2 Center{}; // (x, z)
    glm::vec2 Size{};   // (x, z), both > 0
    glm::vec4 Color{};  // rgba in [0, 1]
};

// A box standing on the ground. Every obstacle blocks walking, however low it is.
struct ArenaObstacle {
    glm::vec2 Center{};     // (x, z) of the footprint; the box spans y from 0 to Size.y
    glm::vec3 Size{};       // all > 0
    float RotationY = 0.0f; // degrees about +y, the same turn as engine::Euler(0, RotationY, 0)
    glm::vec4 Color{};

    // The footprint's corners in the (x, z) plane, in order around the rectangle.
    std::array<glm::vec2, 4> Footprint() const;
};

// Where a scene puts its main camera.
struct ArenaCamera {
    glm::vec3 Position{};
    glm::vec3 Rotation{};      // euler angles in degrees, as engine::Euler takes them
    float FieldOfView = 60.0f; // vertical, degrees, in (0, 180)
};

// A level's static layout, read from assets/arenas/<name>.json:
//
//   {
//     "name": "Level1",
//     "ground": { "center": [0, 0], "size": [40, 60], "color": "#4F7A3A" },
//     "obstacles": [
//       { "center": [6, 10], "size": [4, 2, 3], "rotation": 30, "color": "#8A8F99" }
//     ],
//     "backgroundColor": "#1E2633",
//     "camera": { "position": [0, 20, -14], "rotation": [55, 0, 0], "fieldOfView": 60 }
//   }
//
// Vectors are arrays of numbers: "center" is [x, z], "size" is [x, z] for the ground and [x, y, z]
// for a box. Colours are "#RRGGBB" or "#RRGGBBAA" hex strings. "obstacles" and an obstacle's
// "rotation" (degrees about y) may be left out; every other field is required and unknown fields are
// rejected, so a misspelt key cannot silently fall back to a default. Each obstacle's footprint must
// lie on the ground.
struct Arena {
    std::string Name;
    ArenaGround Ground;
    std::vector<ArenaObstacle> Obstacles;
    glm::vec4 BackgroundColor{};
    ArenaCamera Camera;

    // Reads and checks an arena file; throws AssetError naming the file and the offending field.
    static Arena Load(const std::filesystem::path& file);
    // The same from text already in memory (assets packed into an archive); `source` names it in errors.
    static Arena Parse(std::string_view json, const std::filesystem::path& source);
};

} // namespace engine
