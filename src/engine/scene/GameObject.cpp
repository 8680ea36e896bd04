/*
 * Keeps a scene object's components in step with whether the object is active and its place in the
 * hierarchy. Changes to activity or parent first recompute the active flags down the tree, then
 * refresh the hooks, which compare those flags with what each component was last told and call
 * only the hooks that are due. Attaching a component goes through the same refresh. Destruction
 * marks the whole tree first, which shuts that refresh off, then runs the closing hooks itself. A
 * process-wide registry finds objects by id without owning them.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <unordered_map>

#include "engine/scene/ObjectContainer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

std::unordered_map<int, GameObject*>& Registry() {
    static std::unordered_map<int, GameObject*> registry;
    return registry;
}

// Increments before returning, so the first id is 1.
int NextInstanceId() {
    static int next = 0;
    return ++next;
}

uint64_t g_lastHierarchyStamp = 0;

} // namespace

GameObject::GameObject(ObjectContainer& container, std::string name)
    : _container(&container), _name(std::move(name)), _instanceId(NextInstanceId()), _transform(*this) {
    Registry()[_instanceId] = this;
}

GameObject::~GameObject() {
    Registry().erase(_instanceId);
}

// Null when the container is some other kind of ObjectContainer.
Scene* GameObject::GetScene() const {
    return dynamic_cast<Scene*>(_container);
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    TouchHierarchy();
    // The flags must be current before the hooks run, since RefreshComponentHooks decides from
    // _activeInHierarchy.
    RecomputeActiveInHierarchy();
    RefreshHooks();
}

GameObject& GameObject::CreateChild(std::string name) {
    return _container->CreateObject(std::move(name), &_transform);
}

int GameObject::IndexOf(const Component& component) const {
    for (size_t i = 0; i < _components.size(); ++i) {
        if (_components[i].component.get() == &component) {
            return static_cast<int>(i);
        }
    }
    throw std::invalid_argument("component is not on object '" + _name + "'");
}

GameObject* GameObject::Find(std::string_view name) {
    for (Scene* scene : SceneManager::LoadedScenes()) {
        if (GameObject* found = scene->FindObject(name); found != nullptr && found->ActiveInHierarchy()) {
            return found;
        }
    }
    return nullptr;
}

GameObject* GameObject::FindByInstanceId(int instanceId) {
    const auto it = Registry().find(instanceId);
    return it == Registry().end() ? nullptr : it->second;
}

// The lifecycle flags are reset because a copied component brings along its source's values, and a
// stale _awoken would suppress Awake here. The slot is stored before the refresh because
// SetEnabledState works out the component's index from the slot's position.
void GameObject::Attach(std::unique_ptr<Component> component, Cloner cloner, const char* typeName) {
    component->_gameObject = this;
    component->_awoken = false;
    component->_enabledState = false;
    auto* behaviour = dynamic_cast<Behaviour*>(component.get());
    if (behaviour != nullptr) {
        behaviour->_started = false;
    }
    _components.push_back({std::move(component), cloner, typeName, behaviour});
    TouchHierarchy();
    RefreshComponentHooks(_components.back());
}

void GameObject::RefreshHooks() {
    // Index loops: hooks may add components or children.
    for (size_t i = 0; i < _components.size(); ++i) {
        RefreshComponentHooks(_components[i]);
    }
    for (size_t i = 0; i < _transform._children.size(); ++i) {
        _transform._children[i]->_gameObject->RefreshHooks();
    }
}

// While hooks are suspended nothing is recorded, so a later refresh still finds them due. Each
// flag is set before its hook is called, so a nested refresh does not call it twice. A
// switched-off behaviour on an active object gets Awake but not OnEnable.
void GameObject::RefreshComponentHooks(Slot& slot) {
    if (_container->HooksSuspended() || _destroyPending) {
        return;
    }
    Component& c = *slot.component;
    if (_activeInHierarchy && !c._awoken) {
        c._awoken = true;
        c.Awake();
    }
    // Read after Awake, which may itself have changed the activity or the enabled switch.
    const bool shouldBeEnabled = _activeInHierarchy && c.IsEnabledSelf();
    if (shouldBeEnabled && !c._enabledState) {
        SetEnabledState(slot, true);
        c.OnEnable();
    } else if (!shouldBeEnabled && c._enabledState) {
        SetEnabledState(slot, false);
        c.OnDisable();
    }
}

void GameObject::SetEnabledState(Slot& slot, bool enabled) {
    slot.component->_enabledState = enabled;
    if (slot.behaviour == nullptr) {
        return;
    }
    if (enabled) {
        _container->AddUpdating(*slot.behaviour, static_cast<size_t>(&slot - _components.data()));
    } else {
        _container->RemoveUpdating(*slot.behaviour);
    }
}

// Gives this object and its ancestors one new stamp; siblings and descendants keep theirs. A
// change to a grandchild thus shows on the root.
void GameObject::TouchHierarchy() {
    const uint64_t stamp = ++g_lastHierarchyStamp;
    for (GameObject* object = this; object != nullptr;) {
        object->_hierarchyStamp = stamp;
        Transform* parent = object->_transform._parent;
        object = parent == nullptr ? nullptr : parent->_gameObject;
    }
}

void GameObject::OnHierarchyChanged() {
    Transform* parent = _transform.GetParent();
    if (parent != nullptr && parent->_gameObject->_container != _container) {
        _container->MoveTree(*this, *parent->_gameObject->_container);
    }
    auto& roots = _container->_roots;
    const auto rootIt = std::find(roots.begin(), roots.end(), this);
    if (parent == nullptr && rootIt == roots.end()) {
        roots.push_back(this);
    } else if (parent != nullptr && rootIt != roots.end()) {
        roots.erase(rootIt);
    }
    RecomputeActiveInHierarchy();
    RefreshHooks();
}

// Relies on the parent's flag being current, so each object is settled before its children. An
// object with _activeSelf true under an inactive parent ends up inactive.
void GameObject::RecomputeActiveInHierarchy() {
    const Transform* parent = _transform.GetParent();
    _activeInHierarchy = _activeSelf && (parent == nullptr || parent->_gameObject->_activeInHierarchy);
    for (Transform* child : _transform._children) {
        child->_gameObject->RecomputeActiveInHierarchy();
    }
}

// Every object is marked before any hook runs, so a hook that calls SetActive triggers no further
// hooks in the tree. All OnDisable calls come before the first OnDestroy. With hooks suspended,
// the tree is only marked.
void GameObject::RunDestroyHooksTree() {
    std::vector<GameObject*> tree;
    _container->CollectTree(*this, tree);
    const bool live = !_container->HooksSuspended();
    for (GameObject* object : tree) {
        object->_destroyPending = true;
        object->_dead = true;
    }
    if (!live) {
        return;
    }
    for (GameObject* object : tree) {
        for (size_t i = 0; i < object->_components.size(); ++i) {
            Component& c = *object->_components[i].component;
            if (c._enabledState) {
                object->SetEnabledState(object->_components[i], false);
                c.OnDisable();
            }
        }
    }
    for (GameObject* object : tree) {
        for (size_t i = 0; i < object->_components.size(); ++i) {
            Component& c = *object->_components[i].component;
            if (c._awoken) {
                c._awoken = false;
                c.OnDestroy();
            }
        }
    }
}

void GameObject::MarkDestroyPending() {
    _destroyPending = true;
    for (Transform* child : _transform._children) {
        child->_gameObject->MarkDestroyPending();
    }
}

int GameObject::RootSiblingIndex() const {
    const auto& roots = _container->_roots;
    return static_cast<int>(std::find(roots.begin(), roots.end(), this) - roots.begin());
}

// The object must be a root. The index is clamped after removal: moving A to 5 in A, B, C leaves
// two roots, clamps to 2 and gives B, C, A.
void GameObject::SetRootSiblingIndex(int index) {
    auto& roots = _container->_roots;
    roots.erase(std::find(roots.begin(), roots.end(), this));
    const auto clamped = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(roots.size())));
    roots.insert(roots.begin() + static_cast<std::ptrdiff_t>(clamped), this);
}

} // namespace engine
