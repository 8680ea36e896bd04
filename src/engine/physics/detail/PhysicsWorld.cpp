/*
 * Keeps colliders and rigid bodies in slot arrays and advances them step by step. A step copies
 * transforms into flat body states, stages the shapes, sorts small circles into the grid, collects
 * nearby pairs and box contacts, has Separate push them apart, and writes the positions back.
 * Components and slots refer to each other, and the colliders of one body form a chain of slot
 * numbers. Between steps, overlap queries read the grid and lists the last step left behind, so a
 * removed slot is not reused until the next step, and new or reshaped colliders wait in _changed
 * to be tested one by one.
 */
#include "engine/physics/detail/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine::detail {
namespace {

// A move longer than this since the last step is a jump: it lands exactly and does not count as walking.
constexpr float JUMP_DISTANCE = 2.0f;
// Circles wider than this stay out of the grid so its cells stay one unit's size; the few large ones
// (auras, bosses) are paired by scanning the cells they cover.
constexpr float LARGE_RADIUS = 1.0f;
// A cell spans the widest grid circle's diameter and the contact margin, but never less than this: a
// finer grid makes wide queries read more cells than it saves.
constexpr float MIN_CELL = 1.0f;
// Pairs this close are collected too, since the passes move circles into contacts not found at the start.
constexpr float CONTACT_MARGIN = 0.1f;
constexpr std::size_t HITS_RESERVE = 256;
// A packed crowd has about three pairs per circle; room for four keeps a denser one from reallocating.
constexpr std::size_t PAIRS_PER_CIRCLE = 4;

// Drops the height; the y of the result holds the world z.
glm::vec2 Planar(const glm::vec3& position) {
    return {position.x, position.z};
}

std::size_t Index(int index) {
    return static_cast<std::size_t>(index);
}

} // namespace

PhysicsWorld& PhysicsWorld::Instance() {
    static PhysicsWorld instance;
    return instance;
}

PhysicsWorld::PhysicsWorld() : _passes(Physics::DEFAULT_PASSES) {
    _hits.reserve(HITS_RESERVE);
}

// Components that outlive the world find their links cleared and skip their removal calls.
PhysicsWorld::~PhysicsWorld() {
    UnlinkAll();
}

int PhysicsWorld::NewColliderSlot() {
    if (!_freeColliders.empty()) {
        const int slot = _freeColliders.back();
        _freeColliders.pop_back();
        return slot;
    }
    _colliders.emplace_back();
    ReserveStepArrays();
    return static_cast<int>(_colliders.size()) - 1;
}

// Called as slots are added (in the frames that spawn), so the steps after them allocate nothing.
void PhysicsWorld::ReserveStepArrays() {
    const std::size_t shapes = _colliders.size();
    // A collider without a Rigidbody gets a body state of its own during a step, so the worst case
    // is every body slot plus one per collider slot.
    const std::size_t bodies = _bodies.size() + shapes;
    if (_reservedBodies < bodies) {
        const std::size_t room = 2 * bodies;
        _reservedBodies = room;
        _bodyStates.reserve(room);
        _scenePositions.reserve(room);
        _solverBodies.reserve(room);
        _solverIndex.reserve(room);
    }
    if (_reservedShapes < shapes) {
        // Reserving twice the need makes it rare: from empty, the first shape reserves 2, the
        // third 6 and the seventh 14.
        const std::size_t room = 2 * shapes;
        _reservedShapes = room;
        _staged.reserve(room);
        _stagedPoints.reserve(room);
        _circles.reserve(room);
        _circleSlots.reserve(room);
        _circleSolid.reserve(room);
        _gridPoints.reserve(room);
        _largeCircles.reserve(room);
        _largeCircleSlots.reserve(room);
        _large.reserve(room);
        _changed.reserve(room);
        _pairs.reserve(PAIRS_PER_CIRCLE * room);
        _grid.Reserve(room);
    }
}

