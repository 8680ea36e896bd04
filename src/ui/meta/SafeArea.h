#pragma once

#include "engine/render/Screen.h"
#include "engine/scene/Behaviour.h"

namespace UI::Meta {

// Fits a stretched panel to the screen's safe area: the panel loses the rows of the screen that a notch
// or rounded corners cover, at the top and at the bottom. It fits again when the safe area or the
// canvas's scale changes (a turned phone, a resized window). The menu and the level's HUD use it.
class SafeArea : public engine::Behaviour {
protected:
    void Start() override;
    void Update() override;

private:
    void Fit();

    engine::ScreenRect _fitted{};
    float _fittedScale = 0.0f;
};

} // namespace UI::Meta
