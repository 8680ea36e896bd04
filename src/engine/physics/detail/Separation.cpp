/*
 * Pushes overlapping bodies apart by changing their positions in place. Each pass settles the
 * circle pairs first and the box contacts after them, and a correction is seen at once by whatever
 * comes next, so the order of the input affects the result. The contact lists are not searched
 * again between passes; a listed pair that no longer overlaps is simply skipped. Indices are used
 * unchecked, so they must fit the spans handed in with them.
 */
#include "engine/physics/detail/Separation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::detail {
namespace {

// Units per second added to both sides' shares, so two bodies that stand still split evenly.
constexpr float YIELD_EPSILON = 0.05f;
// Below this length a difference has no usable direction, so nothing is divided by it.
constexpr float COINCIDENT = 1e-6f;

// Two centres on one point: a direction fixed by the pair spreads a stack the same way every run.
glm::vec2 ApartDirection(int a, int b) {
    // The product wraps as unsigned arithmetic and is taken before the xor. For a = 0, b = 900 the
    // angle is 900 tenths of a degree, a quarter turn.
    const std::uint32_t mixed = static_cast<std::uint32_t>(a) * 2654435761u ^ static_cast<std::uint32_t>(b);
    const float angle = static_cast<float>(mixed % 3600u) * (glm::pi<float>() / 1800.0f);
    return {std::cos(angle), std::sin(angle)};
}

glm::vec2 AxisZ(const SolverBox& box) {
    return {-box.AxisX.y, box.AxisX.x};
}

// How much of a pair's push a body takes, `toward` pointing from it to the other.
float ShareOf(const SolverBody& body, const glm::vec2& toward) {
    if (!body.Mobile) {
        return 0.0f;
    }
    // Moving away counts as zero, not as a negative share. A body walking at 2 into one that
    // stands still has 2.05 against 0.05.
    return std::max(0.0f, glm::dot(body.Desired, toward)) + YIELD_EPSILON;
}

void SeparatePair(std::span<SolverBody> bodies, const CirclePair& pair) {
    SolverBody& first = bodies[static_cast<std::size_t>(pair.First)];
    SolverBody& second = bodies[static_cast<std::size_t>(pair.Second)];
    const glm::vec2 apart = second.Position - first.Position + pair.Offset;
    const float distanceSquared = glm::dot(apart, apart);
    // Circles that just touch are left alone; the negated test also drops a NaN distance.
    if (!(distanceSquared < pair.Reach * pair.Reach)) {
        return;
    }
    const float distance = std::sqrt(distanceSquared);
    const glm::vec2 normal = distance > COINCIDENT ? apart / distance : ApartDirection(pair.First, pair.Second);
    const float firstShare = ShareOf(first, normal);
    const float secondShare = ShareOf(second, -normal);
    // At least one body must be mobile, or the shares sum to zero. With an overlap of 0.21 and
    // shares 2.05 and 0.05, the first moves back 0.205 and the second 0.005.
    const glm::vec2 push = normal * ((pair.Reach - distance) / (firstShare + secondShare));
    first.Position -= push * firstShare;
    second.Position += push * secondShare;
}

void PushCircleOutOfBox(std::span<SolverBody> bodies, std::span<const SolverCircle> circles,
                        std::span<const SolverBox> boxes, const BoxContact& contact) {
    const SolverCircle& circle = circles[static_cast<std::size_t>(contact.Circle)];
    SolverBody& body = bodies[static_cast<std::size_t>(circle.Body)];
    if (!body.Mobile) {
        return;
    }
    const glm::vec2 center = body.Position + circle.Offset;
    // The start gets the same offset as the centre, so both describe this circle and not its body.
    const glm::vec2 cleared = PushOutOfBox(boxes[static_cast<std::size_t>(contact.Box)], center, circle.Radius,
                                           body.Start + circle.Offset);
    body.Position += cleared - center;
}

} // namespace

glm::vec2 PushOutOfBox(const SolverBox& box, const glm::vec2& point, float radius, const glm::vec2& from) {
    const glm::vec2 axisZ = AxisZ(box);
    const glm::vec2 relative = point - box.Center;
    const glm::vec2 local(glm::dot(relative, box.AxisX), glm::dot(relative, axisZ));
    const glm::vec2 half = box.HalfSize;
    // For a centre inside the box this is the centre itself, which makes the outside part zero and
    // selects the face branch below.
    const glm::vec2 closest = glm::clamp(local, -half, half);
    const glm::vec2 outside = local - closest;
    const float distanceSquared = glm::dot(outside, outside);
    glm::vec2 cleared = local;
    if (distanceSquared > COINCIDENT * COINCIDENT) {
        if (distanceSquared >= radius * radius) {
            return point;
        }
        // With a half size of 1, a centre at x = 1.3 and a radius of 0.5, the centre goes to 1.5.
        cleared = closest + outside * (radius / std::sqrt(distanceSquared));
    } else {
        const glm::vec2 fromRelative = from - box.Center;
        const glm::vec2 fromLocal(glm::dot(fromRelative, box.AxisX), glm::dot(fromRelative, axisZ));
        const bool cameAlongX = std::abs(fromLocal.x) >= half.x;
        const bool cameAlongZ = std::abs(fromLocal.y) >= half.y;
        // Leave through the face the body came in by; from inside, or in by a corner, the nearest one.
        const float sideX = (cameAlongX ? fromLocal.x : local.x) < 0.0f ? -1.0f : 1.0f;
        const float sideZ = (cameAlongZ ? fromLocal.y : local.y) < 0.0f ? -1.0f : 1.0f;
        const float toFaceX = half.x - sideX * local.x;
        const float toFaceZ = half.y - sideZ * local.y;
        // With half sizes (2, 1), a start at (-3, 0) and a centre at (0.5, 0.9), only x was
        // outside, so the circle goes back through the -x face although the z face is 0.1 away.
        const bool leaveAlongX = cameAlongX == cameAlongZ ? toFaceX <= toFaceZ : cameAlongX;
        if (leaveAlongX) {
            cleared.x = sideX * (half.x + radius);
        } else {
            cleared.y = sideZ * (half.y + radius);
        }
    }
    return box.Center + box.AxisX * cleared.x + axisZ * cleared.y;
}

void Separate(std::span<SolverBody> bodies, const SeparationInput& input, int passes) {
    for (int pass = 0; pass < passes; ++pass) {
        // Sweeping back and forth carries a push through a packed crowd both ways in two passes.
        if (pass % 2 == 0) {
            for (const CirclePair& pair : input.Pairs) {
                SeparatePair(bodies, pair);
            }
        } else {
            // The test comes before the decrement, so the unsigned index ends at 0 and an empty
            // list is skipped.
            for (std::size_t k = input.Pairs.size(); k-- > 0;) {
                SeparatePair(bodies, input.Pairs[k]);
            }
        }
        // Boxes come last so that a push from a neighbour into a box is answered within the same
        // pass.
        for (const BoxContact& contact : input.Contacts) {
            PushCircleOutOfBox(bodies, input.Circles, input.Boxes, contact);
        }
    }
}

} // namespace engine::detail
