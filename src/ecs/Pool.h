#pragma once

#include <cassert>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "ecs/detail/PoolBase.h"
#include "ecs/detail/Validation.h"

namespace ecs {

// The records of one component type, one per entity at most. Obtained from World::GetPool<T>().
// Has(entity), Count() and GetWorld() come from the base.
template <class T> class Pool final : public detail::PoolBase {
    static_assert(std::is_same_v<T, std::remove_cvref_t<T>>, "A component type is a plain, non-const type");
    static_assert(std::is_default_constructible_v<T> && std::is_move_assignable_v<T>,
                  "A component is a plain record: default-constructible and assignable");

public:
    Pool(World& world, int typeIndex) : PoolBase(world, typeIndex, typeid(T)) {}

    // A value-initialised record (T{}), valid until the component is deleted, whatever else is added.
    // Throws std::logic_error if the entity is not alive or already has this component.
    T& Add(int entity) {
        const int slot = NextSlot();
        if (slot == Capacity()) {
            _pages.push_back(std::make_unique<T[]>(PAGE_RECORDS));
        }
        Attach(entity, slot);
        return Record(slot);
    }

    // The entity must have the component; GAME_VALIDATE builds throw std::logic_error otherwise.
    T& Get(int entity) {
        CheckHas(entity);
        return Record(GetSlot(entity));
    }

    const T& Get(int entity) const {
        CheckHas(entity);
        return Record(GetSlot(entity));
    }

    // No-op when the entity has no such component; deleting its last component deletes the entity.
    void Del(int entity) {
        if (Remove(entity)) {
            DelEntityIfEmpty(entity);
        }
    }

private:
    // 256 records a page: a component held by one entity costs one small page, and pages are never
    // moved, which keeps references stable without copying records on growth.
    static constexpr int PAGE_SHIFT = 8;
    static constexpr int PAGE_RECORDS = 1 << PAGE_SHIFT;
    static constexpr unsigned RECORD_MASK = PAGE_RECORDS - 1;

    int Capacity() const { return static_cast<int>(_pages.size()) * PAGE_RECORDS; }
    // Unsigned arithmetic spares a sign extension per access in filter loops.
    T& Record(int slot) { return Page(slot)[static_cast<unsigned>(slot) & RECORD_MASK]; }
    const T& Record(int slot) const { return Page(slot)[static_cast<unsigned>(slot) & RECORD_MASK]; }
    T* Page(int slot) const { return _pages[static_cast<unsigned>(slot) >> PAGE_SHIFT].get(); }

    void CheckHas(int entity) const {
        if constexpr (detail::VALIDATE) {
            if (!Has(entity)) {
                ThrowMissing(entity);
            }
        }
        assert(Has(entity));
    }

    // Resetting at deletion releases what the record holds at once and leaves free slots as T{} for Add.
    void ResetRecord(int slot) override { Record(slot) = T{}; }

    std::vector<std::unique_ptr<T[]>> _pages;
};

} // namespace ecs
