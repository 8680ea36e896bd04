#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

namespace engine {

class ObjectContainer;
class Scene;

// A named scene object with a transform and components. Objects live in a scene or in a template
// (Prefab) and are owned by it; destroy them with engine::Destroy.
class GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int GetInstanceID() const { return _instanceId; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    // True once Destroy was called; the object goes at the end of the frame.
    bool IsDestroyed() const { return _destroyPending; }

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    // The scene the object lives in, or null for a template's object.
    Scene* GetScene() const;
    ObjectContainer& Container() const { return *_container; }

    // A child object in the same scene or template.
    GameObject& CreateChild(std::string name);

    template <class T, class... Args> T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Cloner cloner = nullptr;
        if constexpr (std::is_copy_constructible_v<T>) {
            cloner = [](const Component& c) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(c));
            };
        }
        Attach(std::move(component), cloner, typeid(T).name());
        return ref;
    }

    template <class T> T* GetComponent() const {
        for (const auto& slot : _components) {
            if (auto* found = dynamic_cast<T*>(slot.component.get())) {
                return found;
            }
        }
        return nullptr;
    }

    template <class T> T& RequireComponent() const {
        if (T* found = GetComponent<T>()) {
            return *found;
        }
        throw std::logic_error("object '" + _name + "' has no " + typeid(T).name());
    }

    // This object's component or the first one found depth-first among its children.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) {
            return nullptr;
        }
        if (T* found = GetComponent<T>()) {
            return found;
        }
        for (const Transform* child : _transform.Children()) {
            if (T* found = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

    template <class T>
    void GetComponentsInChildren(std::vector<T*>& result, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) {
            return;
        }
        for (const auto& slot : _components) {
            if (auto* found = dynamic_cast<T*>(slot.component.get())) {
                result.push_back(found);
            }
        }
        for (const Transform* child : _transform.Children()) {
            child->GetGameObject().GetComponentsInChildren<T>(result, includeInactive);
        }
    }

    // A value that changes whenever this object or one below it gains a component or a child, loses a
    // child or is switched on or off: what caches built from the hierarchy compare.
    uint64_t HierarchyStamp() const { return _hierarchyStamp; }

    int ComponentCount() const { return static_cast<int>(_components.size()); }
    Component& ComponentAt(int index) const { return *_components[static_cast<size_t>(index)].component; }
    int IndexOf(const Component& component) const;

    // The first active object of this name in the loaded scenes, or null.
    static GameObject* Find(std::string_view name);
    // The live object with this instance id, or null once it is destroyed.
    static GameObject* FindByInstanceId(int instanceId);

private:
    friend class ObjectContainer;
    friend class Transform;
    friend class Scene;
    friend class Behaviour;
    friend GameObject& Instantiate(const GameObject&, const glm::vec3&, const glm::quat&, Transform*);
    friend void Destroy(GameObject&);
    friend void DestroyImmediate(GameObject&);

    using Cloner = std::unique_ptr<Component> (*)(const Component&);
    struct Slot {
        std::unique_ptr<Component> component;
        Cloner cloner;
        const char* typeName;
        Behaviour* behaviour;
    };

    GameObject(ObjectContainer& container, std::string name);
    void Attach(std::unique_ptr<Component> component, Cloner cloner, const char* typeName);
    // Brings every hook of this object and its children up to date with its activity.
    void RefreshHooks();
    void RefreshComponentHooks(Slot& slot);
    // The component's enabled state, kept in step with its container's list of behaviours to update.
    void SetEnabledState(Slot& slot, bool enabled);
    // Gives this object and every one above it a new hierarchy stamp.
    void TouchHierarchy();
    void OnHierarchyChanged();
    void RecomputeActiveInHierarchy();
    // OnDisable for the whole tree, then OnDestroy for the whole tree.
    void RunDestroyHooksTree();
    void MarkDestroyPending();
    int RootSiblingIndex() const;
    void SetRootSiblingIndex(int index);

    ObjectContainer* _container;
    // Its place among the objects of its container, in the order they were made (or moved in).
    uint64_t _order = 0;
    uint64_t _hierarchyStamp = 0;
    std::string _name;
    std::string _tag = "Untagged";
    int _instanceId;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyPending = false;
    // Its destroy hooks have run; the container frees it at its next sweep.
    bool _dead = false;
    Transform _transform;
    std::vector<Slot> _components;
};

} // namespace engine