// Returns the body's slot, making one on first need. Attach may call this before AddRigidbody
// does, in which case the later call finds the link set and reuses the slot.
int PhysicsWorld::BodyOf(Rigidbody& rigidbody) {
    if (rigidbody._body.IsSet()) {
        return rigidbody._body.Get();
    }
    int slot = NONE;
    if (!_freeBodies.empty()) {
        slot = _freeBodies.back();
        _freeBodies.pop_back();
    } else {
        _bodies.emplace_back();
        ReserveStepArrays();
        slot = static_cast<int>(_bodies.size()) - 1;
    }
    // The last solved position starts at the current one, so the first step does not take the
    // object's distance from some older place as walking.
    _bodies[Index(slot)] = {&rigidbody, Planar(rigidbody.GetTransform().GetPosition()), NONE};
    rigidbody._body.Set(slot);
    return slot;
}

void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider._link.IsSet()) {
        return;
    }
    const int slot = NewColliderSlot();
    _colliders[Index(slot)] = {};
    _colliders[Index(slot)].Owner = &collider;
    // Counts up from 1 and is never reused before a Reset, unlike the slot number, so sorting by
    // it gives the order of enabling.
    _colliders[Index(slot)].EnableOrder = ++_nextEnableOrder;
    collider._link.Set(slot);
    Attach(slot);
    MarkChanged(slot);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (!collider._link.IsSet()) {
        return;
    }
    const int slot = collider._link.Get();
    // Detach needs the slot's body and chain link, so it must run before the slot is wiped.
    Detach(slot);
    _colliders[Index(slot)] = {};
    // Parked until the next step, because _changed and the query lists may still name this slot;
    // without an owner they skip it. Reused at once, it could enter _changed a second time and be
    // reported twice.
    _releasedColliders.push_back(slot);
    collider._link.Clear();
}

// Reads shape, trigger flag, offset and body afresh but keeps the slot and its enable order, so
// the collider's place among query results stays. An unlinked collider needs nothing: it is read
// when it is enabled.
void PhysicsWorld::RebuildCollider(Collider& collider) {
    if (collider._link.IsSet()) {
        const int slot = collider._link.Get();
        Detach(slot);
        Attach(slot);
        MarkChanged(slot);
    }
}

void PhysicsWorld::Attach(int slot) {
    ColliderSlot& entry = _colliders[Index(slot)];
    const Collider& collider = *entry.Owner;
    entry.Shape = collider.PlanarFootprint();
    entry.Solid = !collider.IsTrigger();
    glm::vec3 offset = collider.Center();
    if (Rigidbody* rigidbody = collider.AttachedRigidbody()) {
        entry.Body = BodyOf(*rigidbody);
        // Looked up only after BodyOf, which may append to _bodies and move its elements.
        BodySlot& body = _bodies[Index(entry.Body)];
        entry.NextOnBody = body.FirstCollider;
        body.FirstCollider = slot;
        // The offset runs from the body to the shape's centre: with the body at x = 10, the
        // collider's object at 12 and a centre of 1, it is 3. Without a body it is the centre
        // alone, and GatherShapes adds the object's position.
        offset += collider.GetTransform().GetPosition() - rigidbody->GetTransform().GetPosition();
    }
    entry.Offset = Planar(offset);
}

void PhysicsWorld::Detach(int slot) {
    ColliderSlot& entry = _colliders[Index(slot)];
    if (entry.Body == NONE) {
        return;
    }
    // Walks by the address of each link, so the head and a middle entry are removed by the same
    // write: 4, 7, 2 without 7 becomes 4, 2. The slot must be in the chain, as the loop has no
    // other end.
    int* link = &_bodies[Index(entry.Body)].FirstCollider;
    while (*link != slot) {
        link = &_colliders[Index(*link)].NextOnBody;
    }
    *link = entry.NextOnBody;
    entry.Body = NONE;
    entry.NextOnBody = NONE;
}

void PhysicsWorld::MarkChanged(int slot) {
    ColliderSlot& entry = _colliders[Index(slot)];
    // The flag keeps a slot in the list once however often it changes between steps; a second
    // entry would make queries report the collider twice.
    if (!entry.Changed) {
        entry.Changed = true;
        _changed.push_back(slot);
    }
}

