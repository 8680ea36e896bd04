#include "engine/physics/detail/PhysicsWorld.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>
#include <stdexcept>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine::detail {
namespace {

// A crowd of 200 walking into a squad unit overlapped by up to 20 % of a radius while it flowed with
// one step of 8 + 3 iterations; two sub-steps of 3 + 1 roughly halve that at the same cost
// (2,000 bodies: about 3.6 ms).
constexpr int SUB_STEPS = 2;
constexpr int DEFAULT_VELOCITY_ITERATIONS = 3;
constexpr int DEFAULT_POSITION_ITERATIONS = 1;
// Box2D clamps a body's travel per step to b2_maxTranslation; longer moves are placed, not swept.
constexpr float JUMP_DISTANCE = 2.0f;
static_assert(JUMP_DISTANCE <= b2_maxTranslation);
constexpr std::size_t HITS_RESERVE = 256;

Rigidbody* RigidbodyOf(b2Body& body) {
    return reinterpret_cast<Rigidbody*>(body.GetUserData().pointer);
}

Collider& ColliderOf(b2Fixture& fixture) {
    return *reinterpret_cast<Collider*>(fixture.GetUserData().pointer);
}

// The object whose transform the body follows.
const GameObject& OwnerOf(b2Body& body) {
    if (const Rigidbody* rigidbody = RigidbodyOf(body)) {
        return rigidbody->GetGameObject();
    }
    return ColliderOf(*body.GetFixtureList()).GetGameObject();
}

b2Vec2 Planar(const glm::vec3& position) {
    return {position.x, position.z};
}

} // namespace

class PhysicsWorld::SphereQuery : public b2QueryCallback {
public:
    SphereQuery(const glm::vec3& center, float radius, std::vector<Hit>& hits)
        : _center(center), _radius(radius), _hits(&hits) {}

    bool ReportFixture(b2Fixture* fixture) override {
        Collider& collider = ColliderOf(*fixture);
        if (!collider.GetGameObject().IsDestroyed() && collider.OverlapsSphere(_center, _radius)) {
            _hits->push_back({collider._enableOrder, &collider});
        }
        return true;
    }

private:
    glm::vec3 _center;
    float _radius;
    std::vector<Hit>* _hits;
};

PhysicsWorld& PhysicsWorld::Instance() {
    static PhysicsWorld instance;
    return instance;
}

PhysicsWorld::PhysicsWorld()
    : _velocityIterations(DEFAULT_VELOCITY_ITERATIONS), _positionIterations(DEFAULT_POSITION_ITERATIONS) {
    _hits.reserve(HITS_RESERVE);
}

PhysicsWorld::~PhysicsWorld() {
    UnlinkAll();
}

b2World& PhysicsWorld::World() {
    if (_world == nullptr) {
        _world = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));
        // Continuous collision made a step with 2,000 bodies around a kinematic one take over a second.
        _world->SetContinuousPhysics(false);
        // Bodies are driven by game code every frame; a sleeping one would ignore its next push.
        _world->SetAllowSleeping(false);
    }
    return *_world;
}

void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider._fixture.Get() != nullptr) {
        return;
    }
    collider._enableOrder = ++_nextEnableOrder;
    AttachFixture(collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (collider._fixture.Get() != nullptr) {
        DetachFixture(collider);
    }
}

void PhysicsWorld::RebuildCollider(Collider& collider) {
    if (collider._fixture.Get() != nullptr) {
        DetachFixture(collider);
        AttachFixture(collider);
    }
}

void PhysicsWorld::AddRigidbody(Rigidbody& rigidbody) {
    BodyOf(rigidbody);
    // Colliders enabled before this body (a Rigidbody added to a live object) move onto it.
    _subtree.clear();
    rigidbody.GetGameObject().GetComponentsInChildren<Collider>(_subtree);
    for (Collider* collider : _subtree) {
        b2Fixture* fixture = collider->_fixture.Get();
        if (fixture != nullptr && RigidbodyOf(*fixture->GetBody()) != &rigidbody &&
            collider->AttachedRigidbody() == &rigidbody) {
            DetachFixture(*collider);
            AttachFixture(*collider);
        }
    }
}

