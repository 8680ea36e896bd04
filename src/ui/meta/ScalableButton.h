#pragma once

#include "engine/ui/Button.h"

namespace UI::Meta {

// A button that shrinks to PRESSED_SCALE while held and clicks once per press, on the press.
class ScalableButton : public engine::Button {
public:
    static constexpr float PRESSED_SCALE = 0.95f;

    bool SoundPlayed() const { return _soundPlayed; }

protected:
    void DoStateTransition(SelectionState state, bool instant) override;

private:
    void SetScale(float scale);

    bool _soundPlayed = false;
};

} // namespace UI::Meta
