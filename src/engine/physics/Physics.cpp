/*
 * Forwards each static call to the one PhysicsWorld instance, which is built on first use and
 * holds the state and the argument checks, so nothing is stored or validated here.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

void Physics::Step(float deltaTime) {
    detail::PhysicsWorld::Instance().Step(deltaTime);
}

int Physics::OverlapSphere(const glm::vec3& center, float radius, std::span<Collider*> buffer) {
    return detail::PhysicsWorld::Instance().OverlapSphere(center, radius, buffer);
}

int Physics::BodyCount() {
    return detail::PhysicsWorld::Instance().BodyCount();
}

void Physics::SetPasses(int passes) {
    detail::PhysicsWorld::Instance().SetPasses(passes);
}

void Physics::Reset() {
    detail::PhysicsWorld::Instance().Reset();
}

} // namespace engine
