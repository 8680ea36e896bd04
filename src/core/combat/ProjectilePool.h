#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace engine {
class GameObject;
}

namespace ECS::Systems {

// Reused copies of projectile and effect templates, kept per template as hidden objects of the active
// scene. Instantiating a small projectile costs dozens of allocations (objects, components, names, the
// instance registry) and destroying it more; taking a pooled copy costs none once the pool has grown to
// the most copies in use at once. An empty shelf grows by half its size (at least one copy), so the
// copies made while the shots in the air keep rising come in a few batches. A copy destroyed by someone
// else is noticed and never reused.
class ProjectilePool {
    struct Shelf;

public:
    // Owns one copy while it is in use: resetting or destroying the handle hides the copy and hands it
    // back. A handle may outlive its pool and the scene; it then lets go of nothing.
    class Handle {
    public:
        Handle() = default;
        Handle(Handle&& other) noexcept;
        Handle& operator=(Handle&& other) noexcept;
        Handle(const Handle&) = delete;
        Handle& operator=(const Handle&) = delete;
        ~Handle();

        // The copy, or null for an empty handle or a copy destroyed meanwhile.
        engine::GameObject* Get() const;
        // Hides the copy and hands it back now; the handle is empty afterwards.
        void Release() noexcept;

    private:
        friend class ProjectilePool;
        Handle(std::shared_ptr<Shelf> shelf, int slot) : _shelf(std::move(shelf)), _slot(slot) {}

        std::shared_ptr<Shelf> _shelf;
        int _slot = -1;
    };

    // Copies of one self-returning effect shown at once: a new one past them takes the oldest's place.
    // A sky with a hundred blasts looks no fuller than with this many, and costs several times the
    // drawing.
    static constexpr int MOST_EFFECTS_SHOWN = 24;

    ProjectilePool() = default;
    ProjectilePool(const ProjectilePool&) = delete;
    ProjectilePool& operator=(const ProjectilePool&) = delete;

    // An active copy of `original` at the pose, its scale the template's.
    Handle Spawn(const engine::GameObject& original, const glm::vec3& position, const glm::quat& rotation);
    // An active copy that hands itself back when the ParticleEffect on its root reports it stopped, for
    // effects nobody tracks; past MOST_EFFECTS_SHOWN of them the oldest is handed back first. A template
    // without one throws std::logic_error.
    engine::GameObject& SpawnEffect(const engine::GameObject& original, const glm::vec3& position,
                                    const glm::quat& rotation);
    // Makes hidden copies until `count` are free, so the first shots of a level allocate nothing.
    void Prewarm(const engine::GameObject& original, int count, bool selfReturningEffect = false);

    // Copies of `original` made so far, in use or free.
    int CountAll(const engine::GameObject& original) const;
    int CountFree(const engine::GameObject& original) const;

private:
    Shelf& ShelfOf(const engine::GameObject& original);
    Shelf* FindShelf(const engine::GameObject& original) const;

    std::vector<std::shared_ptr<Shelf>> _shelves;
};

} // namespace ECS::Systems
