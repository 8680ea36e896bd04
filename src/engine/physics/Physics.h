#pragma once

#include <span>

#include "engine/core/Math.h"

namespace engine {

class Collider;

// The physics world of the process. Box2D runs underneath on the ground plane (x, z) without gravity.
class Physics {
public:
    // Transforms go to the bodies, the world steps (in two Box2D sub-steps), pushed bodies' x and z
    // come back to their transforms (y is kept). A body's move since the last step becomes its velocity for
    // this step, so crowds push apart instead of stacking; a move longer than 2 units is a jump and lands
    // exactly. A zero `deltaTime` (time stopped) steps nothing; a negative or non-finite one throws
    // std::invalid_argument.
    static void Step(float deltaTime);

    // Writes the colliders touching the 3D sphere, triggers included, into `buffer` and returns how
    // many were written, at most its size. Colliders come in the order they were enabled, so when more
    // touch than fit, the earliest-enabled ones are kept. Destroyed objects are skipped.
    // Candidates come from the positions of the last step widened by QUERY_MARGIN; the exact test uses
    // the current transforms, so an object moved farther than that since the step is found from the
    // next step on. A negative or non-finite `radius` throws std::invalid_argument.
    static int OverlapSphere(const glm::vec3& center, float radius, std::span<Collider*> buffer);

    // Bodies in the world: one per enabled Rigidbody and one per enabled collider without one.
    static int BodyCount();
    // Box2D solver iterations per sub-step (defaults 3 and 1); both at least 1, else std::invalid_argument.
    static void SetIterations(int velocityIterations, int positionIterations);
    // An empty world with default settings; colliders still enabled stay out of it until re-enabled.
    static void Reset();

    static constexpr float QUERY_MARGIN = 0.5f;
};

} // namespace engine
