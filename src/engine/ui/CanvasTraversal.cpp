/*
 * Builds the nodes that the traversal hands to its visitors. A root node takes the canvas
 * rectangle and keeps the identity matrix; a child starts as a copy of its parent and then gets
 * its own layout.
 */
#include "engine/ui/CanvasTraversal.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

WidgetNode CanvasTraversal::RootNode(Canvas& canvas) {
    WidgetNode node;
    node.Object = &canvas.GetGameObject();
    node.RootCanvas = &canvas;
    node.Rect = canvas.Rect();
    ApplyGroup(node);
    return node;
}

WidgetNode CanvasTraversal::ChildNode(const WidgetNode& parent, GameObject& child) {
    // The copy carries the root canvas, alpha and raycast flag down the tree.
    WidgetNode node = parent;
    node.Object = &child;
    RectTransform::LayoutChild(child, parent.Rect, parent.ToCanvas, node.Rect, node.ToCanvas);
    ApplyGroup(node);
    return node;
}

void CanvasTraversal::ApplyGroup(WidgetNode& node) {
    if (const auto* group = node.Object->GetComponent<CanvasGroup>()) {
        // Alpha multiplies, so 0.5 inside 0.5 gives 0.25, while a raycast flag once false stays
        // false below.
        node.Alpha *= group->Alpha();
        node.BlocksRaycasts = node.BlocksRaycasts && group->BlocksRaycasts();
    }
}

} // namespace engine