void PhysicsWorld::AddRigidbody(Rigidbody& rigidbody) {
    const int body = BodyOf(rigidbody);
    // Colliders enabled before this body (a Rigidbody added to a live object) move onto it.
    _subtree.clear();
    rigidbody.GetGameObject().GetComponentsInChildren<Collider>(_subtree);
    for (Collider* collider : _subtree) {
        // The last test leaves colliders below a nested Rigidbody with that nearer one, and those
        // already on this body are not rebuilt.
        if (collider->_link.IsSet() && _colliders[Index(collider->_link.Get())].Body != body &&
            collider->AttachedRigidbody() == &rigidbody) {
            RebuildCollider(*collider);
        }
    }
}

void PhysicsWorld::RemoveRigidbody(Rigidbody& rigidbody) {
    if (!rigidbody._body.IsSet()) {
        return;
    }
    const int body = rigidbody._body.Get();
    // Its colliders are being disabled with it (same hierarchy); until they are, they stand still.
    for (int slot = _bodies[Index(body)].FirstCollider; slot != NONE;) {
        ColliderSlot& entry = _colliders[Index(slot)];
        // Read before the entry is cleared, or the rest of the chain would be lost.
        const int next = entry.NextOnBody;
        entry.Body = NONE;
        entry.NextOnBody = NONE;
        // Without a body the offset counts from the collider's own object, so the distance to the
        // Rigidbody drops out.
        entry.Offset = Planar(entry.Owner->Center());
        slot = next;
    }
    _bodies[Index(body)] = {};
    _releasedBodies.push_back(body);
    rigidbody._body.Clear();
}

void PhysicsWorld::Step(float deltaTime) {
    if (!std::isfinite(deltaTime) || deltaTime < 0.0f) {
        throw std::invalid_argument("Physics::Step: deltaTime must be finite and not negative");
    }
    if (deltaTime == 0.0f) {
        return;
    }
    // Parked slots become free here, just before the lists that may still name them are rebuilt.
    _freeColliders.insert(_freeColliders.end(), _releasedColliders.begin(), _releasedColliders.end());
    _releasedColliders.clear();
    _freeBodies.insert(_freeBodies.end(), _releasedBodies.begin(), _releasedBodies.end());
    _releasedBodies.clear();

    // The order is fixed: GatherShapes adds to the states made by GatherBodies and may make some
    // immobile, SortByCell copies them into solver order, and FindContacts needs both those copies
    // and the grid.
    GatherBodies(deltaTime);
    GatherShapes();
    SortByCell();
    FindContacts();
    Separate(_solverBodies, {_circles, _boxes, _pairs, _contacts}, _passes);
    SettleGrid();
    ScatterBodies(deltaTime);
}

void PhysicsWorld::GatherBodies(float deltaTime) {
    // Slot b owns state b. The resize also cuts off the states that the last step appended for
    // static colliders.
    _bodyStates.resize(_bodies.size());
    _scenePositions.resize(_bodies.size());
    for (std::size_t b = 0; b < _bodies.size(); ++b) {
        const BodySlot& slot = _bodies[b];
        SolverBody& state = _bodyStates[b];
        if (slot.Owner == nullptr) {
            state = {};
            continue;
        }
        const Rigidbody& rigidbody = *slot.Owner;
        const glm::vec2 placed = Planar(rigidbody.GetTransform().GetPosition());
        // With a step of 0.1, a last solved x of 4, a transform now at 4.3 and a velocity of 2,
        // the body starts at 4, aims for 4.5 and has a desired speed of 2 + 0.3 / 0.1 = 5. Placed
        // at 9 instead, it has jumped: it starts at 9, aims for 9.2, and its desired speed is the
        // plain 2.
        const glm::vec2 move = placed - slot.Solved;
        const bool jumped = glm::dot(move, move) > JUMP_DISTANCE * JUMP_DISTANCE;
        _scenePositions[b] = placed;
        state.Position = placed + rigidbody._velocity * deltaTime;
        state.Start = jumped ? placed : slot.Solved;
        state.Desired = jumped ? rigidbody._velocity : rigidbody._velocity + move / deltaTime;
        state.Mobile = !rigidbody._isKinematic;
    }
}

