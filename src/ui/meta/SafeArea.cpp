/*
 * Shrinks and shifts a panel so that it covers just the screen's safe area. Start fits it once;
 * Update then compares the safe area and canvas scale with those of the last fit and refits only
 * on a difference.
 */
#include "ui/meta/SafeArea.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace UI::Meta {
namespace {

float ScaleOf(const engine::RectTransform& rect) {
    const engine::Canvas* canvas = rect.GetCanvas();
    // Callers divide by this, so a missing canvas or a scale that is not positive counts as 1.
    return canvas == nullptr || canvas->ScaleFactor() <= 0.0f ? 1.0f : canvas->ScaleFactor();
}

} // namespace

void SafeArea::Start() {
    Fit();
}

void SafeArea::Update() {
    const auto* rect = GetGameObject().GetComponent<engine::RectTransform>();
    // _fittedScale starts at 0, which ScaleOf never returns, so the panel counts as unfitted until
    // Fit has succeeded.
    if (rect != nullptr && (engine::Screen::SafeArea() != _fitted || ScaleOf(*rect) != _fittedScale)) {
        Fit();
    }
}

void SafeArea::Fit() {
    auto* rect = GetGameObject().GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        return;
    }
    const engine::ScreenRect safe = engine::Screen::SafeArea();
    const float screenWidth = static_cast<float>(engine::Screen::Width());
    const float screenHeight = static_cast<float>(engine::Screen::Height());
    // The size offset is in canvas units, the screen in pixels.
    const float scale = ScaleOf(*rect);
    // On a 1080 by 2400 screen at scale 2, a full-width safe area with Y 60 and height 2220 gives
    // a bottom inset of 30 and a top inset of 60. The height then shrinks by 90 and the panel
    // moves by (30 - 60) * 0.5 = -15.
    const float leftInset = safe.X / scale;
    const float rightInset = (screenWidth - safe.X - safe.Width) / scale;
    const float bottomInset = safe.Y / scale;
    const float topInset = (screenHeight - safe.Y - safe.Height) / scale;
    rect->SetSizeDelta({-(leftInset + rightInset), -(bottomInset + topInset)});
    // The smaller panel sits between the insets rather than in the middle of the screen.
    rect->SetAnchoredPosition({(leftInset - rightInset) * 0.5f, (bottomInset - topInset) * 0.5f});
    _fitted = safe;
    _fittedScale = scale;
}

} // namespace UI::Meta
