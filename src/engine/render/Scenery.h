#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <cstdint>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

// A box standing on `Base` (the centre of its bottom face), turned by `YawDegrees` about +y. With more
// than four sides it is a prism inside the box's footprint ellipse instead: its top scaled by
// `TopScale`, its corners pushed in and out by up to `Roughness` (a share of the radius), steadily
// from its place, so a rock keeps its shape from frame to frame.
struct SceneryBox {
    glm::vec3 Base{};
    glm::vec3 Size{};
    float YawDegrees = 0.0f;
    Color Tint{};
    int Sides = 4;
    float TopScale = 1.0f;
    float Roughness = 0.0f;
    // A box's faces framed by a darker band this share of their size wide (a crate's planks); 0 for none.
    float Frame = 0.0f;
};

// A picture made by the game: straight-alpha RGBA bytes (R first), rows from the top.
struct SceneryPicture {
    int Width = 0;
    int Height = 0;
    std::vector<uint32_t> Pixels;
};

// A picture lying flat on the ground, `Size` world units across, turned by `YawDegrees`.
struct SceneryDecal {
    int Picture = 0; // index into Scenery::Pictures
    glm::vec2 Center{}; // (x, z)
    float Size = 1.0f;
    float YawDegrees = 0.0f;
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
    // Pictures the ground and its decals show.
    std::vector<SceneryPicture> Pictures;
    // The ground's own material, repeated every `GroundPictureSize` world units in place of the colour
    // and the tiles; -1 for none.
    int GroundPicture = -1;
    float GroundPictureSize = 8.0f;
    std::vector<SceneryDecal> Decals;
};

} // namespace engine
