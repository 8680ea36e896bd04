#pragma once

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
};

// A template: an object hierarchy outside any scene that Instantiate copies. Its objects never run hooks.
class Prefab : public ObjectContainer {
public:
    explicit Prefab(std::string name);
    GameObject& Root() const { return *_roots.front(); }
};

} // namespace engine