void PhysicsWorld::RemoveRigidbody(Rigidbody& rigidbody) {
    b2Body* body = rigidbody._body.Get();
    if (body == nullptr) {
        return;
    }
    rigidbody._body.Set(nullptr);
    if (body->GetFixtureList() == nullptr) {
        World().DestroyBody(body);
        return;
    }
    // Its colliders are being disabled with it (same hierarchy); until they are, they stand still.
    body->GetUserData().pointer = 0;
    body->SetType(b2_staticBody);
}

void PhysicsWorld::UpdateBodyType(Rigidbody& rigidbody) {
    if (b2Body* body = rigidbody._body.Get()) {
        body->SetType(rigidbody._isKinematic ? b2_kinematicBody : b2_dynamicBody);
    }
}

b2Body& PhysicsWorld::BodyOf(Rigidbody& rigidbody) {
    if (b2Body* body = rigidbody._body.Get()) {
        return *body;
    }
    b2BodyDef def;
    def.type = rigidbody._isKinematic ? b2_kinematicBody : b2_dynamicBody;
    def.position = Planar(rigidbody.GetTransform().GetPosition());
    // Facing belongs to the game; contacts must not spin bodies.
    def.fixedRotation = true;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rigidbody);
    b2Body* body = World().CreateBody(&def);
    rigidbody._body.Set(body);
    return *body;
}

b2Body& PhysicsWorld::CreateStaticBody(const GameObject& object) {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = Planar(object.GetTransform().GetPosition());
    return *World().CreateBody(&def);
}

void PhysicsWorld::AttachFixture(Collider& collider) {
    Rigidbody* rigidbody = collider.AttachedRigidbody();
    b2Body& body = rigidbody != nullptr ? BodyOf(*rigidbody) : CreateStaticBody(collider.GetGameObject());
    glm::vec3 offset = collider.Center();
    if (rigidbody != nullptr) {
        offset += collider.GetTransform().GetPosition() - rigidbody->GetTransform().GetPosition();
    }
    b2CircleShape shape;
    shape.m_p = Planar(offset);
    shape.m_radius = collider.FootprintRadius();
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1.0f;
    // Frictionless so a crowd slides around what it presses against.
    def.friction = 0.0f;
    def.isSensor = collider.IsTrigger();
    if (collider.IsTrigger()) {
        // Nothing reads trigger contacts, so Box2D need not track them.
        def.filter.maskBits = 0;
    }
    def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
    collider._fixture.Set(body.CreateFixture(&def));
}

void PhysicsWorld::DetachFixture(Collider& collider) {
    b2Fixture* fixture = collider._fixture.Get();
    b2Body* body = fixture->GetBody();
    collider._fixture.Set(nullptr);
    body->DestroyFixture(fixture);
    if (body->GetFixtureList() == nullptr && RigidbodyOf(*body) == nullptr) {
        World().DestroyBody(body);
    }
}

void PhysicsWorld::Step(float deltaTime) {
    if (!std::isfinite(deltaTime) || deltaTime < 0.0f) {
        throw std::invalid_argument("Physics::Step: deltaTime must be finite and not negative");
    }
    if (deltaTime == 0.0f || _world == nullptr) {
        return;
    }
    for (b2Body* body = _world->GetBodyList(); body != nullptr; body = body->GetNext()) {
        PullFromScene(*body, deltaTime);
    }
    const float subStep = deltaTime / static_cast<float>(SUB_STEPS);
    for (int i = 0; i < SUB_STEPS; ++i) {
        _world->Step(subStep, _velocityIterations, _positionIterations);
    }
    for (b2Body* body = _world->GetBodyList(); body != nullptr; body = body->GetNext()) {
        if (Rigidbody* rigidbody = RigidbodyOf(*body)) {
            PushToScene(*body, *rigidbody, deltaTime);
        }
    }
}

