#pragma once

#include <span>

#include "engine/core/Math.h"

namespace engine::detail {

// A body as the separation sees it, on the ground plane.
struct SolverBody {
    // Where the body moved to this step; the passes push it from there.
    glm::vec2 Position{0.0f};
    // Where it stood before the step: a circle that ends inside a box leaves it on this side.
    glm::vec2 Start{0.0f};
    // The velocity game code gave it this step, its move since the last step included.
    glm::vec2 Desired{0.0f};
    // Dynamic bodies are pushed; kinematic and static ones never are.
    bool Mobile = false;
};

struct SolverCircle {
    int Body = 0;
    glm::vec2 Offset{0.0f};
    float Radius = 0.0f;
};

// A box is never pushed; it keeps the place it had when the step began.
struct SolverBox {
    glm::vec2 Center{0.0f};
    // The box's own x axis on the plane (unit length); its z axis is this turned a quarter.
    glm::vec2 AxisX{1.0f, 0.0f};
    glm::vec2 HalfSize{0.0f};
};

// Two circles of different bodies, at least one of them mobile, flattened so a pass reads nothing
// but the pair and its two bodies.
struct CirclePair {
    int First = 0;
    int Second = 0;
    // The second circle's offset from its body minus the first's.
    glm::vec2 Offset{0.0f};
    // The sum of the radii.
    float Reach = 0.0f;
};

struct BoxContact {
    int Box = 0;
    int Circle = 0;
};

struct SeparationInput {
    std::span<const SolverCircle> Circles;
    std::span<const SolverBox> Boxes;
    std::span<const CirclePair> Pairs;
    std::span<const BoxContact> Contacts;
};

// `passes` Gauss–Seidel passes over the contacts found at the start of the step. A pair that overlaps
// is pushed apart in full; the circle that walks into the other (by its desired speed along the line
// between them) takes the larger share, so a crowd pressing on something holds like a stack instead of
// churning. A circle inside a box, or closer to it than its radius, is pushed out by the nearest way,
// once per pass after the pairs.
void Separate(std::span<SolverBody> bodies, const SeparationInput& input, int passes);

// Where a circle of `radius` centred at `point` must go to clear the box, or `point` when it is clear.
// A centre inside the box leaves through the face on the side of `from` when `from` lies outside.
glm::vec2 PushOutOfBox(const SolverBox& box, const glm::vec2& point, float radius, const glm::vec2& from);

} // namespace engine::detail
