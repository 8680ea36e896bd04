#pragma once

#include "engine/render/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// A visible widget: drawn in its RectTransform's rectangle while enabled and active. Its colour is
// multiplied by the tint (set by a Selectable's state) and by the alpha of the canvas groups above.
class Graphic : public Behaviour {
public:
    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    const Color& TintColor() const { return _tint; }
    void SetTintColor(const Color& tint) { _tint = tint; }
    // Whether touches on it are taken (by it or by the handler above it) rather than passing through.
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    // Colour × tint, with alpha also × `groupAlpha`.
    Color DrawColor(float groupAlpha) const;

protected:
    explicit Graphic(bool raycastTarget) : _raycastTarget(raycastTarget) {}

private:
    Color _color{1.0f, 1.0f, 1.0f, 1.0f};
    Color _tint{1.0f, 1.0f, 1.0f, 1.0f};
    bool _raycastTarget;
};

} // namespace engine
