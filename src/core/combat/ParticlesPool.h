#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/ObjectPool.h"
#include "engine/scene/Transform.h"

namespace ECS::Components {

// A pool of effect views kept under one scene node, growing when every copy plays. T is a Particle with
// `void Reinitialize(ParticlesPool<T>&)`, which the pool calls on each spawn once the copy stands at its
// new position.
template <class T> class ParticlesPool {
public:
    ParticlesPool(const T& original, int initialSize, engine::Transform& parent)
        : _pool(original, initialSize, parent) {}
    ParticlesPool(const ParticlesPool&) = delete;
    ParticlesPool& operator=(const ParticlesPool&) = delete;

    T& Spawn(const glm::vec3& position) {
        T& item = _pool.Spawn();
        Reinitialize(position, item);
        return item;
    }

    // Hides the copy until it is spawned again.
    void Despawn(T& item) { _pool.Despawn(item); }

    int CountAll() const { return _pool.CountAll(); }
    int CountInactive() const { return _pool.CountInactive(); }

private:
    void Reinitialize(const glm::vec3& p1, T& item) {
        item.GetTransform().SetPosition(p1);
        item.Reinitialize(*this);
    }

    engine::ObjectPool<T> _pool;
};

} // namespace ECS::Components
