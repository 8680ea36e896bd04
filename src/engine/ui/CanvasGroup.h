#pragma once

#include "engine/scene/Component.h"

namespace engine {

// Settings for a widget and everything below it, combined with the groups above: alpha multiplies,
// and a group that does not block raycasts or is not interactable switches that off for its subtree.
class CanvasGroup : public Component {
public:
    float Alpha() const { return _alpha; }
    // Clamped to [0, 1].
    void SetAlpha(float alpha);
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
    bool Interactable() const { return _interactable; }
    // Refreshes the look of the selectables below.
    void SetInteractable(bool interactable);

    // Whether every group on `object` and above lets its selectables be used.
    static bool AllowsInteraction(const GameObject& object);

private:
    float _alpha = 1.0f;
    bool _blocksRaycasts = true;
    bool _interactable = true;
};

} // namespace engine
