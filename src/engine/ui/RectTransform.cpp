/*
 * Computes widget rectangles on demand from anchors, size, pivot and the parent chain, with no
 * cached results. Resolve finds the outermost canvas, ResolveBelow climbs to it recursively, and
 * on the way back LayoutChild turns each parent's rectangle and matrix into the child's. The
 * corner, bounding box and screen queries build on that result, and SetCanvasPosition runs the
 * same placement backwards.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

constexpr float SINGULAR_DETERMINANT = 1e-8f;

// The fourth component of 1 lets the matrix's translation take effect; the resulting depth is
// dropped.
glm::vec2 ToCanvas(const glm::mat4& matrix, const glm::vec2& point) {
    return glm::vec2(matrix * glm::vec4(point, 0.0f, 1.0f));
}

void ResolveBelow(const Transform& transform, const Transform* rootCanvas, UiRect& rect,
                  glm::mat4& toCanvas) {
    // The recursion ends at the canvas, whose own rectangle is the starting space, hence the
    // identity matrix. With a null canvas it ends at the topmost object, laid out in a zero-size
    // parent.
    if (&transform == rootCanvas) {
        rect = transform.GetGameObject().GetComponent<Canvas>()->Rect();
        toCanvas = glm::mat4(1.0f);
        return;
    }
    UiRect parentRect{};
    glm::mat4 parentToCanvas(1.0f);
    if (const Transform* parent = transform.GetParent()) {
        ResolveBelow(*parent, rootCanvas, parentRect, parentToCanvas);
    }
    RectTransform::LayoutChild(transform.GetGameObject(), parentRect, parentToCanvas, rect, toCanvas);
}

} // namespace

UiRect RectTransform::Rect() const {
    UiRect rect{};
    glm::mat4 toCanvas(1.0f);
    Resolve(GetGameObject(), rect, toCanvas);
    return rect;
}

std::array<glm::vec2, 4> RectTransform::GetWorldCorners() const {
    UiRect rect{};
    glm::mat4 toCanvas(1.0f);
    Resolve(GetGameObject(), rect, toCanvas);
    return {ToCanvas(toCanvas, rect.Min()), ToCanvas(toCanvas, {rect.X, rect.Y + rect.Height}),
            ToCanvas(toCanvas, rect.Max()), ToCanvas(toCanvas, {rect.X + rect.Width, rect.Y})};
}

UiRect RectTransform::GetWorldRect() const {
    const std::array<glm::vec2, 4> corners = GetWorldCorners();
    // Starting from a real corner rather than zero keeps the origin out of the box. A 100 by 100
    // square turned by 45 degrees gives a box about 141 wide and high.
    glm::vec2 low = corners[0];
    glm::vec2 high = corners[0];
    for (const glm::vec2& corner : corners) {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

UiRect RectTransform::GetScreenRect() const {
    const Canvas* canvas = GetCanvas();
    const float scale = canvas == nullptr ? 1.0f : canvas->ScaleFactor();
    const UiRect world = GetWorldRect();
    return {world.X * scale, world.Y * scale, world.Width * scale, world.Height * scale};
}

// The pivot is the origin of the widget's own space, so its rotation, scale and size do not affect
// where it lands; only the parent's matrix has to be undone.
void RectTransform::SetCanvasPosition(const glm::vec2& canvasPoint) {
    UiRect parentRect{};
    glm::mat4 parentToCanvas(1.0f);
    if (const Transform* parent = GetTransform().GetParent()) {
        Resolve(parent->GetGameObject(), parentRect, parentToCanvas);
    }
    // Only the plane z = 0 of the parent matters: solve the 2x2 part for the point in parent space.
    const glm::mat2 linear{glm::vec2(parentToCanvas[0]), glm::vec2(parentToCanvas[1])};
    // A parent flattened to a line or point has no usable inverse, so the old position stays.
    if (std::abs(glm::determinant(linear)) < SINGULAR_DETERMINANT) {
        return;
    }
    const glm::vec2 inParent = glm::inverse(linear) * (canvasPoint - glm::vec2(parentToCanvas[3]));
    const glm::vec2 anchorLow = parentRect.Min() + parentRect.Size() * _anchorMin;
    const glm::vec2 anchorHigh = parentRect.Min() + parentRect.Size() * _anchorMax;
    // Reverses the pivot formula in ComputeLayout. If the anchors meet at (200, 100) and the point
    // is (250, 120) in parent space, the anchored position becomes (50, 20).
    _anchoredPosition = inParent - (anchorLow + (anchorHigh - anchorLow) * _pivot);
}

Canvas* RectTransform::GetCanvas() const {
    return Canvas::Of(GetGameObject());
}

void RectTransform::ComputeLayout(const UiRect& parentRect, UiRect& rect, glm::mat4& localToParent) const {
    // The parent rectangle is measured from the parent's pivot, so its minimum is often negative:
    // 400 wide with a pivot of 0.5 starts at -200, and that is where anchor 0 lies.
    const glm::vec2 anchorLow = parentRect.Min() + parentRect.Size() * _anchorMin;
    const glm::vec2 anchorHigh = parentRect.Min() + parentRect.Size() * _anchorMax;
    // Anchors 0 and 1 across a 400 wide parent with a size delta of -40 give a width of 360; equal
    // anchors leave the size delta alone as the size.
    const glm::vec2 size = anchorHigh - anchorLow + _sizeDelta;
    const glm::vec2 pivotInParent = anchorLow + (anchorHigh - anchorLow) * _pivot + _anchoredPosition;
    rect = {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};

    const Transform& transform = GetTransform();
    // Read right to left: scale, then rotate, then move. Both turn and scale therefore happen
    // about the pivot, and the anchored offset is not scaled by the widget itself.
    localToParent = glm::translate(glm::mat4(1.0f), glm::vec3(pivotInParent, 0.0f)) *
                    glm::mat4_cast(transform.GetLocalRotation()) *
                    glm::scale(glm::mat4(1.0f), transform.GetLocalScale());
}

void RectTransform::LayoutChild(const GameObject& object, const UiRect& parentRect,
                                const glm::mat4& parentToCanvas, UiRect& rect, glm::mat4& toCanvas) {
    const auto* layout = object.GetComponent<RectTransform>();
    if (layout == nullptr) {
        rect = parentRect;
        toCanvas = parentToCanvas;
        return;
    }
    glm::mat4 localToParent(1.0f);
    layout->ComputeLayout(parentRect, rect, localToParent);
    // The child's matrix goes on the right, so points reach the parent's space first and the
    // canvas after that.
    toCanvas = parentToCanvas * localToParent;
}

void RectTransform::Resolve(const GameObject& object, UiRect& rect, glm::mat4& toCanvas) {
    const Canvas* canvas = Canvas::Of(object);
    ResolveBelow(object.GetTransform(), canvas == nullptr ? nullptr : &canvas->GetTransform(), rect,
                 toCanvas);
}

} // namespace engine
