/*
 * Does the type-independent bookkeeping of a component pool: which slot holds an entity's record,
 * which slots are free and which filters depend on the component. Attach and Remove change the
 * slot tables and the world's per-entity component count, and move the entity in or out of the
 * filters around that change. The order matters because a filter's match depends on whether the
 * component is present at that moment.
 */
#include "ecs/detail/PoolBase.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <stdexcept>

#include "ecs/Filter.h"
#include "ecs/World.h"
#include "ecs/detail/SparseIndex.h"

namespace ecs::detail {

PoolBase::PoolBase(World& world, int typeIndex, const std::type_info& type)
    : _world(&world), _typeIndex(typeIndex), _type(&type) {}

std::string PoolBase::GetTypeName() const {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(_type->name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled != nullptr ? std::string(demangled.get()) : std::string(_type->name());
}

bool PoolBase::Remove(int entity) {
    if (!Has(entity)) {
        return false;
    }
    // Filters that include this type are tested while the component is still present; after
    // ReleaseSlot they would no longer match, and the entity would stay listed.
    for (Filter* filter : _includeFilters) {
        if (filter->Matches(entity)) {
            filter->RemoveEntity(entity);
        }
    }
    const int slot = GetSlot(entity);
    ResetRecord(slot);
    ReleaseSlot(entity, slot);
    for (Filter* filter : _excludeFilters) {
        if (filter->Matches(entity)) {
            filter->AddEntity(entity);
        }
    }
    return true;
}

void PoolBase::AddIncludeFilter(Filter& filter) {
    _includeFilters.push_back(&filter);
}

void PoolBase::AddExcludeFilter(Filter& filter) {
    _excludeFilters.push_back(&filter);
}

void PoolBase::Attach(int entity, int slot) {
    // Both checks come before any change, so a throw leaves filters and slot tables as they were.
    if (!_world->IsEntityAliveInternal(entity)) {
        ThrowNotAlive(entity);
    }
    if (Has(entity)) {
        ThrowAlreadyHas(entity);
    }
    // Leaving exclude filters is decided before the component is visible, joining include filters after.
    for (Filter* filter : _excludeFilters) {
        if (filter->Matches(entity)) {
            filter->RemoveEntity(entity);
        }
    }
    TakeSlot(entity, slot);
    for (Filter* filter : _includeFilters) {
        if (filter->Matches(entity)) {
            filter->AddEntity(entity);
        }
    }
}

void PoolBase::DelEntityIfEmpty(int entity) {
    if (_world->GetComponentsCount(entity) == 0) {
        _world->DelEntity(entity);
    }
}

void PoolBase::ThrowMissing(int entity) const {
    throw std::logic_error("Entity " + std::to_string(entity) + " has no " + GetTypeName() + " component");
}

void PoolBase::ThrowNotAlive(int entity) const {
    throw std::logic_error("Cannot add a " + GetTypeName() + " component to entity " +
                           std::to_string(entity) + ": the entity is not alive");
}

void PoolBase::ThrowAlreadyHas(int entity) const {
    throw std::logic_error("Entity " + std::to_string(entity) + " already has a " + GetTypeName() +
                           " component");
}

void PoolBase::TakeSlot(int entity, int slot) {
    // The slot must be the last free one or, when none is free, the current size of _slotOwners,
    // since push_back and pop_back act on exactly those.
    if (_freeSlots.empty()) {
        _slotOwners.push_back(entity);
        // Every slot fits in the free list, so releasing one never allocates mid-frame.
        _freeSlots.reserve(_slotOwners.capacity());
    } else {
        _freeSlots.pop_back();
        _slotOwners[slot] = entity;
    }
    EnsureIndex(_slotsByEntity, entity);
    // Stored plus one so that 0 can mean no component: slot 0 is kept as 1.
    _slotsByEntity[entity] = slot + 1;
    ++_count;
    ++_world->_entities[entity].ComponentsCount;
}

void PoolBase::ReleaseSlot(int entity, int slot) {
    _slotsByEntity[entity] = 0;
    _slotOwners[slot] = -1;
    // The list is used as a stack, so the slot released last is reused first.
    _freeSlots.push_back(slot);
    --_count;
    --_world->_entities[entity].ComponentsCount;
}

} // namespace ecs::detail
