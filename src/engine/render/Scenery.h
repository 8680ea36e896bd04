#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

// A box standing on `Base` (the centre of its bottom face), turned by `YawDegrees` about +y.
struct SceneryBox {
    glm::vec3 Base{};
    glm::vec3 Size{};
    float YawDegrees = 0.0f;
    Color Tint{};
};

// The still part of a world: the background, a flat rectangular ground and the boxes on it.
struct Scenery {
    Color Background{};
    glm::vec3 GroundCenter{}; // the ground's top lies at GroundCenter.y
    glm::vec2 GroundSize{};   // (x, z)
    Color GroundColor{};
    // Every other square of this size (world units) on the ground in `GroundTileColor`; 0 for none.
    float GroundTileSize = 0.0f;
    Color GroundTileColor{};
    // A band of this width along the inside of the ground's edge in `GroundTrimColor`; 0 for none.
    float GroundTrimWidth = 0.0f;
    Color GroundTrimColor{};
    std::vector<SceneryBox> Boxes;
};

} // namespace engine
