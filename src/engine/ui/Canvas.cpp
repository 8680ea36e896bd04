/*
 * Scales canvases to the screen and puts the root ones in drawing order. Enabling or disabling a
 * canvas changes one shared list, which RootCanvases filters and sorts anew on each call. Rect
 * builds on ScaleFactor, and that on the effective reference resolution; none of them is cached,
 * so a resized or turned screen shows in the next call.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

// Deeper hierarchies compare by their first levels only.
constexpr size_t MAX_ORDER_DEPTH = 32;

std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// A scene missing from the loaded list gets the list's size as its index and so sorts after the
// loaded ones.
int SceneIndex(const GameObject& object) {
    const auto& scenes = SceneManager::LoadedScenes();
    const auto it = std::find(scenes.begin(), scenes.end(), object.GetScene());
    return static_cast<int>(it - scenes.begin());
}

// Sibling indices from the root down to `transform`.
size_t HierarchyPath(const Transform& transform, std::array<int, MAX_ORDER_DEPTH>& path) {
    std::array<int, MAX_ORDER_DEPTH> reversed{};
    size_t depth = 0;
    for (const Transform* t = &transform; t != nullptr; t = t->GetParent()) {
        if (depth < MAX_ORDER_DEPTH) {
            reversed[depth] = t->GetSiblingIndex();
        }
        ++depth;
    }
    depth = std::min(depth, MAX_ORDER_DEPTH);
    for (size_t i = 0; i < depth; ++i) {
        path[i] = reversed[depth - 1 - i];
    }
    return depth;
}

bool DrawsBefore(const Canvas* a, const Canvas* b) {
    if (a->SortingOrder() != b->SortingOrder()) {
        return a->SortingOrder() < b->SortingOrder();
    }
    const int sceneA = SceneIndex(a->GetGameObject());
    const int sceneB = SceneIndex(b->GetGameObject());
    if (sceneA != sceneB) {
        return sceneA < sceneB;
    }
    std::array<int, MAX_ORDER_DEPTH> pathA{};
    std::array<int, MAX_ORDER_DEPTH> pathB{};
    const size_t depthA = HierarchyPath(a->GetTransform(), pathA);
    const size_t depthB = HierarchyPath(b->GetTransform(), pathB);
    // The first level that differs decides, so a canvas at path [0, 5] comes before one at [1].
    return std::lexicographical_compare(pathA.begin(), pathA.begin() + static_cast<std::ptrdiff_t>(depthA),
                                        pathB.begin(), pathB.begin() + static_cast<std::ptrdiff_t>(depthB));
}

} // namespace

void Canvas::SetReferenceResolution(const glm::vec2& resolution) {
    // Written as a negated test so that NaN, which fails both comparisons, is refused as well.
    if (!(resolution.x > 0.0f && resolution.y > 0.0f)) {
        throw std::invalid_argument("Canvas reference resolution must be positive");
    }
    _referenceResolution = resolution;
}

void Canvas::SetMatchWidthOrHeight(float match) {
    if (!(match >= 0.0f && match <= 1.0f)) {
        throw std::out_of_range("matchWidthOrHeight must lie in [0, 1]");
    }
    _match = match;
}

bool Canvas::IsLandscape() {
    return Screen::Width() > Screen::Height();
}

glm::vec2 Canvas::EffectiveReferenceResolution() const {
    // A square reference counts as upright. The turn works both ways: 1080 x 1920 turns on a
    // landscape screen, 1920 x 1080 on one that is not.
    const bool upright = _referenceResolution.y >= _referenceResolution.x;
    if (_turnsWithScreen && IsLandscape() == upright) {
        return {_referenceResolution.y, _referenceResolution.x};
    }
    return _referenceResolution;
}

float Canvas::ScaleFactor() const {
    const glm::vec2 reference = EffectiveReferenceResolution();
    if (_matchMode == ScreenMatchMode::Expand) {
        return std::min(static_cast<float>(Screen::Width()) / reference.x,
                        static_cast<float>(Screen::Height()) / reference.y);
    }
    // Blending logarithms gives the weighted geometric mean: ratios 2 and 0.5 at match 0.5 become
    // 1 and -1, blend to 0 and yield a factor of 1, where averaging the ratios themselves would
    // give 1.25.
    const float logWidth = std::log2(static_cast<float>(Screen::Width()) / reference.x);
    const float logHeight = std::log2(static_cast<float>(Screen::Height()) / reference.y);
    return std::exp2(logWidth + (logHeight - logWidth) * _match);
}

UiRect Canvas::Rect() const {
    const float scale = ScaleFactor();
    return {0.0f, 0.0f, static_cast<float>(Screen::Width()) / scale,
            static_cast<float>(Screen::Height()) / scale};
}

bool Canvas::IsRootCanvas() const {
    // Starts at the parent, since the canvas would otherwise find itself.
    for (const Transform* t = GetTransform().GetParent(); t != nullptr; t = t->GetParent()) {
        if (t->GetGameObject().GetComponent<Canvas>() != nullptr) {
            return false;
        }
    }
    return true;
}

Canvas* Canvas::Of(const GameObject& object) {
    // Overwritten at each canvas met on the way up, so the highest one remains.
    Canvas* outermost = nullptr;
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->GetParent()) {
        if (Canvas* canvas = t->GetGameObject().GetComponent<Canvas>()) {
            outermost = canvas;
        }
    }
    return outermost;
}

const std::vector<Canvas*>& Canvas::RootCanvases() {
    // Static storage keeps its capacity between calls; a reference kept from an earlier call shows
    // the newest result.
    static std::vector<Canvas*> roots;
    roots.clear();
    for (Canvas* canvas : Enabled()) {
        if (canvas->IsRootCanvas()) {
            roots.push_back(canvas);
        }
    }
    // Distinct canvases never tie, and a plain sort of a few entries does not allocate.
    std::sort(roots.begin(), roots.end(), DrawsBefore);
    return roots;
}

void Canvas::OnEnable() {
    Enabled().push_back(this);
}

void Canvas::OnDisable() {
    std::erase(Enabled(), this);
}

} // namespace engine
