#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/detail/CellGrid.h"
#include "engine/physics/detail/Footprint.h"
#include "engine/physics/detail/Separation.h"

namespace engine {
class Collider;
class Rigidbody;
} // namespace engine

namespace engine::detail {

// The world behind Physics: a slot per enabled collider and per Rigidbody, and what each step
// rebuilds from them (the grid, the contacts, the separation's bodies). Slots freed between steps
// are reused only after the next step has rebuilt the grid, so a query never reads a reused one.
class PhysicsWorld {
public:
    static PhysicsWorld& Instance();
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void RebuildCollider(Collider& collider);
    void AddRigidbody(Rigidbody& rigidbody);
    void RemoveRigidbody(Rigidbody& rigidbody);

    void Step(float deltaTime);
    int OverlapSphere(const glm::vec3& center, float radius, std::span<Collider*> buffer);
    int BodyCount() const;
    void SetPasses(int passes);
    void Reset();

private:
    static constexpr int NONE = -1;

    struct ColliderSlot {
        Collider* Owner = nullptr;
        std::uint64_t EnableOrder = 0;
        // The body slot it moves with, NONE for a static collider.
        int Body = NONE;
        int NextOnBody = NONE;
        // From the body's position; a static collider's from its own object's.
        glm::vec2 Offset{0.0f};
        Footprint Shape;
        bool Solid = true;
        // Enabled or reshaped since the last step: queries test it apart from the grid.
        bool Changed = false;
    };
    struct BodySlot {
        Rigidbody* Owner = nullptr;
        // Where the last step left it (where it was made, before its first step).
        glm::vec2 Solved{0.0f};
        int FirstCollider = NONE;
    };
    // The enable order sits beside the pointer so sorting hits reads no collider.
    struct Hit {
        std::uint64_t EnableOrder;
        Collider* Found;
    };

    int NewColliderSlot();
    void ReserveStepArrays();
    int BodyOf(Rigidbody& rigidbody);
    // Links the slot to the body its collider moves with and takes the collider's shape.
    void Attach(int slot);
    void Detach(int slot);
    void MarkChanged(int slot);

    void GatherBodies(float deltaTime);
    void GatherShapes();
    // Builds the grid and puts the circles, then the bodies, in its cell order.
    void SortByCell();
    void FindContacts();
    // Records the solved places of the grid's circles and how far the passes moved them.
    void SettleGrid();
    void ScatterBodies(float deltaTime);
    void AddPairIfNear(int a, int b);
    void AddBoxContactIfNear(int box, int circle);
    void ConsiderForQuery(const ColliderSlot& slot, const glm::vec3& center, float radius);
    // Leaves every component unlinked, before the world forgets them.
    void UnlinkAll();

    std::vector<ColliderSlot> _colliders;
    std::vector<int> _freeColliders;
    std::vector<int> _releasedColliders;
    std::vector<BodySlot> _bodies;
    std::vector<int> _freeBodies;
    std::vector<int> _releasedBodies;
    std::vector<int> _changed;
    int _passes;
    std::uint64_t _nextEnableOrder = 0;

    struct StagedCircle {
        SolverCircle Circle;
        int Slot;
        bool Solid;
    };

    // Rebuilt by every step; each keeps its capacity, so a steady world allocates nothing.
    // Body slots first (same index), then one immobile body per static collider.
    std::vector<SolverBody> _bodyStates;
    std::vector<glm::vec2> _scenePositions;
    // The grid's circles before sorting, with their places.
    std::vector<StagedCircle> _staged;
    std::vector<glm::vec2> _stagedPoints;
    // The same bodies in the grid's order, and where each of _bodyStates went.
    std::vector<SolverBody> _solverBodies;
    std::vector<int> _solverIndex;
    // The grid's circles in cell order first (index = the grid's k), then the solid large circles.
    std::vector<SolverCircle> _circles;
    std::vector<int> _circleSlots;
    std::vector<std::uint8_t> _circleSolid;
    std::vector<glm::vec2> _gridPoints;
    std::size_t _gridCount = 0;
    std::vector<SolverCircle> _largeCircles;
    std::vector<int> _largeCircleSlots;
    std::vector<SolverBox> _boxes;
    // Collider slots outside the grid (large circles, boxes; triggers too), tested one by one.
    std::vector<int> _large;
    std::vector<CirclePair> _pairs;
    std::vector<BoxContact> _contacts;
    CellGrid _grid;
    // What ReserveStepArrays last made room for.
    std::size_t _reservedShapes = 0;
    std::size_t _reservedBodies = 0;
    float _largestGridRadius = 0.0f;
    // How far the grid's circles may lie from the cells they were sorted into.
    float _gridShift = 0.0f;

    std::vector<Hit> _hits;
    std::vector<Collider*> _subtree;
};

} // namespace engine::detail
