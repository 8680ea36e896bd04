/*
 * Stores both arrangements as lists and applies the matching one on enabling, then from Update
 * whenever the canvas orientation differs from the one last applied. The lists hold plain
 * pointers, so the listed widgets must outlive their use here.
 */
#include "engine/ui/OrientationLayout.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void OrientationLayout::Place(RectTransform& rect, Placement upright, Placement sideways) {
    _entries.push_back({&rect, upright, sideways});
    // Forgetting the applied state makes the next Update include the new entry.
    _applied.reset();
}

void OrientationLayout::ShowOnlyIn(GameObject& object, bool landscape) {
    _shown.push_back({&object, landscape});
    _applied.reset();
}

void OrientationLayout::OnEnable() {
    Apply(Canvas::IsLandscape());
}

void OrientationLayout::Update() {
    // An empty optional equals neither true nor false, so it always leads to Apply.
    if (const bool landscape = Canvas::IsLandscape(); _applied != landscape) {
        Apply(landscape);
    }
}

void OrientationLayout::Apply(bool landscape) {
    for (const Entry& entry : _entries) {
        const Placement& placement = landscape ? entry.Sideways : entry.Upright;
        entry.Rect->SetAnchoredPosition(placement.Position);
        entry.Rect->SetSizeDelta(placement.Size);
    }
    for (const Shown& shown : _shown) {
        shown.Object->SetActive(shown.Landscape == landscape);
    }
    _applied = landscape;
}

} // namespace engine
