#pragma once

#include <cstddef>
#include <vector>

namespace engine::detail {

// A component's place in its registry. Copies start unregistered: an instantiated copy registers
// itself when it is enabled.
class RegistrySlot {
public:
    RegistrySlot() = default;
    RegistrySlot(const RegistrySlot&) noexcept {}
    RegistrySlot& operator=(const RegistrySlot&) noexcept { return *this; }

    bool IsRegistered() const { return _index >= 0; }

private:
    template <class T> friend class ComponentRegistry;
    int _index = -1;
};

// The enabled components of one kind. Removal swaps the last entry into the gap, so order is not kept.
template <class T> class ComponentRegistry {
public:
    void Add(T& item, RegistrySlot& slot) {
        if (slot.IsRegistered()) {
            return;
        }
        slot._index = static_cast<int>(_items.size());
        _items.push_back(&item);
        _slots.push_back(&slot);
    }

    void Remove(RegistrySlot& slot) {
        if (!slot.IsRegistered()) {
            return;
        }
        const auto index = static_cast<std::size_t>(slot._index);
        _items[index] = _items.back();
        _slots[index] = _slots.back();
        _slots[index]->_index = static_cast<int>(index);
        _items.pop_back();
        _slots.pop_back();
        slot._index = -1;
    }

    const std::vector<T*>& Items() const { return _items; }

private:
    std::vector<T*> _items;
    std::vector<RegistrySlot*> _slots;
};

} // namespace engine::detail
