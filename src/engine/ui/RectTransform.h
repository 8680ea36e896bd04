#pragma once

#include <array>

#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;
class GameObject;

// The layout rectangle of a widget, in canvas units, placed in its parent's rectangle by anchors.
// Anchors are fractions of the parent rectangle; the rectangle spans the anchors plus SizeDelta, and its
// pivot sits AnchoredPosition away from the anchors' point at the pivot fraction. Rotation and scale
// come from the object's Transform (local rotation and scale, seen from the front); its local position
// is not used. An object without a RectTransform inside a canvas takes its parent's rectangle.
class RectTransform : public Component {
public:
    const glm::vec2& AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(const glm::vec2& anchor) { _anchorMin = anchor; }
    const glm::vec2& AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(const glm::vec2& anchor) { _anchorMax = anchor; }
    const glm::vec2& AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(const glm::vec2& position) { _anchoredPosition = position; }
    const glm::vec2& SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(const glm::vec2& size) { _sizeDelta = size; }
    const glm::vec2& Pivot() const { return _pivot; }
    void SetPivot(const glm::vec2& pivot) { _pivot = pivot; }

    // The rectangle in its own space, the pivot at the origin.
    UiRect Rect() const;
    // Canvas units, origin at the canvas's bottom left: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec2, 4> GetWorldCorners() const;
    // The bounding box of the world corners, in canvas units.
    UiRect GetWorldRect() const;
    // The same in screen pixels, origin at the bottom left.
    UiRect GetScreenRect() const;
    // Changes AnchoredPosition so that the pivot lands on this canvas point; no change when the
    // parent is turned edge-on.
    void SetCanvasPosition(const glm::vec2& canvasPoint);
    // The outermost canvas above (or on) this object, or null.
    Canvas* GetCanvas() const;

    // This object's rectangle and the matrix from its space to its parent's, inside `parentRect`.
    void ComputeLayout(const UiRect& parentRect, UiRect& rect, glm::mat4& localToParent) const;
    // The rectangle and local-to-canvas matrix of `object` inside its parent's; objects without a
    // RectTransform take their parent's.
    static void LayoutChild(const GameObject& object, const UiRect& parentRect,
                            const glm::mat4& parentToCanvas, UiRect& rect, glm::mat4& toCanvas);
    // Resolves `object` from the outermost canvas down; outside any canvas, in a zero-size parent.
    static void Resolve(const GameObject& object, UiRect& rect, glm::mat4& toCanvas);

private:
    glm::vec2 _anchorMin{0.5f};
    glm::vec2 _anchorMax{0.5f};
    glm::vec2 _anchoredPosition{0.0f};
    glm::vec2 _sizeDelta{100.0f};
    glm::vec2 _pivot{0.5f};
};

} // namespace engine