void PhysicsWorld::PullFromScene(b2Body& body, float deltaTime) {
    const b2Vec2 target = Planar(OwnerOf(body).GetTransform().GetPosition());
    const Rigidbody* rigidbody = RigidbodyOf(body);
    if (rigidbody == nullptr) {
        if (target != body.GetPosition()) {
            body.SetTransform(target, 0.0f);
        }
        return;
    }
    // Pulling a body into place with SetTransform leaves a crowd compressed; a velocity lets the
    // solver push it apart on the way.
    const b2Vec2 move = target - body.GetPosition();
    b2Vec2 velocity(rigidbody->_velocity.x, rigidbody->_velocity.y);
    if (move.LengthSquared() > JUMP_DISTANCE * JUMP_DISTANCE) {
        body.SetTransform(target, 0.0f);
        body.SetAwake(true);
    } else {
        velocity += (1.0f / deltaTime) * move;
    }
    body.SetLinearVelocity(velocity);
}

void PhysicsWorld::PushToScene(b2Body& body, Rigidbody& rigidbody, float deltaTime) {
    Transform& transform = rigidbody.GetTransform();
    if (body.GetType() == b2_dynamicBody) {
        const glm::vec3 position = transform.GetPosition();
        const b2Vec2 solved = body.GetPosition();
        if (solved != Planar(position)) {
            transform.SetPosition({solved.x, position.y, solved.y});
        }
    }
    if (rigidbody._angularVelocity != 0.0f) {
        transform.SetRotation(AngleAxis(rigidbody._angularVelocity * deltaTime, VECTOR_UP) *
                              transform.GetRotation());
    }
}

int PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, std::span<Collider*> buffer) {
    if (!std::isfinite(radius) || radius < 0.0f) {
        throw std::invalid_argument("Physics::OverlapSphere: radius must be finite and not negative");
    }
    if (_world == nullptr || buffer.empty()) {
        return 0;
    }
    const float reach = radius + Physics::QUERY_MARGIN;
    b2AABB box;
    box.lowerBound.Set(center.x - reach, center.z - reach);
    box.upperBound.Set(center.x + reach, center.z + reach);
    _hits.clear();
    SphereQuery query(center, radius, _hits);
    _world->QueryAABB(&query, box);
    std::sort(_hits.begin(), _hits.end(),
              [](const Hit& a, const Hit& b) { return a.EnableOrder < b.EnableOrder; });
    const std::size_t count = std::min(_hits.size(), buffer.size());
    for (std::size_t i = 0; i < count; ++i) {
        buffer[i] = _hits[i].Found;
    }
    return static_cast<int>(count);
}

int PhysicsWorld::BodyCount() const {
    return _world == nullptr ? 0 : _world->GetBodyCount();
}

void PhysicsWorld::SetIterations(int velocityIterations, int positionIterations) {
    if (velocityIterations < 1 || positionIterations < 1) {
        throw std::invalid_argument("Physics::SetIterations: both iteration counts must be at least 1");
    }
    _velocityIterations = velocityIterations;
    _positionIterations = positionIterations;
}

void PhysicsWorld::Reset() {
    UnlinkAll();
    _world.reset();
    _velocityIterations = DEFAULT_VELOCITY_ITERATIONS;
    _positionIterations = DEFAULT_POSITION_ITERATIONS;
    _nextEnableOrder = 0;
}

void PhysicsWorld::UnlinkAll() {
    if (_world == nullptr) {
        return;
    }
    for (b2Body* body = _world->GetBodyList(); body != nullptr; body = body->GetNext()) {
        if (Rigidbody* rigidbody = RigidbodyOf(*body)) {
            rigidbody->_body.Set(nullptr);
        }
        for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
            ColliderOf(*fixture)._fixture.Set(nullptr);
        }
    }
}

} // namespace engine::detail
