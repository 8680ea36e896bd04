#pragma once

#include <span>

#include "engine/core/Math.h"

namespace engine {

class Collider;

// The physics world of the process: a crowd separation on the ground plane (x, z) without gravity.
// Footprints are circles (spheres, capsules) and boxes; contacts are found on a uniform grid rebuilt
// at every step and pushed apart in a few passes, in which the body that walks into another gives way.
class Physics {
public:
    // Transforms go to the bodies, each body moves by its velocity, overlaps are pushed apart, and
    // pushed or moving bodies' x and z come back to their transforms (y is kept). A body's move since
    // the last step counts as walking: of two bodies pressed together, the one walking into the other
    // takes the larger share of their separation, so a crowd pressing on a unit holds instead of
    // churning. A move longer than 2 units is a jump and lands exactly. Nothing is swept: a body
    // whose centre ends a step beyond the far face of a box has passed through it (see BoxCollider).
    // A zero `deltaTime` (time stopped) steps nothing; a negative or non-finite one throws
    // std::invalid_argument.
    static void Step(float deltaTime);

    // Writes the colliders touching the 3D sphere, triggers included, into `buffer` and returns how
    // many were written, at most its size. Colliders come in the order they were enabled, so when more
    // touch than fit, the earliest-enabled ones are kept. Destroyed objects are skipped.
    // Candidates come from the positions of the last step widened by QUERY_MARGIN (colliders enabled
    // or reshaped since then are all tested); the exact test uses the current transforms, so an object
    // moved farther than that since the step is found from the next step on. A negative or non-finite
    // `radius` throws std::invalid_argument; a centre that is not finite touches nothing.
    static int OverlapSphere(const glm::vec3& center, float radius, std::span<Collider*> buffer);

    // Bodies in the world: one per enabled Rigidbody and one per enabled collider without one.
    static int BodyCount();
    // Separation passes per step (default DEFAULT_PASSES); at least 1, else std::invalid_argument.
    static void SetPasses(int passes);
    // An empty world with default settings; colliders still enabled stay out of it until re-enabled.
    static void Reset();

    static constexpr float QUERY_MARGIN = 0.5f;
    static constexpr int DEFAULT_PASSES = 4;
};

} // namespace engine
