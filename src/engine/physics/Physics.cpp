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

void Physics::SetIterations(int velocityIterations, int positionIterations) {
    detail::PhysicsWorld::Instance().SetIterations(velocityIterations, positionIterations);
}

void Physics::Reset() {
    detail::PhysicsWorld::Instance().Reset();
}

} // namespace engine
