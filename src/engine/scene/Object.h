#pragma once

#include "engine/scene/GameObject.h"

namespace engine {

// Deep-copies `original` and its children (components included) into the parent's scene, or into the
// active scene when there is no parent. References inside the copied hierarchy point at the copies.
GameObject& Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);
// Copies at the original's own local pose.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);

// The copy's component at the place of `component` in the template.
template <class T>
T& Instantiate(const T& component, const glm::vec3& position, const glm::quat& rotation,
               Transform* parent = nullptr) {
    const GameObject& original = component.GetGameObject();
    GameObject& copy = Instantiate(original, position, rotation, parent);
    return static_cast<T&>(copy.ComponentAt(original.IndexOf(component)));
}

// Marks the object and its children for destruction at the end of the frame.
void Destroy(GameObject& object);
// Destroys now; during a scene's update pass it falls back to the deferred form.
void DestroyImmediate(GameObject& object);

} // namespace engine
