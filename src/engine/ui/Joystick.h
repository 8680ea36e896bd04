#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "engine/scene/Behaviour.h"
#include "engine/ui/IPointerHandler.h"

namespace engine {

class RectTransform;

// A floating virtual stick. A touch anywhere in its rectangle puts the base under the finger; dragging
// deflects the handle, and Direction() is the deflection divided by HandleRange (canvas units), at most
// 1 long and zero inside the dead zone. Releasing gives zero. While no finger is on it, the keyboard
// axis (WASD, arrows) and a game controller's stick drive it, together capped to length 1. The base and
// handle are shown while touched, and with a rest point also at that point while not (the handle then
// shows the keyboard's or controller's deflection); left-handed mirrors the rest point across the
// stick's rectangle. They must lie beside or below the stick, not on or above it (std::invalid_argument).
class Joystick : public Behaviour, public IPointerHandler {
public:
    static constexpr float DEFAULT_HANDLE_RANGE = 100.0f;
    // A fraction of the handle range.
    static constexpr float DEFAULT_DEAD_ZONE = 0.1f;

    // Zero while the stick is disabled or inactive.
    glm::vec2 Direction() const;
    bool IsTouched() const { return _pointer != NO_POINTER; }

    float HandleRange() const { return _handleRange; }
    // Must be positive (std::invalid_argument).
    void SetHandleRange(float range);
    float DeadZone() const { return _deadZone; }
    // Must lie in [0, 1) (std::out_of_range).
    void SetDeadZone(float deadZone);
    // A point of the stick's rectangle as fractions of its size (0,0 bottom left), or none.
    std::optional<glm::vec2> RestPoint() const { return _restPoint; }
    // Fractions outside [0, 1] raise std::out_of_range.
    void SetRestPoint(std::optional<glm::vec2> fraction);
    bool LeftHanded() const { return _leftHanded; }
    void SetLeftHanded(bool leftHanded);
    // Where the base rests in canvas units, after the mirroring; none without a rest point.
    std::optional<glm::vec2> RestCanvasPoint() const;
    RectTransform* Base() const { return _base; }
    void SetBase(RectTransform* base);
    RectTransform* Handle() const { return _handle; }
    void SetHandle(RectTransform* handle);

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerMove(const PointerEvent& event, bool over) override;
    void OnPointerUp(const PointerEvent& event, bool over) override;
    void OnPointerCancel(int pointerId) override;

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

private:
    static constexpr int NO_POINTER = -1;

    void ReleaseTouch();
    void ShowVisuals(bool shown) const;
    // Shows the visuals at the rest point, or hides them without one.
    void PlaceAtRest() const;
    glm::vec2 UntouchedDeflection() const;
    void CheckVisual(const RectTransform* visual, const char* what) const;
    glm::vec2 ToCanvas(const glm::vec2& screenPoint) const;
    glm::vec2 WithDeadZone(const glm::vec2& deflection) const;

    RectTransform* _base = nullptr;
    RectTransform* _handle = nullptr;
    float _handleRange = DEFAULT_HANDLE_RANGE;
    float _deadZone = DEFAULT_DEAD_ZONE;
    std::optional<glm::vec2> _restPoint;
    bool _leftHanded = false;
    int _pointer = NO_POINTER;
    // Where the touch began, canvas units.
    glm::vec2 _origin{0.0f};
    // Capped to length 1, before the dead zone.
    glm::vec2 _deflection{0.0f};
};

} // namespace engine
