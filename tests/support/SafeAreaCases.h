#pragma once

#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

namespace Tests::Support {

// Phone-like screens whose safe area leaves out a notch: upright with the notch at the top and a home
// bar at the bottom, and turned with the notch on the left.
struct SafeAreaCase {
    const char* Name;
    int Width;
    int Height;
    engine::ScreenRect Safe;
};

inline constexpr SafeAreaCase SAFE_AREA_CASES[] = {
    {"upright, an 80 px notch at the top and a 20 px bar below", 540, 960, {0.0f, 20.0f, 540.0f, 860.0f}},
    {"sideways, an 80 px notch on the left", 960, 540, {80.0f, 0.0f, 880.0f, 540.0f}},
};

// The widget's rectangle on screen lies inside the screen's safe area.
inline bool InsideSafeArea(const engine::RectTransform& rect) {
    const engine::ScreenRect safe = engine::Screen::SafeArea();
    const engine::UiRect on = rect.GetScreenRect();
    constexpr float SLACK = 0.5f;
    return on.Min().x >= safe.X - SLACK && on.Min().y >= safe.Y - SLACK &&
           on.Max().x <= safe.X + safe.Width + SLACK && on.Max().y <= safe.Y + safe.Height + SLACK;
}

} // namespace Tests::Support
