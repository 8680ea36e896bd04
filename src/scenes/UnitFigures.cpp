/*
 * Turns a unit's Look into a figure made of simple tinted solids. Model first derives a Frame of
 * shared proportions from the height, the width and the kind of build; the body, the enemy marks
 * and the weapon then each append parts to the same list, placed by that frame. The ground is y =
 * 0, forward is +z, and the left limbs are at negative x. Parts tagged with the same limb share a
 * pivot so that they can move as one.
 */
#include "scenes/UnitFigures.h"

namespace Scenes::UnitFigures {
namespace {

using engine::Color;
using engine::FigureLimb;
using engine::FigureModel;
using engine::FigurePart;
using engine::FigureSolid;

// Across from the body's middle to the guns' and the rocket tube's muzzles.
constexpr float GUN_SIDE = 0.14f;
constexpr float ROCKET_SIDE = 0.24f;

Color Hex(const char* hex) {
    return Color::FromHex(hex);
}

// Darkens for shares below 1 and keeps the alpha.
Color Scaled(Color color, float share) {
    return {color.r * share, color.g * share, color.b * share, color.a};
}

Color Lighter(Color color, float share) {
    return Color::Lerp(color, {1.0f, 1.0f, 1.0f, 1.0f}, share);
}

// The centre and the pivot are both given in the figure's space, so the pivot is not relative to
// the part. Sizes are half extents and rotations are in degrees. A part without a limb belongs to
// the rigid body.
FigurePart Part(FigureSolid solid, glm::vec3 center, glm::vec3 half, Color tint, FigureLimb limb = FigureLimb::None,
                glm::vec3 pivot = glm::vec3(0.0f), glm::vec3 rotation = glm::vec3(0.0f)) {
    FigurePart part;
    part.Solid = solid;
    part.Center = center;
    part.HalfSize = half;
    part.Tint = tint;
    part.Limb = limb;
    part.Pivot = pivot;
    part.Rotation = rotation;
    return part;
}

// Proportions of a unit of the given look, shared by its parts.
struct Frame {
    // The look's width unchanged; most thicknesses are fractions of it.
    float W;
    float LegTop;    // hips
    float BodyMid;
    float BodyHalf;  // half the body's height
    // Height of the arms' pivots; the weapon's hand height is measured down from it.
    float Shoulder;
    float HeadMid;
    float HeadRadius;
    // Distance from the middle to either shoulder, multiplied by -1 or 1 for the side.
    float ArmX;
};

// The head, the eyes and the enemy glow all use this offset, so the face stays in place on the
// head.
float HeadForward(const Frame& f) {
    return 0.04f * f.W;
}

Frame FrameOf(const Look& look) {
    Frame f{};
    f.W = look.Width;
    const float h = look.Height;
    // Heights build up from the ground. An ordinary build of height 2 and width 1 gets hips at
    // 0.6, a body half of 0.5 centred at 1.05, shoulders at 1.325 and a head of radius 0.38
    // centred at 1.816. The top of the head is then near 2.18, so Height is a scale for the parts
    // and not the exact total.
    f.LegTop = (look.Kind == Build::Runner ? 0.36f : 0.3f) * h;
    f.BodyHalf = (look.Kind == Build::Brute || look.Kind == Build::Boss ? 0.3f : 0.25f) * h;
    // Using 0.9 of the half height sinks the body slightly below the hips, which hides the joint
    // with the legs.
    f.BodyMid = f.LegTop + f.BodyHalf * 0.9f;
    f.Shoulder = f.BodyMid + f.BodyHalf * 0.55f;
    f.HeadRadius = (look.Kind == Build::Brute || look.Kind == Build::Boss ? 0.3f : 0.38f) * look.Width;
    // The head's centre is less than one radius above the body, so the two overlap and no neck is
    // needed.
    f.HeadMid = f.BodyMid + f.BodyHalf + f.HeadRadius * 0.7f;
    f.ArmX = look.Width * (look.Kind == Build::Brute || look.Kind == Build::Boss ? 0.62f : 0.55f);
    return f;
}

void AddBody(FigureModel& model, const Look& look, const Frame& f) {
    const Color legs = Scaled(look.Body, 0.62f);
    const float legRadius = f.W * (look.Kind == Build::Brute ? 0.19f : 0.15f);
    for (const float side : {-1.0f, 1.0f}) {
        const float x = side * f.W * 0.22f;
        // The leg reaches from the ground to the hips and turns about its top end. The boot
        // repeats the limb and the pivot, or it would stay behind when the leg swings.
        model.Parts.push_back(Part(FigureSolid::Cylinder, {x, f.LegTop * 0.5f, 0.0f},
                                   {legRadius, f.LegTop * 0.5f, legRadius * 1.1f}, legs,
                                   side < 0.0f ? FigureLimb::LeftLeg : FigureLimb::RightLeg, {x, f.LegTop, 0.0f}));
        // A boot toe pointing forward shows which way the unit walks.
        model.Parts.push_back(Part(FigureSolid::Ellipsoid, {x, legRadius * 0.6f, legRadius * 0.6f},
                                   {legRadius * 1.05f, legRadius * 0.6f, legRadius * 1.5f}, Scaled(look.Body, 0.45f),
                                   side < 0.0f ? FigureLimb::LeftLeg : FigureLimb::RightLeg, {x, f.LegTop, 0.0f}));
    }
    // Only the torso is tilted; the other parts keep their upright places.
    const float lean = look.Kind == Build::Runner ? 14.0f : 0.0f;
    model.Parts.push_back(Part(FigureSolid::Ellipsoid, {0.0f, f.BodyMid, 0.0f},
                               {f.W * 0.5f, f.BodyHalf, f.W * 0.4f}, look.Body, FigureLimb::None, {},
                               {lean, 0.0f, 0.0f}));
    // A lighter belly plate gives the front a face.
    model.Parts.push_back(Part(FigureSolid::Ellipsoid, {0.0f, f.BodyMid - f.BodyHalf * 0.1f, f.W * 0.16f},
                               {f.W * 0.34f, f.BodyHalf * 0.7f, f.W * 0.27f}, Lighter(look.Body, 0.22f)));
    const float armRadius = f.W * (look.Kind == Build::Brute || look.Kind == Build::Boss ? 0.2f : 0.13f);
    const float armLength = f.BodyHalf * 0.85f;
    for (const float side : {-1.0f, 1.0f}) {
        const glm::vec3 shoulder{side * f.ArmX, f.Shoulder, 0.0f};
        const FigureLimb limb = side < 0.0f ? FigureLimb::LeftArm : FigureLimb::RightArm;
        // The arm's half length is 0.6 of armLength, around a centre 0.5 below the shoulder. It so
        // runs from 0.1 above the shoulder to 1.1 below it, where the hand is centred.
        model.Parts.push_back(Part(FigureSolid::Ellipsoid, shoulder - glm::vec3(0.0f, armLength * 0.5f, 0.0f),
                                   {armRadius, armLength * 0.6f, armRadius}, Scaled(look.Body, 0.85f), limb, shoulder));
        // Hands (fists for the big ones).
        const float hand = armRadius * (look.Kind == Build::Brute || look.Kind == Build::Boss ? 1.5f : 1.05f);
        model.Parts.push_back(Part(FigureSolid::Ellipsoid, shoulder - glm::vec3(0.0f, armLength * 1.1f, -0.02f),
                                   glm::vec3(hand), look.Head, limb, shoulder));
    }
    const float r = f.HeadRadius;
    model.Parts.push_back(Part(FigureSolid::Ellipsoid, {0.0f, f.HeadMid, HeadForward(f)}, {r, r * 0.95f, r}, look.Head));
    // Eyes stand out of the face, so the way a unit looks reads from above.
    const Color eye = Hex("#141A24");
    for (const float side : {-1.0f, 1.0f}) {
        // The eye's front reaches 0.86 + 0.16 = 1.02 head radii, just past the face.
        model.Parts.push_back(Part(FigureSolid::Ellipsoid, {side * r * 0.36f, f.HeadMid + r * 0.05f, HeadForward(f) + r * 0.86f},
                                   {r * 0.16f, r * 0.24f, r * 0.16f}, eye));
    }
}

// Enemies glare: bright eyes over the dark ones, horns on the big ones, a boss's crown of spikes.
void AddEnemyMarks(FigureModel& model, const Look& look, const Frame& f) {
    const float r = f.HeadRadius;
    const Color glow = look.Kind == Build::Boss ? look.Accent : Hex("#FFE26A");
    for (const float side : {-1.0f, 1.0f}) {
        // The glow reaches 0.97 + 0.08 = 1.05 radii, in front of the dark eye at 1.02. It is also
        // smaller, so a dark rim stays visible around it.
        model.Parts.push_back(Part(FigureSolid::Ellipsoid, {side * r * 0.36f, f.HeadMid + r * 0.09f, HeadForward(f) + r * 0.97f},
                                   {r * 0.1f, r * 0.12f, r * 0.08f}, glow));
    }
    if (look.Kind == Build::Brute || look.Kind == Build::Boss || look.Kind == Build::Plain) {
        const Color horn = look.Kind == Build::Boss ? look.Accent : Hex("#F3E3C8");
        // Plain enemies get the same horns at about two thirds of the size.
        const float size = r * (look.Kind == Build::Plain ? 0.22f : 0.32f);
        for (const float side : {-1.0f, 1.0f}) {
            // The tilt changes sign with the side, so the two horns mirror each other.
            model.Parts.push_back(Part(FigureSolid::Box, {side * r * 0.62f, f.HeadMid + r * 0.85f, 0.0f},
                                       {size * 0.7f, size * 1.6f, size * 0.7f}, horn, FigureLimb::None, {},
                                       {0.0f, 45.0f, side * -25.0f}));
        }
    }
    if (look.Kind == Build::Boss) {
        // Spikes along the shoulders and the back.
        for (int k = 0; k < 3; ++k) {
            for (const float side : {-1.0f, 1.0f}) {
                // The three pairs stand at 0.55, 0.85 and 1.15 of the shoulder distance, each 0.08
                // lower than the one before, so they follow the slope of the shoulders.
                const float x = side * f.ArmX * (0.55f + 0.3f * static_cast<float>(k));
                model.Parts.push_back(Part(FigureSolid::Box, {x, f.Shoulder + f.BodyHalf * 0.45f - 0.08f * static_cast<float>(k), -0.1f},
                                           {f.W * 0.07f, f.W * 0.2f, f.W * 0.07f}, look.Accent, FigureLimb::None, {},
                                           {-15.0f, 45.0f, side * -20.0f}));
            }
        }
        model.Parts.push_back(Part(FigureSolid::Ellipsoid, {0.0f, f.BodyMid, f.W * 0.3f},
                                   {f.W * 0.18f, f.W * 0.18f, f.W * 0.1f}, look.Accent));
    }
    if (look.Kind == Build::Carrier) {
        // A pole 0.5 long rises from just inside the head, and the ball at 0.55 overlaps its tip.
        // These sizes are fixed and do not grow with the unit.
        const float top = f.HeadMid + r * 0.9f;
        model.Parts.push_back(Part(FigureSolid::Cylinder, {0.0f, top + 0.25f, 0.0f}, {0.04f, 0.25f, 0.04f},
                                   Hex("#3A1030")));
        model.Parts.push_back(Part(FigureSolid::Ellipsoid, {0.0f, top + 0.55f, 0.0f}, glm::vec3(0.15f), look.Accent));
    }
}

void AddWeapon(FigureModel& model, const Look& look, const Frame& f) {
    // One arm length below the shoulder, with the same 0.85 factor as in AddBody; change both
    // together or the weapon leaves the hands.
    const float hand = f.Shoulder - f.BodyHalf * 0.85f;
    // Guns are held where the templates put their muzzles.
    const float x = look.Arms == Weapon::Barrel ? 0.0f : GUN_SIDE;
    // Every part added through this helper has the same limb and pivot, so a weapon made of
    // several solids turns as one piece.
    const auto weapon = [&](FigureSolid solid, glm::vec3 center, glm::vec3 half, Color tint, glm::vec3 rotation = {}) {
        model.Parts.push_back(Part(solid, center, half, tint, FigureLimb::Weapon, {x, hand, 0.0f}, rotation));
    };
    switch (look.Arms) {
    case Weapon::PlayerGun:
        weapon(FigureSolid::Box, {x, hand + 0.08f, 0.32f}, {0.1f, 0.11f, 0.36f}, Hex("#1B2744"));
        weapon(FigureSolid::Box, {x, hand + 0.2f, 0.22f}, {0.06f, 0.05f, 0.16f}, Hex("#FFD23F"));
        break;
    case Weapon::Blades:
        for (const float side : {-1.0f, 1.0f}) {
            weapon(FigureSolid::Box, {side * f.ArmX, hand - 0.05f, 0.28f}, {0.04f, 0.05f, 0.3f}, Hex("#F2FBFF"),
                   {-20.0f, 0.0f, 0.0f});
        }
        break;
    case Weapon::HeavyGun:
        weapon(FigureSolid::Box, {x, hand, 0.14f}, {0.17f, 0.15f, 0.16f}, Hex("#1B2236"));
        // A cylinder stands along y, so the 90-degree turn lays it along z and its second half
        // size becomes the barrel's reach: 0.52 plus or minus 0.34, from z = 0.18 to 0.86. The
        // other tubes work the same way.
        weapon(FigureSolid::Cylinder, {x, hand + 0.05f, 0.52f}, {0.09f, 0.34f, 0.09f}, Hex("#2C3754"), {90.0f, 0.0f, 0.0f});
        break;
    case Weapon::RocketTube: {
        // The tube's height comes from the unit's height and not from the hand: at height 2 it is
        // 1.5, above the shoulder at 1.325 of an ordinary build.
        const float y = look.Height * 0.7f + 0.1f;
        weapon(FigureSolid::Cylinder, {ROCKET_SIDE, y, 0.1f}, {0.15f, 0.55f, 0.15f}, Hex("#4A5519"), {90.0f, 0.0f, 0.0f});
        weapon(FigureSolid::Ellipsoid, {ROCKET_SIDE, y, 0.66f}, {0.12f, 0.12f, 0.14f}, Hex("#E0483A"));
        break;
    }
    case Weapon::Boomerang:
        for (const float yaw : {40.0f, -40.0f}) {
            // Shifting the two arms apart by 0.1 and turning them opposite ways forms the bent
            // shape, held outside the right hand.
            const float dx = yaw > 0.0f ? 0.1f : -0.1f;
            weapon(FigureSolid::Box, {f.ArmX + 0.12f + dx, hand, 0.2f}, {0.07f, 0.04f, 0.22f}, Hex("#FF8A65"),
                   {0.0f, yaw, 0.0f});
        }
        break;
    case Weapon::Antenna: {
        const float top = f.HeadMid + f.HeadRadius * 0.6f;
        // Added directly and not through the helper, so the antenna stays fixed to the body when
        // the weapon moves.
        model.Parts.push_back(Part(FigureSolid::Cylinder, {0.16f, top + 0.2f, -0.14f}, {0.035f, 0.3f, 0.035f}, Hex("#D9CCFF")));
        model.Parts.push_back(Part(FigureSolid::Ellipsoid, {0.16f, top + 0.55f, -0.14f}, glm::vec3(0.13f), Hex("#FF9CF4")));
        break;
    }
    case Weapon::LongRifle:
        weapon(FigureSolid::Cylinder, {x, hand + 0.05f, 0.55f}, {0.05f, 0.65f, 0.05f}, Hex("#1C2620"), {90.0f, 0.0f, 0.0f});
        weapon(FigureSolid::Box, {x, hand + 0.14f, 0.25f}, {0.06f, 0.06f, 0.17f}, Hex("#0E1411"));
        break;
    case Weapon::Barrel:
        // This height also follows the unit's height, and the bead below is centred on the
        // barrel's front end at z = 0.7.
        weapon(FigureSolid::Cylinder, {x, look.Height * 0.55f + 0.04f, 0.4f}, {0.09f, 0.3f, 0.09f}, Hex("#2A1433"),
               {90.0f, 0.0f, 0.0f});
        weapon(FigureSolid::Ellipsoid, {x, look.Height * 0.55f + 0.04f, 0.7f}, glm::vec3(0.07f), Hex("#E1B3FF"));
        break;
    case Weapon::None:
        break;
    }
}

} // namespace

engine::FigureModel Model(const Look& look) {
    engine::FigureModel model;
    // Computed once and passed on, so that all the parts agree on where the hips, shoulders and
    // head are.
    const Frame f = FrameOf(look);
    AddBody(model, look, f);
    if (look.Enemy) {
        AddEnemyMarks(model, look, f);
    }
    AddWeapon(model, look, f);
    // Slightly wider than the torso, whose half width is 0.5 of the width.
    model.ShadowRadius = look.Width * 0.62f;
    return model;
}

} // namespace Scenes::UnitFigures