// Splits the shapes by how they are looked up: small circles are staged for the grid, while boxes
// and large circles go to _large for queries. Triggers are kept for queries too, but only solid
// shapes reach the box and large circle lists of the solver.
void PhysicsWorld::GatherShapes() {
    _staged.clear();
    _largeCircles.clear();
    _largeCircleSlots.clear();
    _boxes.clear();
    _large.clear();
    _largestGridRadius = 0.0f;
    for (std::size_t s = 0; s < _colliders.size(); ++s) {
        ColliderSlot& slot = _colliders[s];
        slot.Changed = false;
        if (slot.Owner == nullptr) {
            continue;
        }
        int body = slot.Body;
        if (body == NONE) {
            const glm::vec2 placed = Planar(slot.Owner->GetTransform().GetPosition());
            body = static_cast<int>(_bodyStates.size());
            // A static collider becomes an immobile state of its own, at rest where its object
            // stands.
            _bodyStates.push_back({placed, placed, glm::vec2(0.0f), false});
        }
        // Taken after the push above, which may move the states.
        SolverBody& state = _bodyStates[Index(body)];
        const bool solid = slot.Solid;
        const Footprint& shape = slot.Shape;
        const auto index = static_cast<int>(s);
        if (shape.IsBox) {
            _large.push_back(index);
            if (solid) {
                _boxes.push_back({state.Position + slot.Offset, shape.AxisX, shape.HalfSize});
                // A body carrying a solid box counts as immobile even if its Rigidbody is dynamic:
                // the box keeps the centre computed here and has no link to a body that the passes
                // could move it by.
                state.Mobile = false;
            }
        } else if (shape.Radius > LARGE_RADIUS) {
            _large.push_back(index);
            if (solid) {
                _largeCircles.push_back({body, slot.Offset, shape.Radius});
                _largeCircleSlots.push_back(index);
            }
        } else {
            _staged.push_back({{body, slot.Offset, shape.Radius}, index, solid});
            _stagedPoints.push_back(state.Position + slot.Offset);
            _largestGridRadius = std::max(_largestGridRadius, shape.Radius);
        }
    }
    // Each collider that has an owner is now in the lists above, so queries no longer need to test
    // it separately.
    _changed.clear();
}

// Puts circles and bodies into grid order. With a largest grid radius of 0.5 a cell is 1.1 wide;
// with 0.3 the sum is 0.7 and MIN_CELL raises it to 1.
void PhysicsWorld::SortByCell() {
    // Every pair of grid circles near enough to collect is less than a cell apart.
    _grid.Build(_stagedPoints, std::max(MIN_CELL, 2.0f * _largestGridRadius + CONTACT_MARGIN));
    _gridCount = _staged.size();
    _circles.clear();
    _circleSlots.clear();
    _circleSolid.clear();
    _gridPoints.clear();
    // From here on, a place in the grid's order is also the index into _circles, _circleSlots,
    // _circleSolid and _gridPoints, which is what the visit callbacks rely on.
    for (const std::uint32_t index : _grid.Order()) {
        const StagedCircle& staged = _staged[index];
        _circles.push_back(staged.Circle);
        _circleSlots.push_back(staged.Slot);
        _circleSolid.push_back(staged.Solid ? 1 : 0);
        _gridPoints.push_back(_stagedPoints[index]);
    }
    // Emptied here because GatherShapes appends to it without clearing it first.
    _stagedPoints.clear();
    // Large circles follow from index _gridCount on, which is how FindContacts tells them apart.
    // Only solid ones were listed, hence the flag of 1 for all of them.
    _circles.insert(_circles.end(), _largeCircles.begin(), _largeCircles.end());
    _circleSlots.insert(_circleSlots.end(), _largeCircleSlots.begin(), _largeCircleSlots.end());
    _circleSolid.resize(_circles.size(), 1);

    // Bodies are numbered in the order their circles are met, so neighbours sit close in memory.
    _solverIndex.assign(_bodyStates.size(), NONE);
    _solverBodies.clear();
    const auto solverIndexOf = [this](int state) {
        int& index = _solverIndex[Index(state)];
        if (index == NONE) {
            index = static_cast<int>(_solverBodies.size());
            _solverBodies.push_back(_bodyStates[Index(state)]);
        }
        return index;
    };
    for (SolverCircle& circle : _circles) {
        // Body changes meaning here, from an index into _bodyStates to one into _solverBodies.
        circle.Body = solverIndexOf(circle.Body);
    }
    // Bodies without a solver circle, such as those carrying only boxes, still need an index
    // because ScatterBodies looks up each one.
    for (std::size_t b = 0; b < _bodies.size(); ++b) {
        solverIndexOf(static_cast<int>(b));
    }
}

