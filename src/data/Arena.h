#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/render/Color.h"

namespace Data {

// What the ground is made of: its pattern and the small things scattered on it.
enum class GroundMaterial { Plain, Grass, Sand, Stone, Dirt, Snow, Metal };

// What rises round the ground's edge.
enum class EdgeStyle { None, Wall, Fence, Cliff };

// How an obstacle looks; every shape blocks its whole footprint.
enum class ObstacleShape { Block, Crate, Rock, Pillar };

// The flat rectangle units walk on. Its top is the plane y = 0.
struct ArenaGround {
    glm::vec2 Center{}; // (x, z)
    glm::vec2 Size{};   // (x, z), both > 0
    engine::Color Color{};
    // The band along the edge; the ground's own colour, darkened, unless the arena names one.
    engine::Color TrimColor{};
    GroundMaterial Material = GroundMaterial::Plain;
};

struct ArenaEdge {
    EdgeStyle Style = EdgeStyle::None;
    float Height = 1.0f;
    engine::Color Color{};
};

// A box standing on the ground. Every obstacle blocks walking, however low it is.
struct ArenaObstacle {
    glm::vec2 Center{};     // (x, z) of the footprint; the box spans y from 0 to Size.y
    glm::vec3 Size{};       // all > 0
    float RotationY = 0.0f; // degrees about +y, the same turn as engine::Euler(0, RotationY, 0)
    engine::Color Color{};
    ObstacleShape Shape = ObstacleShape::Block;

    // The footprint's corners in the (x, z) plane, in order around the rectangle.
    std::array<glm::vec2, 4> Footprint() const;
};

// Where a scene puts its main camera.
struct ArenaCamera {
    glm::vec3 Position{};
    glm::vec3 Rotation{};      // euler angles in degrees, as engine::Euler takes them
    float FieldOfView = 60.0f; // vertical, degrees, in (0, 180)
};

// A level's static layout, read by ArenaLoader from assets/arenas/<SceneName>.json.
struct Arena {
    std::string Name;
    ArenaGround Ground;
    ArenaEdge Edge;
    std::vector<ArenaObstacle> Obstacles;
    engine::Color BackgroundColor{};
    ArenaCamera Camera;
};

} // namespace Data
