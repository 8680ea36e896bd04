/*
 * Keeps a dense list of matching entities and a reverse index in step, so joining, leaving and
 * lookup need no search. Pools call AddEntity and RemoveEntity when a component change alters the
 * match. While an iterator holds the lock these only queue the change, and the last Unlock replays
 * the queue through Append and Erase.
 */
#include "ecs/Filter.h"

#include <algorithm>
#include <cassert>
#include <cstddef>

#include "ecs/detail/PoolBase.h"
#include "ecs/detail/SparseIndex.h"

namespace ecs {

Filter::Filter(World& world, std::vector<detail::PoolBase*> include, std::vector<detail::PoolBase*> exclude)
    : _world(&world), _include(std::move(include)), _exclude(std::move(exclude)) {}

bool Filter::HasMask(const std::vector<detail::PoolBase*>& include,
                     const std::vector<detail::PoolBase*>& exclude) const {
    // Compares element by element, which relies on FilterMask::End having sorted both lists.
    return _include == include && _exclude == exclude;
}

bool Filter::Matches(int entity) const {
    return std::all_of(_include.begin(), _include.end(),
                       [entity](auto* pool) { return pool->Has(entity); }) &&
           std::none_of(_exclude.begin(), _exclude.end(), [entity](auto* pool) { return pool->Has(entity); });
}

bool Filter::Contains(int entity) const {
    // The cast turns a negative entity into a huge value, so the size check rejects it too.
    return static_cast<std::size_t>(entity) < _indicesByEntity.size() && _indicesByEntity[entity] != 0;
}

void Filter::AddEntity(int entity) {
    if (_lockCount > 0) {
        _pending.push_back({entity, true});
        return;
    }
    Append(entity);
}

void Filter::RemoveEntity(int entity) {
    if (_lockCount > 0) {
        _pending.push_back({entity, false});
        return;
    }
    Erase(entity);
}

void Filter::Append(int entity) {
    assert(!Contains(entity));
    _entities.push_back(entity);
    detail::EnsureIndex(_indicesByEntity, entity);
    _indicesByEntity[entity] = static_cast<int>(_entities.size());
}

void Filter::Erase(int entity) {
    assert(Contains(entity));
    // Erasing 7 from {4, 7, 9} finds index 1, moves 9 there and leaves {4, 9}. The entity's own
    // index is cleared last, so it still ends at 0 when the entity is itself the last one.
    const int index = _indicesByEntity[entity] - 1;
    const int last = _entities.back();
    _entities[index] = last;
    _indicesByEntity[last] = index + 1;
    _entities.pop_back();
    _indicesByEntity[entity] = 0;
}

void Filter::ApplyPending() {
    // Replayed in queue order: a component removed and added again in one loop queues an erase and
    // then an append, and swapping them would trip the asserts.
    for (const PendingChange& change : _pending) {
        if (change.Added) {
            Append(change.Entity);
        } else {
            Erase(change.Entity);
        }
    }
    _pending.clear();
}

} // namespace ecs