void PhysicsWorld::AddPairIfNear(int a, int b) {
    const SolverCircle& first = _circles[Index(a)];
    const SolverCircle& second = _circles[Index(b)];
    // Circles of one body move together, so no push could part them.
    if (first.Body == second.Body) {
        return;
    }
    const SolverBody& firstBody = _solverBodies[Index(first.Body)];
    const SolverBody& secondBody = _solverBodies[Index(second.Body)];
    if (!firstBody.Mobile && !secondBody.Mobile) {
        return;
    }
    const glm::vec2 apart = (secondBody.Position + second.Offset) - (firstBody.Position + first.Offset);
    const float reach = first.Radius + second.Radius + CONTACT_MARGIN;
    if (glm::dot(apart, apart) < reach * reach) {
        // The margin decides only what is collected. Two circles of radius 0.5 at 1.05 apart are
        // kept, being under 1.1, but the stored sum is 1, so they do not overlap unless a pass
        // brings them closer.
        _pairs.push_back({first.Body, second.Body, second.Offset - first.Offset, first.Radius + second.Radius});
    }
}

void PhysicsWorld::AddBoxContactIfNear(int box, int circle) {
    const SolverCircle& shape = _circles[Index(circle)];
    const SolverBody& body = _solverBodies[Index(shape.Body)];
    // This also drops circles on the box's own body, since a solid box made that body immobile.
    if (!body.Mobile) {
        return;
    }
    const glm::vec2 center = body.Position + shape.Offset;
    // Used only as a test: a changed centre means the widened circle reaches the box, and the
    // pushed point itself is discarded.
    if (PushOutOfBox(_boxes[Index(box)], center, shape.Radius + CONTACT_MARGIN, center) != center) {
        _contacts.push_back({box, circle});
    }
}

void PhysicsWorld::FindContacts() {
    _pairs.clear();
    _contacts.clear();
    // The grid finds circles by their centres, so a search must reach farther by the widest radius
    // a grid circle can have.
    const float pad = _largestGridRadius + CONTACT_MARGIN;
    const auto gridCount = static_cast<int>(_gridCount);
    const auto circleCount = static_cast<int>(_circles.size());
    // Pairs come in cell order, so the passes sweep the crowd across and back instead of in the order
    // it spawned.
    for (int i = 0; i < gridCount; ++i) {
        if (_circleSolid[Index(i)] == 0) {
            continue;
        }
        // Looking only at later neighbours yields each pair once, not once from either side.
        _grid.ForEachLaterNeighbour(Index(i), [&](int j) {
            if (_circleSolid[Index(j)] != 0) {
                AddPairIfNear(i, j);
            }
        });
    }
    for (int large = gridCount; large < circleCount; ++large) {
        const SolverCircle& circle = _circles[Index(large)];
        const glm::vec2 point = _solverBodies[Index(circle.Body)].Position + circle.Offset;
        // A large circle of radius 3 among grid circles of up to 0.5 searches 3.6 to each side.
        const glm::vec2 reach(circle.Radius + pad);
        _grid.ForEachInSquare(point - reach, point + reach, [&](int j) {
            if (_circleSolid[Index(j)] != 0) {
                AddPairIfNear(large, j);
            }
        });
        // Large circles are not in the grid, so each is tested against the ones after it.
        for (int other = large + 1; other < circleCount; ++other) {
            AddPairIfNear(large, other);
        }
    }
    for (int b = 0; b < static_cast<int>(_boxes.size()); ++b) {
        const SolverBox& box = _boxes[Index(b)];
        const glm::vec2 axisZ(-box.AxisX.y, box.AxisX.x);
        // Half the size of the upright rectangle around the turned box: half extents 2 and 1
        // turned a quarter give 1 along x and 2 along z.
        const glm::vec2 extent = glm::abs(box.AxisX) * box.HalfSize.x + glm::abs(axisZ) * box.HalfSize.y;
        const glm::vec2 reach = extent + glm::vec2(pad);
        _grid.ForEachInSquare(box.Center - reach, box.Center + reach, [&](int j) {
            if (_circleSolid[Index(j)] != 0) {
                AddBoxContactIfNear(b, j);
            }
        });
        for (int large = gridCount; large < circleCount; ++large) {
            AddBoxContactIfNear(b, large);
        }
    }
}

