#pragma once

#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

// Copies of a template component kept under one parent: spawned objects are active, free ones hidden.
// When every copy is in use the pool makes another instead of refusing. Spawn and Despawn take constant
// time and allocate nothing once the pool has grown to its largest size.
template <class T> class ObjectPool {
public:
    ObjectPool(const T& original, int initialSize, Transform& parent)
        : _original(&original), _parent(&parent) {
        for (int i = 0; i < initialSize; ++i) {
            const int slot = Create();
            Slot& created = _slots[static_cast<size_t>(slot)];
            created.Item->GetGameObject().SetActive(false);
            created.Free = true;
            _free.push_back(slot);
        }
    }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // The most recently returned copy, or a new one.
    T& Spawn() {
        int slot = 0;
        if (_free.empty()) {
            slot = Create();
        } else {
            slot = _free.back();
            _free.pop_back();
        }
        Slot& taken = _slots[static_cast<size_t>(slot)];
        taken.Free = false;
        taken.Item->GetGameObject().SetActive(true);
        return *taken.Item;
    }

    T& Spawn(const glm::vec3& position) {
        T& item = Spawn();
        item.GetTransform().SetPosition(position);
        return item;
    }

    // Returning a copy twice does nothing; an object the pool did not make throws std::invalid_argument.
    void Despawn(T& item) {
        const auto found = _slotOf.find(&item);
        if (found == _slotOf.end()) {
            throw std::invalid_argument("ObjectPool::Despawn: the object was not made by this pool");
        }
        Slot& returned = _slots[static_cast<size_t>(found->second)];
        if (returned.Free) {
            return;
        }
        returned.Free = true;
        item.GetGameObject().SetActive(false);
        _free.push_back(found->second);
    }

    int CountAll() const { return static_cast<int>(_slots.size()); }
    int CountInactive() const { return static_cast<int>(_free.size()); }

private:
    struct Slot {
        T* Item = nullptr;
        bool Free = false;
    };

    // A new copy, in use, at the parent's pose.
    int Create() {
        T& item = Instantiate(*_original, _parent->GetPosition(), _parent->GetRotation(), _parent);
        const int slot = static_cast<int>(_slots.size());
        _slots.push_back({&item, false});
        _slotOf.emplace(&item, slot);
        // Every copy fits in the free list, so returning one never allocates.
        _free.reserve(_slots.size());
        return slot;
    }

    const T* _original;
    Transform* _parent;
    std::vector<Slot> _slots;
    std::unordered_map<const T*, int> _slotOf;
    std::vector<int> _free;
};

} // namespace engine
