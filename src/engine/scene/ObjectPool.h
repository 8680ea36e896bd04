#pragma once

#include <algorithm>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

// Copies of a template component kept under one parent: spawned objects are active, free ones hidden.
// When every copy is in use the pool makes another instead of refusing.
template <class T> class ObjectPool {
public:
    ObjectPool(const T& original, int initialSize, Transform& parent)
        : _original(&original), _parent(&parent) {
        for (int i = 0; i < initialSize; ++i) {
            T& item = Create();
            item.GetGameObject().SetActive(false);
            _free.push_back(&item);
        }
    }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    T& Spawn() {
        T* item = nullptr;
        if (_free.empty()) {
            item = &Create();
        } else {
            item = _free.back();
            _free.pop_back();
        }
        item->GetGameObject().SetActive(true);
        return *item;
    }

    T& Spawn(const glm::vec3& position) {
        T& item = Spawn();
        item.GetTransform().SetPosition(position);
        return item;
    }

    void Despawn(T& item) {
        if (std::find(_free.begin(), _free.end(), &item) != _free.end()) {
            return;
        }
        item.GetGameObject().SetActive(false);
        _free.push_back(&item);
    }

    int CountAll() const { return static_cast<int>(_all.size()); }
    int CountInactive() const { return static_cast<int>(_free.size()); }

private:
    T& Create() {
        T& item = Instantiate(*_original, _parent->GetPosition(), _parent->GetRotation(), _parent);
        _all.push_back(&item);
        return item;
    }

    const T* _original;
    Transform* _parent;
    std::vector<T*> _all;
    std::vector<T*> _free;
};

} // namespace engine
