#pragma once

#include <unordered_map>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Transform;
class CloneMap;

// Something attached to a scene object. Lifecycle hooks are called by the scene: Awake once when the
// object is first active in the hierarchy of a live scene, OnEnable / OnDisable each time it becomes
// active / inactive (and OnDisable before destruction), OnDestroy once at destruction if Awake ran.
class Component {
public:
    virtual ~Component() = default;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;

protected:
    Component() = default;
    Component(const Component&) = default;
    Component& operator=(const Component&) = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // After a copy by Instantiate: point references into the copied hierarchy at their copies.
    virtual void RemapReferences(const CloneMap& /*map*/) {}
    // Behaviours may be switched off on their own; other components follow their object only.
    virtual bool IsEnabledSelf() const { return true; }

private:
    friend class GameObject;
    friend class Scene;
    friend GameObject& Instantiate(const GameObject&, const glm::vec3&, const glm::quat&, Transform*);
    GameObject* _gameObject = nullptr;
    bool _awoken = false;
    bool _enabledState = false;
};

// Maps the objects of an instantiated template to their copies.
class CloneMap {
public:
    void Add(const GameObject& original, GameObject& copy) { _objects[&original] = &copy; }
    // The copy of an object of the template, or the object itself when it lies outside the template.
    GameObject* Map(GameObject* original) const;
    Transform* Map(Transform* original) const;
    // The component at the same place on the copied object, or the original outside the template.
    template <class T> T* Map(T* original) const { return static_cast<T*>(MapComponent(original)); }

private:
    Component* MapComponent(Component* original) const;
    std::unordered_map<const GameObject*, GameObject*> _objects;
};

} // namespace engine
