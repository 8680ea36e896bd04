#pragma once

#include <cstddef>
#include <string>
#include <typeinfo>
#include <vector>

namespace ecs {
class Filter;
class World;
} // namespace ecs

namespace ecs::detail {

class WorldValidator;

// The type-independent half of a pool: which entity holds which record slot, and the filters that must
// hear about a component coming or going. Record slots never move, so references stay valid.
class PoolBase {
public:
    PoolBase(World& world, int typeIndex, const std::type_info& type);
    virtual ~PoolBase() = default;
    PoolBase(const PoolBase&) = delete;
    PoolBase& operator=(const PoolBase&) = delete;

    bool Has(int entity) const {
        return static_cast<std::size_t>(entity) < _slotsByEntity.size() &&
               _slotsByEntity[static_cast<std::size_t>(entity)] != 0;
    }
    int Count() const { return _count; }
    World& GetWorld() const { return *_world; }

    int GetTypeIndex() const { return _typeIndex; }
    // The component's type, readable, for error messages.
    std::string GetTypeName() const;
    // Takes the component off without deleting the entity when it was its last one.
    bool Remove(int entity);
    void AddIncludeFilter(Filter& filter);
    void AddExcludeFilter(Filter& filter);
    int GetSlot(int entity) const { return _slotsByEntity[static_cast<std::size_t>(entity)] - 1; }

protected:
    int NextSlot() const {
        return _freeSlots.empty() ? static_cast<int>(_slotOwners.size()) : _freeSlots.back();
    }
    // Gives `slot` (from NextSlot) to the entity; throws std::logic_error if it is dead or already has one.
    void Attach(int entity, int slot);
    void DelEntityIfEmpty(int entity);
    [[noreturn]] void ThrowMissing(int entity) const;

private:
    friend class WorldValidator;

    virtual void ResetRecord(int slot) = 0;
    [[noreturn]] void ThrowNotAlive(int entity) const;
    [[noreturn]] void ThrowAlreadyHas(int entity) const;
    void TakeSlot(int entity, int slot);
    void ReleaseSlot(int entity, int slot);

    World* _world;
    int _typeIndex;
    const std::type_info* _type;
    std::vector<int> _slotsByEntity; // entity -> slot + 1, 0 when absent
    std::vector<int> _slotOwners;    // slot -> entity, -1 when free
    std::vector<int> _freeSlots;
    std::vector<Filter*> _includeFilters;
    std::vector<Filter*> _excludeFilters;
    int _count = 0;
};

} // namespace ecs::detail
