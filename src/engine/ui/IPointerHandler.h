#pragma once

#include "engine/input/PointerEvent.h"

namespace engine {

// A widget that takes touches. The event system sends a pointer's later events to the handler that took
// its press, until the release.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent& event) = 0;
    // `over`: this handler is the one under the pointer now.
    virtual void OnPointerMove(const PointerEvent& event, bool over) = 0;
    virtual void OnPointerUp(const PointerEvent& event, bool over) = 0;
    // The touch ended without a release, e.g. the application went to the background.
    virtual void OnPointerCancel(int pointerId) = 0;
};

} // namespace engine
