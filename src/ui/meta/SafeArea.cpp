#include "ui/meta/SafeArea.h"

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace UI::Meta {

void SafeArea::Start() {
    auto* rect = GetGameObject().GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        return;
    }
    const engine::ScreenRect safe = engine::Screen::SafeArea();
    const float screenHeight = static_cast<float>(engine::Screen::Height());
    // The size offset is in canvas units, the screen in pixels.
    const engine::Canvas* canvas = rect->GetCanvas();
    const float scale = canvas == nullptr || canvas->ScaleFactor() <= 0.0f ? 1.0f : canvas->ScaleFactor();
    const float bottomInset = safe.Y / scale;
    const float topInset = (screenHeight - safe.Y - safe.Height) / scale;
    rect->SetSizeDelta({0.0f, -(screenHeight - safe.Height) / scale});
    // The shorter panel sits between the two insets rather than in the middle of the screen.
    rect->SetAnchoredPosition({0.0f, (bottomInset - topInset) * 0.5f});
}

} // namespace UI::Meta
