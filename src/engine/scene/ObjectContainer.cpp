/*
 * Keeps the objects of a scene or template in _objects, which owns them, while _roots and
 * _updating hold bare pointers to them and their behaviours. Destruction has two steps: objects
 * are first marked dead, then SweepDead unlinks and frees them together. The update list is edited
 * lazily: additions go to its end and removals leave a null, until SettleUpdating restores a
 * dense, ordered list before the next walk.
 */
#include "engine/scene/ObjectContainer.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <unordered_set>

namespace engine {
namespace {

// A behaviour's place in the update order: its object's order above, its component index in these bits.
constexpr int COMPONENT_BITS = 16;
// Marks a behaviour on its way from one container's update list to another's.
constexpr int MOVING = -2;

} // namespace

ObjectContainer::ObjectContainer(std::string name) : _name(std::move(name)) {}

ObjectContainer::~ObjectContainer() {
    // No hooks at this point: derived state is gone.
    _suspendHooks = 1;
    _roots.clear();
    _objects.clear();
}

// The parent check comes before any change, so a throw leaves the container as it was.
GameObject& ObjectContainer::CreateObject(std::string name, Transform* parent) {
    if (parent != nullptr && &parent->GetGameObject().Container() != this) {
        throw std::invalid_argument("CreateObject: the parent of '" + name + "' lies in another container");
    }
    _objects.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
    GameObject& object = *_objects.back();
    object._order = _nextObjectOrder++;
    if (parent == nullptr) {
        _roots.push_back(&object);
    } else {
        object._transform._parent = parent;
        parent->_children.push_back(&object._transform);
        // A new object starts out as active in the hierarchy, which is wrong under a switched-off
        // parent.
        object.RecomputeActiveInHierarchy();
    }
    object.TouchHierarchy();
    return object;
}

GameObject* ObjectContainer::FindObject(std::string_view name) const {
    for (const auto& object : _objects) {
        if (object->Name() == name && !object->IsDestroyed()) {
            return object.get();
        }
    }
    return nullptr;
}

void ObjectContainer::DestroyAllObjects() {
    // Destroy hooks may create objects; those go in the next round.
    while (!_roots.empty()) {
        // Walks a copy, since hooks may add or remove roots.
        const std::vector<GameObject*> roots = _roots;
        for (GameObject* root : roots) {
            if (!root->_dead) {
                root->RunDestroyHooksTree();
            }
        }
        SweepDead();
    }
    _destroyQueue.clear();
}

void ObjectContainer::FlushDestroys() {
    if (_destroyQueue.empty()) {
        return;
    }
    // Destroy hooks may queue more destroys; take them in the same pass.
    for (size_t i = 0; i < _destroyQueue.size(); ++i) {
        // The queue holds ids, not pointers, so an object freed since then comes back as null. One
        // that moved to another container is passed over, as is a child already handled with its
        // queued parent.
        GameObject* object = GameObject::FindByInstanceId(_destroyQueue[i]);
        if (object != nullptr && &object->Container() == this && !object->_dead) {
            object->RunDestroyHooksTree();
        }
    }
    _destroyQueue.clear();
    SweepDead();
}

void ObjectContainer::AddUpdating(Behaviour& behaviour, size_t componentIndex) {
    if (behaviour._updateSlot.Index >= 0) {
        return;
    }
    // Object order 3 with component 2 gives 3 * 65536 + 2 = 196610. A component index must stay
    // below 65536 or it would run into the object's order.
    const uint64_t order = behaviour.GetGameObject()._order << COMPONENT_BITS | componentIndex;
    behaviour._updateSlot.Index = static_cast<int>(_updating.size());
    _updating.push_back({&behaviour, order});
}

void ObjectContainer::RemoveUpdating(Behaviour& behaviour) {
    const int index = behaviour._updateSlot.Index;
    if (index < 0) {
        return;
    }
    // Erasing here would shift the entries under a running walk and make the stored indices stale.
    // The entry keeps its Order, so the sorted part stays sorted.
    _updating[static_cast<size_t>(index)].Item = nullptr;
    behaviour._updateSlot.Index = -1;
    ++_updatingRemoved;
}

// Must not run during a walk, because entries change places. With sorted orders 1, 5, 9, where 5
// was removed, and 7, 3 added, the merge gives 1, 3, 5, 7, 9 and the erase leaves 1, 3, 7, 9.
void ObjectContainer::SettleUpdating() {
    if (_updatingSorted == _updating.size() && _updatingRemoved == 0) {
        return;
    }
    // Behaviours join in small numbers per frame: sort those, then merge them in, in one pass.
    const auto byOrder = [](const Updating& a, const Updating& b) { return a.Order < b.Order; };
    const auto added = _updating.begin() + static_cast<std::ptrdiff_t>(_updatingSorted);
    std::sort(added, _updating.end(), byOrder);
    _updatingScratch.clear();
    std::merge(_updating.begin(), added, added, _updating.end(), std::back_inserter(_updatingScratch), byOrder);
    std::erase_if(_updatingScratch, [](const Updating& entry) { return entry.Item == nullptr; });
    _updating.swap(_updatingScratch);
    for (size_t i = 0; i < _updating.size(); ++i) {
        // RemoveUpdating finds entries by this index. The nulls have to be gone by now, as Item is
        // dereferenced.
        _updating[i].Item->_updateSlot.Index = static_cast<int>(i);
    }
    _updatingSorted = _updating.size();
    _updatingRemoved = 0;
}

void ObjectContainer::SweepDead() {
    for (const auto& object : _objects) {
        if (object->_dead) {
            // An object freed without its destroy hooks (a failed copy) leaves no behaviour behind.
            for (GameObject::Slot& slot : object->_components) {
                if (slot.behaviour != nullptr) {
                    RemoveUpdating(*slot.behaviour);
                }
            }
        }
        // Only the top of a dead subtree is detached, so that a surviving parent keeps no pointer
        // to it. Links between two dead objects can stay, as both are freed below.
        Transform* parent = object->_transform._parent;
        if (object->_dead && parent != nullptr && !parent->GetGameObject()._dead) {
            object->_transform.DetachFromParent();
        }
    }
    // Roots go first: the test reads each object, which must still exist.
    std::erase_if(_roots, [](const GameObject* root) { return root->_dead; });
    std::erase_if(_objects, [](const std::unique_ptr<GameObject>& object) { return object->_dead; });
}

void ObjectContainer::CollectTree(GameObject& root, std::vector<GameObject*>& out) const {
    out.push_back(&root);
    for (Transform* child : root._transform._children) {
        CollectTree(child->GetGameObject(), out);
    }
}

void ObjectContainer::RemoveObjectTree(GameObject& root) {
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    for (GameObject* object : tree) {
        object->_dead = true;
    }
    SweepDead();
}

// The target must be another container, since its _objects grows while this one's is walked. The
// root leaves this container's root list, but its parent link and the target's root list are left
// to the caller.
void ObjectContainer::MoveTree(GameObject& root, ObjectContainer& target) {
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    const std::unordered_set<GameObject*> moving(tree.begin(), tree.end());
    _roots.erase(std::remove(_roots.begin(), _roots.end(), &root), _roots.end());
    for (auto& owned : _objects) {
        if (moving.count(owned.get()) > 0) {
            std::vector<GameObject::Slot>& slots = owned->_components;
            for (GameObject::Slot& slot : slots) {
                if (slot.behaviour != nullptr && slot.behaviour->_updateSlot.Index >= 0) {
                    RemoveUpdating(*slot.behaviour);
                    // Remembers that the behaviour was listed. It can't join the target's list
                    // yet, because its sort key needs the object's new order.
                    slot.behaviour->_updateSlot.Index = MOVING;
                }
            }
            owned->_container = &target;
            // Moved objects line up behind those the target already has and keep their order among
            // themselves.
            owned->_order = target._nextObjectOrder++;
            for (size_t i = 0; i < slots.size(); ++i) {
                if (slots[i].behaviour != nullptr && slots[i].behaviour->_updateSlot.Index == MOVING) {
                    slots[i].behaviour->_updateSlot.Index = -1;
                    target.AddUpdating(*slots[i].behaviour, i);
                }
            }
            target._objects.push_back(std::move(owned));
        }
    }
    // Moving the owners out left null entries behind.
    std::erase_if(_objects, [](const std::unique_ptr<GameObject>& o) { return o == nullptr; });
}

// The base takes a copy of the name because it is needed again for the root object, which Root()
// expects at the front of _roots.
Prefab::Prefab(std::string name) : ObjectContainer(name) {
    CreateObject(std::move(name));
}

} // namespace engine
