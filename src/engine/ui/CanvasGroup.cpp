/*
 * Applies group settings to a subtree: setting a new interactable flag refreshes the selectables
 * below, and AllowsInteraction answers by walking up through the ancestors.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
    // NaN fails the comparison and becomes 0.
    _alpha = alpha >= 0.0f ? std::min(alpha, 1.0f) : 0.0f;
}

void CanvasGroup::SetInteractable(bool interactable) {
    if (_interactable == interactable) {
        return;
    }
    // Stored before the refresh, so that selectables asking AllowsInteraction see the new value.
    _interactable = interactable;
    std::vector<Selectable*> below;
    GetGameObject().GetComponentsInChildren<Selectable>(below);
    for (Selectable* selectable : below) {
        selectable->RefreshState();
    }
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->GetParent()) {
        const auto* group = t->GetGameObject().GetComponent<CanvasGroup>();
        // One group that forbids interaction is enough; a group further down cannot allow it
        // again.
        if (group != nullptr && !group->Interactable()) {
            return false;
        }
    }
    return true;
}

} // namespace engine
