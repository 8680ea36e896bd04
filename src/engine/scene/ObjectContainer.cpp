/*
 * Owns the objects of a scene or prefab and controls when they are freed. The object list holds
 * the ownership, while the root list and the transform links are plain pointers into it.
 * Destruction has two stages: destroy hooks run over a tree first, then SweepDead unlinks and
 * frees whatever is flagged dead. Failed copies skip the first stage and are flagged directly.
 */
#include "engine/scene/ObjectContainer.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

namespace engine {

ObjectContainer::ObjectContainer(std::string name) : _name(std::move(name)) {}

ObjectContainer::~ObjectContainer() {
    // No hooks at this point: derived state is gone.
    _suspendHooks = 1;
    // The roots only point into the object list, so they go before their owners.
    _roots.clear();
    _objects.clear();
}

GameObject& ObjectContainer::CreateObject(std::string name, Transform* parent) {
    if (parent != nullptr && &parent->GetGameObject().Container() != this) {
        throw std::invalid_argument("CreateObject: the parent of '" + name + "' lies in another container");
    }
    _objects.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
    GameObject& object = *_objects.back();
    if (parent == nullptr) {
        _roots.push_back(&object);
    } else {
        object._transform._parent = parent;
        parent->_children.push_back(&object._transform);
        // A new child may sit under an inactive parent, so its effective state has to be worked
        // out once the link exists.
        object.RecomputeActiveInHierarchy();
    }
    return object;
}

// Scans in list order and returns the first match, so with duplicate names the object that joined
// the container earliest wins.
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
        // Iterates over a copy because a hook that creates a root would otherwise grow the vector
        // under the loop.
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
        GameObject* object = GameObject::FindByInstanceId(_destroyQueue[i]);
        // The id may name an object already freed, one now owned by another container, or one
        // whose hooks have already run; all three are skipped.
        if (object != nullptr && &object->Container() == this && !object->_dead) {
            object->RunDestroyHooksTree();
        }
    }
    _destroyQueue.clear();
    SweepDead();
}

// Links are cut first, then roots, then owners, because the earlier steps still read the dead
// objects. Only the top of a dead tree is detached: if A with child B dies under a living P, A
// leaves P's children, while the link between A and B disappears with both.
void ObjectContainer::SweepDead() {
    for (const auto& object : _objects) {
        Transform* parent = object->_transform._parent;
        if (object->_dead && parent != nullptr && !parent->GetGameObject()._dead) {
            object->_transform.DetachFromParent();
        }
    }
    std::erase_if(_roots, [](const GameObject* root) { return root->_dead; });
    std::erase_if(_objects, [](const std::unique_ptr<GameObject>& object) { return object->_dead; });
}

void ObjectContainer::CollectTree(GameObject& root, std::vector<GameObject*>& out) const {
    out.push_back(&root);
    for (Transform* child : root._transform._children) {
        CollectTree(child->GetGameObject(), out);
    }
}

// Sets the dead flag on the whole tree directly, so no destroy hook runs; Instantiate uses this to
// discard a partial copy.
void ObjectContainer::RemoveObjectTree(GameObject& root) {
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    for (GameObject* object : tree) {
        object->_dead = true;
    }
    SweepDead();
}

// Objects keep their addresses, so transform links and outside pointers stay valid. The root
// leaves this container's root list, but the target's root list is not touched here. The target
// must be a different container, since the loop appends to its object list.
void ObjectContainer::MoveTree(GameObject& root, ObjectContainer& target) {
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    const std::unordered_set<GameObject*> moving(tree.begin(), tree.end());
    _roots.erase(std::remove(_roots.begin(), _roots.end(), &root), _roots.end());
    for (auto& owned : _objects) {
        if (moving.count(owned.get()) > 0) {
            owned->_container = &target;
            target._objects.push_back(std::move(owned));
        }
    }
    // Moving the owners out left null entries, which can only be erased once the loop is over.
    std::erase_if(_objects, [](const std::unique_ptr<GameObject>& o) { return o == nullptr; });
}

// The base takes a copy of the name so that it can still be moved into the root object, which
// Root() expects to exist.
Prefab::Prefab(std::string name) : ObjectContainer(name) {
    CreateObject(std::move(name));
}

} // namespace engine