// Moves the stored points to where the passes left them without rebuilding the grid. The cells
// still match the positions before separation, so the longest move is kept in _gridShift and
// queries widen their search by it.
void PhysicsWorld::SettleGrid() {
    float shift = 0.0f;
    for (std::size_t i = 0; i < _gridCount; ++i) {
        const SolverCircle& circle = _circles[i];
        const glm::vec2 solved = _solverBodies[Index(circle.Body)].Position + circle.Offset;
        const glm::vec2 moved = solved - _gridPoints[i];
        shift = std::max(shift, glm::dot(moved, moved));
        _gridPoints[i] = solved;
    }
    _gridShift = std::sqrt(shift);
}

void PhysicsWorld::ScatterBodies(float deltaTime) {
    for (std::size_t b = 0; b < _bodies.size(); ++b) {
        BodySlot& slot = _bodies[b];
        if (slot.Owner == nullptr) {
            continue;
        }
        const glm::vec2 solved = _solverBodies[Index(_solverIndex[b])].Position;
        Transform& transform = slot.Owner->GetTransform();
        // Compared with the position read at the start of the step, so a body that neither moved
        // nor was pushed leaves its transform unwritten.
        if (solved != _scenePositions[b]) {
            transform.SetPosition({solved.x, transform.GetPosition().y, solved.y});
        }
        // The next step measures walking from here, so being pushed does not count as a move of
        // the body's own.
        slot.Solved = solved;
        const float turnRate = slot.Owner->_angularVelocity;
        if (turnRate != 0.0f) {
            // Multiplied from the left, so the turn is about the world's vertical axis however the
            // object is tilted. A rate of 90 over half a second turns it by 45 degrees.
            transform.SetRotation(AngleAxis(turnRate * deltaTime, VECTOR_UP) * transform.GetRotation());
        }
    }
}

void PhysicsWorld::ConsiderForQuery(const ColliderSlot& slot, const glm::vec3& center, float radius) {
    const Collider& collider = *slot.Owner;
    if (!collider.GetGameObject().IsDestroyed() && collider.OverlapsSphere(center, radius)) {
        _hits.push_back({slot.EnableOrder, slot.Owner});
    }
}

int PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, std::span<Collider*> buffer) {
    if (!std::isfinite(radius) || radius < 0.0f) {
        throw std::invalid_argument("Physics::OverlapSphere: radius must be finite and not negative");
    }
    // Checked after the radius, so a bad radius throws even when the buffer is empty.
    if (buffer.empty() || !std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) {
        return 0;
    }
    _hits.clear();
    const glm::vec2 planar = Planar(center);
    // Wide enough for outdated cells: a radius of 2, a largest circle of 0.5, a shift of 0.3 and
    // the margin of 0.5 search 3.3 to each side.
    const glm::vec2 reach(radius + _largestGridRadius + _gridShift + Physics::QUERY_MARGIN);
    _grid.ForEachInSquare(planar - reach, planar + reach, [&](int i) {
        const glm::vec2 apart = _gridPoints[Index(i)] - planar;
        // A cheap test on the plane before the exact one. The points are already settled, so the
        // shift is left out and the circle's own radius replaces the largest.
        const float near = radius + _circles[Index(i)].Radius + Physics::QUERY_MARGIN;
        if (glm::dot(apart, apart) > near * near) {
            return;
        }
        const ColliderSlot& slot = _colliders[Index(_circleSlots[Index(i)])];
        // A slot without an owner was removed since the step. A changed one is left to the last
        // loop, which would otherwise report it a second time.
        if (slot.Owner != nullptr && !slot.Changed) {
            ConsiderForQuery(slot, center, radius);
        }
    });
    for (const int index : _large) {
        const ColliderSlot& slot = _colliders[Index(index)];
        if (slot.Owner != nullptr && !slot.Changed) {
            ConsiderForQuery(slot, center, radius);
        }
    }
    for (const int index : _changed) {
        const ColliderSlot& slot = _colliders[Index(index)];
        if (slot.Owner != nullptr) {
            ConsiderForQuery(slot, center, radius);
        }
    }
    // Sorted before the cut, so the buffer's size decides how many are kept but not which come
    // first: orders 7, 3, 5 with room for two give 3, 5.
    std::sort(_hits.begin(), _hits.end(),
              [](const Hit& a, const Hit& b) { return a.EnableOrder < b.EnableOrder; });
    const std::size_t count = std::min(_hits.size(), buffer.size());
    for (std::size_t i = 0; i < count; ++i) {
        buffer[i] = _hits[i].Found;
    }
    return static_cast<int>(count);
}

int PhysicsWorld::BodyCount() const {
    int count = 0;
    for (const BodySlot& body : _bodies) {
        count += body.Owner != nullptr ? 1 : 0;
    }
    for (const ColliderSlot& collider : _colliders) {
        // Colliders on a Rigidbody are already counted through it.
        count += collider.Owner != nullptr && collider.Body == NONE ? 1 : 0;
    }
    return count;
}

void PhysicsWorld::SetPasses(int passes) {
    if (passes < 1) {
        throw std::invalid_argument("Physics::SetPasses: at least one pass is needed");
    }
    _passes = passes;
}

void PhysicsWorld::Reset() {
    // Must come first, since the components can only be reached through the slots cleared next.
    UnlinkAll();
    _colliders.clear();
    _freeColliders.clear();
    _releasedColliders.clear();
    _bodies.clear();
    _freeBodies.clear();
    _releasedBodies.clear();
    _changed.clear();
    _passes = Physics::DEFAULT_PASSES;
    _nextEnableOrder = 0;
    _circles.clear();
    _circleSlots.clear();
    _circleSolid.clear();
    _gridPoints.clear();
    _staged.clear();
    _stagedPoints.clear();
    _gridCount = 0;
    _large.clear();
    // An empty build drops the old entries, so a query before the next step does not look up slots
    // that are gone.
    _grid.Build({}, MIN_CELL);
    // Zeroed so that the next new slot reserves the step arrays afresh.
    _reservedShapes = 0;
    _reservedBodies = 0;
    _largestGridRadius = 0.0f;
    _gridShift = 0.0f;
}

// Breaks the tie on both sides but leaves the slot arrays at their size; a component disabled or
// destroyed afterwards sees an unset link and does not look for its slot.
void PhysicsWorld::UnlinkAll() {
    for (ColliderSlot& slot : _colliders) {
        if (slot.Owner != nullptr) {
            slot.Owner->_link.Clear();
            slot.Owner = nullptr;
        }
    }
    for (BodySlot& slot : _bodies) {
        if (slot.Owner != nullptr) {
            slot.Owner->_body.Clear();
            slot.Owner = nullptr;
        }
    }
}

} // namespace engine::detail
