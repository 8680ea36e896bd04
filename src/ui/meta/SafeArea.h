#pragma once

#include "engine/scene/Behaviour.h"

namespace UI::Meta {

// Fits a stretched panel to the screen's safe area once, when it starts: the panel loses the rows of
// the screen that a notch or rounded corners cover, at the top and at the bottom.
class SafeArea : public engine::Behaviour {
protected:
    void Start() override;
};

} // namespace UI::Meta
