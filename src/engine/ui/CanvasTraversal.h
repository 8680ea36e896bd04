#pragma once

#include <glm/glm.hpp>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

namespace engine {

// One active object of a canvas tree with what its ancestors give it.
struct WidgetNode {
    GameObject* Object = nullptr;
    const Canvas* RootCanvas = nullptr;
    // Its own rectangle (pivot at the origin) and the matrix to canvas units.
    UiRect Rect;
    glm::mat4 ToCanvas{1.0f};
    // Products of the canvas groups on the object and above.
    float Alpha = 1.0f;
    bool BlocksRaycasts = true;
};

// Walks the canvases in drawing order: root canvases bottom-most first, each tree depth-first with a
// parent before its children and children in sibling order. Later nodes are drawn on top.
class CanvasTraversal {
public:
    template <class Visitor> static void Visit(Visitor&& visit) {
        for (Canvas* canvas : Canvas::RootCanvases()) {
            VisitTree(RootNode(*canvas), visit);
        }
    }

private:
    template <class Visitor> static void VisitTree(const WidgetNode& node, Visitor& visit) {
        visit(node);
        for (Transform* child : node.Object->GetTransform().Children()) {
            if (child->GetGameObject().ActiveInHierarchy()) {
                VisitTree(ChildNode(node, child->GetGameObject()), visit);
            }
        }
    }

    static WidgetNode RootNode(Canvas& canvas);
    static WidgetNode ChildNode(const WidgetNode& parent, GameObject& child);
    static void ApplyGroup(WidgetNode& node);
};

} // namespace engine
