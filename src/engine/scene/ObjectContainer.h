#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {

// Owns scene objects: the base of Scene and of Prefab. Hooks run only in a live container.
class ObjectContainer {
public:
    explicit ObjectContainer(std::string name);
    virtual ~ObjectContainer();
    ObjectContainer(const ObjectContainer&) = delete;
    ObjectContainer& operator=(const ObjectContainer&) = delete;

    const std::string& Name() const { return _name; }
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    const std::vector<GameObject*>& RootObjects() const { return _roots; }
    int ObjectCount() const { return static_cast<int>(_objects.size()); }

    // An object of this name at any depth, active or not, or null.
    GameObject* FindObject(std::string_view name) const;
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        for (GameObject* root : _roots) {
            if (T* found = root->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

    virtual bool IsLive() const { return false; }
    bool HooksSuspended() const { return _suspendHooks > 0 || !IsLive(); }

    // Destroys every object at once, running their destroy hooks.
    void DestroyAllObjects();
    // Destroys the objects whose Destroy was requested this frame.
    void FlushDestroys();

protected:
    friend class GameObject;
    friend class Transform;
    friend GameObject& Instantiate(const GameObject&, const glm::vec3&, const glm::quat&, Transform*);
    friend void Destroy(GameObject&);
    friend void DestroyImmediate(GameObject&);

    // The behaviours to update: every enabled one, kept in the order of their objects (as made) and of
    // their components. One enabled or disabled while the list is walked waits for the next walk.
    struct Updating {
        Behaviour* Item;
        uint64_t Order;
    };
    void AddUpdating(Behaviour& behaviour, size_t componentIndex);
    void RemoveUpdating(Behaviour& behaviour);
    // Sorts in what was added and drops what was removed since the last walk.
    void SettleUpdating();

    // Frees every object whose destroy hooks have run, in one pass over the container.
    void SweepDead();
    // Frees an object and its children without hooks.
    void RemoveObjectTree(GameObject& root);
    // Hands the ownership of an object and its children to another container.
    void MoveTree(GameObject& root, ObjectContainer& target);
    void CollectTree(GameObject& root, std::vector<GameObject*>& out) const;

    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<GameObject*> _roots;
    std::vector<int> _destroyQueue;
    int _suspendHooks = 0;
    int _iterating = 0;
    uint64_t _nextObjectOrder = 0;
    std::vector<Updating> _updating;
    // Entries before this one are in order; later ones were added since the list was last settled.
    size_t _updatingSorted = 0;
    size_t _updatingRemoved = 0;
    // Where a settle merges into, kept to spare an allocation per frame.
    std::vector<Updating> _updatingScratch;
};

// A template: an object hierarchy outside any scene that Instantiate copies. Its objects never run hooks.
class Prefab : public ObjectContainer {
public:
    explicit Prefab(std::string name);
    GameObject& Root() const { return *_roots.front(); }
};

} // namespace engine
