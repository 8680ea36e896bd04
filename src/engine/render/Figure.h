#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

// A solid a figure is modelled from, in the figure's own space: x to its right, y up, z forward, the
// feet at the origin.
enum class FigureSolid : uint8_t {
    Ellipsoid, // radii HalfSize
    Box,       // half extents HalfSize
    Cylinder,  // along y: half height HalfSize.y, radii HalfSize.x and HalfSize.z
};

// Which way a part moves as the figure walks and attacks.
enum class FigureLimb : uint8_t {
    None,
    LeftLeg,  // swings about its pivot, against the right leg
    RightLeg,
    LeftArm,  // swings against the leg of its side; raised forward in the attack
    RightArm,
    Weapon,   // kicks back and up in the attack
};

struct FigurePart {
    FigureSolid Solid = FigureSolid::Ellipsoid;
    glm::vec3 Center{0.0f};
    glm::vec3 HalfSize{0.5f};
    Color Tint{1.0f, 1.0f, 1.0f, 1.0f};
    // Turns about the part's centre, degrees (pitch about x, yaw about y, roll about z).
    glm::vec3 Rotation{0.0f};
    FigureLimb Limb = FigureLimb::None;
    // The joint a limb turns about.
    glm::vec3 Pivot{0.0f};
};

// A unit's look, drawn once per facing and pose into a picture with its outline and shadow.
struct FigureModel {
    std::vector<FigurePart> Parts;
    // The soft shadow on the ground, radius in world units; 0 for none.
    float ShadowRadius = 0.5f;
};

// A figure made known to the renderer; 0 is none.
using FigureId = uint32_t;

// The figures every renderer can draw. Their pictures are made when a drawing backend first needs
// them, so a headless run pays nothing.
class Figures {
public:
    // Facings a figure is drawn at, evenly round the vertical axis.
    static constexpr int FACINGS = 8;

    // The id of the figure of this name, defined by `model` the first time the name is seen. An
    // empty model or a part of non-positive size raises std::invalid_argument.
    static FigureId Define(const std::string& name, const FigureModel& model);
    // Defined figures, by id (tests, the renderer).
    static const FigureModel* Find(FigureId id);
    static int Count();
};

} // namespace engine
