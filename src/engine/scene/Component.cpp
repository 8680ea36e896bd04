/*
 * Redirects references after a hierarchy is copied: pointers to template objects become pointers
 * to their copies, outside ones stay as they are, and null stays null.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"

namespace engine {

Transform& Component::GetTransform() const {
    return _gameObject->GetTransform();
}

GameObject* CloneMap::Map(GameObject* original) const {
    if (original == nullptr) {
        return nullptr;
    }
    const auto it = _objects.find(original);
    return it == _objects.end() ? original : it->second;
}

Transform* CloneMap::Map(Transform* original) const {
    if (original == nullptr) {
        return nullptr;
    }
    return &Map(&original->GetGameObject())->GetTransform();
}

Component* CloneMap::MapComponent(Component* original) const {
    if (original == nullptr) {
        return nullptr;
    }
    GameObject& owner = original->GetGameObject();
    const auto it = _objects.find(&owner);
    if (it == _objects.end()) {
        return original;
    }
    // The slot index on the original picks the counterpart, so a copy must hold its components in
    // the template's order.
    return &it->second->ComponentAt(owner.IndexOf(*original));
}

} // namespace engine
