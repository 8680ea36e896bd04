#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "ecs/Filter.h"
#include "ecs/FilterMask.h"
#include "ecs/PackedEntity.h"
#include "ecs/Pool.h"
#include "ecs/detail/PoolBase.h"
#include "ecs/detail/TypeIndex.h"

namespace ecs {

namespace detail {
class WorldValidator;
} // namespace detail

// Entities, their component pools and the filters over them.
//
// Generations: a living entity has a generation of 1 or more. Deleting it negates the generation, and
// reusing its identifier gives it the old generation + 1 (after 2^31 - 1 reuses it wraps round to 1),
// so a packed entity of an earlier life never unpacks.
class World {
public:
    // Room for this many entities is reserved up front; the tables grow on demand beyond it.
    static constexpr int DEFAULT_ENTITIES_CAPACITY = 512;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // An entity with no components yet; it stays alive until DelEntity or until its last component goes.
    int NewEntity();
    // Deletes the entity with all its components; an entity already deleted is left alone.
    void DelEntity(int entity);
    bool IsAlive() const { return _alive; }
    // Deletes every entity, pool and filter; references to them must not be used afterwards. Throws
    // std::logic_error while a filter is being iterated.
    void Destroy();

    bool IsEntityAliveInternal(int entity) const {
        return static_cast<std::size_t>(entity) < _entities.size() && _entities[static_cast<std::size_t>(entity)].Gen > 0;
    }
    int GetEntityGen(int entity) const { return EntityAt(entity).Gen; }
    int GetEntitiesCount() const { return _aliveCount; }
    int GetComponentsCount(int entity) const { return EntityAt(entity).ComponentsCount; }

    template <class T> Pool<T>& GetPool();
    template <class T> FilterMask Filter();
    // A deleted entity packs to one that never unpacks.
    PackedEntity PackEntity(int entity) const { return {entity, GetEntityGen(entity)}; }

    // Checks every pool, filter and entity count against each other; throws std::logic_error naming
    // the first inconsistency. Systems::Run calls it after every run in GAME_VALIDATE builds.
    void Validate() const;

private:
    friend class FilterMask;
    friend class detail::PoolBase;
    friend class detail::WorldValidator;

    struct EntityData {
        int Gen = 0;
        int ComponentsCount = 0;
    };

    const EntityData& EntityAt(int entity) const;
    void CheckInRange(int entity) const;
    void CheckAlive() const;
    detail::PoolBase& AddPool(int typeIndex, std::unique_ptr<detail::PoolBase> pool);
    ecs::Filter& GetFilter(const std::vector<detail::PoolBase*>& include,
                           const std::vector<detail::PoolBase*>& exclude);
    ecs::Filter& AddFilter(std::uint64_t maskKey, const std::vector<detail::PoolBase*>& include,
                           const std::vector<detail::PoolBase*>& exclude);
    std::vector<detail::PoolBase*> TakeMaskBuffer();
    void ReturnMaskBuffer(std::vector<detail::PoolBase*>&& buffer);

    std::vector<EntityData> _entities;
    std::vector<int> _freeEntities;
    std::vector<std::unique_ptr<detail::PoolBase>> _poolsByType; // by type index, null where unused
    std::vector<detail::PoolBase*> _pools;                       // in creation order
    std::vector<std::unique_ptr<ecs::Filter>> _filters;
    std::unordered_multimap<std::uint64_t, ecs::Filter*> _filtersByMask;
    // Masks hand their lists back here, so building a cached filter every frame allocates nothing.
    std::vector<std::vector<detail::PoolBase*>> _maskBuffers;
    int _aliveCount = 0;
    bool _alive = true;
};

template <class T> Pool<T>& World::GetPool() {
    const int typeIndex = detail::TypeIndex<T>();
    if (static_cast<std::size_t>(typeIndex) < _poolsByType.size() &&
        _poolsByType[static_cast<std::size_t>(typeIndex)] != nullptr) {
        return static_cast<Pool<T>&>(*_poolsByType[static_cast<std::size_t>(typeIndex)]);
    }
    return static_cast<Pool<T>&>(AddPool(typeIndex, std::make_unique<Pool<T>>(*this, typeIndex)));
}

template <class T> FilterMask World::Filter() {
    return FilterMask(*this, GetPool<T>());
}

template <class T> FilterMask& FilterMask::Inc() {
    _include.push_back(&_world->GetPool<T>());
    return *this;
}

template <class T> FilterMask& FilterMask::Exc() {
    _exclude.push_back(&_world->GetPool<T>());
    return *this;
}

} // namespace ecs
