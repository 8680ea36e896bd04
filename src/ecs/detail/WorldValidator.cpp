/*
 * Compares the overlapping records a world keeps about itself: entity data against the free list,
 * pool slots against the per-entity index, component counts against the pools, and filter lists
 * against their match rule. Check runs these passes in a fixed order, and the first mismatch
 * leaves through Fail as an exception. The passes only read, so a failed check leaves the world as
 * it was.
 */
#include "ecs/detail/WorldValidator.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <vector>

#include "ecs/World.h"

namespace ecs::detail {

void WorldValidator::Check() const {
    if (!_world.IsAlive()) {
        return;
    }
    CheckEntities();
    for (const PoolBase* pool : _world._pools) {
        CheckPool(*pool);
    }
    // Has to follow the pool checks: it uses slot owners directly as indices, and by then
    // CheckPool has confirmed that each owner is alive.
    CheckComponentCounts();
    for (const auto& filter : _world._filters) {
        CheckFilter(*filter);
    }
}

void WorldValidator::CheckEntities() const {
    const auto& entities = _world._entities;
    // A Gen above zero marks a living entity; zero or less marks a deleted one.
    const auto alive =
        std::count_if(entities.begin(), entities.end(), [](const auto& data) { return data.Gen > 0; });
    if (alive != _world._aliveCount) {
        Fail("the alive entity count is " + std::to_string(_world._aliveCount) + " but " +
             std::to_string(alive) + " entities are alive");
    }
    // The matching size, together with the loop below refusing living and repeated entries, proves
    // the list complete. With 5 entities of which 3 are alive, it must hold 2 different deleted
    // ones.
    if (_world._freeEntities.size() != entities.size() - static_cast<std::size_t>(alive)) {
        Fail("the free entity list does not hold exactly the deleted entities");
    }
    std::vector<bool> listed(entities.size(), false);
    for (const int entity : _world._freeEntities) {
        if (entities[entity].Gen > 0 || listed[entity]) {
            Fail("entity " + std::to_string(entity) + " is free twice or free while alive");
        }
        listed[entity] = true;
    }
}

void WorldValidator::CheckPool(const PoolBase& pool) const {
    const std::string where = "pool " + pool.GetTypeName() + ": ";
    int used = 0;
    for (int slot = 0; slot < static_cast<int>(pool._slotOwners.size()); ++slot) {
        const int owner = pool._slotOwners[slot];
        // A negative owner marks a slot without a record.
        if (owner < 0) {
            continue;
        }
        ++used;
        if (!_world.IsEntityAliveInternal(owner) || !pool.Has(owner) || pool.GetSlot(owner) != slot) {
            Fail(where + "slot " + std::to_string(slot) + " belongs to entity " + std::to_string(owner) +
                 " which is dead or does not point back to it");
        }
    }
    // Used and free slots must add up to the whole table: 8 slots with 5 owned leave exactly 3
    // free.
    if (used != pool.Count() ||
        pool._freeSlots.size() + static_cast<std::size_t>(used) != pool._slotOwners.size()) {
        Fail(where + "the record count disagrees with the slots in use");
    }
    // Zero in the entity index means no record. The loop has already matched each owned slot to
    // its own entity, so equal counts rule out leftover entries.
    const auto indexed = std::count_if(pool._slotsByEntity.begin(), pool._slotsByEntity.end(),
                                       [](int slot) { return slot != 0; });
    if (indexed != used) {
        Fail(where + "the entity index holds entities without a record");
    }
}

void WorldValidator::CheckComponentCounts() const {
    std::vector<int> held(_world._entities.size(), 0);
    for (const PoolBase* pool : _world._pools) {
        for (const int owner : pool->_slotOwners) {
            if (owner >= 0) {
                ++held[owner];
            }
        }
    }
    for (int entity = 0; entity < static_cast<int>(held.size()); ++entity) {
        if (held[entity] != _world._entities[entity].ComponentsCount) {
            Fail("entity " + std::to_string(entity) + " counts " +
                 std::to_string(_world._entities[entity].ComponentsCount) + " components but has " +
                 std::to_string(held[entity]));
        }
    }
}

void WorldValidator::CheckFilter(const Filter& filter) const {
    // The comparisons below need a settled filter, so an open lock or a queued change is reported
    // first.
    if (filter._lockCount != 0 || !filter._pending.empty()) {
        Fail("a filter is still being iterated");
    }
    // Stored positions are one higher than the real ones, which frees 0 to mean absent: the entity
    // at position 4 must store 5.
    for (int index = 0; index < filter.GetEntitiesCount(); ++index) {
        const int entity = filter._entities[index];
        if (!_world.IsEntityAliveInternal(entity) || !filter.Matches(entity) ||
            filter._indicesByEntity[entity] != index + 1) {
            Fail("a filter holds entity " + std::to_string(entity) +
                 " which is dead, does not match or is misindexed");
        }
    }
    const auto indexed = std::count_if(filter._indicesByEntity.begin(), filter._indicesByEntity.end(),
                                       [](int index) { return index != 0; });
    if (indexed != filter.GetEntitiesCount()) {
        Fail("a filter's entity index holds entities it does not list");
    }
    // The reverse direction, from pool to filter. It scans the owners in the first included pool,
    // so the include list must not be empty.
    for (const int owner : filter._include.front()->_slotOwners) {
        if (owner >= 0 && filter.Matches(owner) && !filter.Contains(owner)) {
            Fail("a filter misses matching entity " + std::to_string(owner));
        }
    }
}

void WorldValidator::Fail(const std::string& problem) {
    throw std::logic_error("World check failed: " + problem);
}

} // namespace ecs::detail
