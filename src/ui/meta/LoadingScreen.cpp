/*
 * Fades a canvas group in and out through one tween handle, activating the game object before a
 * fade in and deactivating it after a fade out. A new request kills the running fade, so the
 * latest call decides how the panel ends up.
 */
#include "ui/meta/LoadingScreen.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace UI::Meta {

void LoadingScreen::Show() {
    GetGameObject().SetActive(true);
    Fade(1.0f, false);
}

void LoadingScreen::Hide() {
    Fade(0.0f, true);
}

void LoadingScreen::HideNow() {
    _fade.Kill();
    if (CanvasGroup != nullptr) {
        CanvasGroup->SetAlpha(0.0f);
    }
    GetGameObject().SetActive(false);
}

bool LoadingScreen::IsShown() const {
    return GetGameObject().ActiveSelf();
}

void LoadingScreen::RemapReferences(const engine::CloneMap& map) {
    CanvasGroup = map.Map(CanvasGroup);
}

// In unscaled time: a popup may have stopped the game's clock when a load starts.
void LoadingScreen::Fade(float to, bool deactivateAtEnd) {
    // This also drops the completion callback of a fade out, which would otherwise deactivate a
    // panel that Show has just brought back.
    _fade.Kill();
    if (CanvasGroup == nullptr) {
        GetGameObject().SetActive(!deactivateAtEnd);
        return;
    }
    CanvasGroup->SetBlocksRaycasts(true);
    engine::CanvasGroup* group = CanvasGroup;
    _fade = engine::Tweens::To([group] { return group->Alpha(); },
                               [group](float alpha) { group->SetAlpha(alpha); }, to, FADE_SECONDS)
                .SetUpdate(true);
    if (deactivateAtEnd) {
        _fade.OnComplete([this] { GetGameObject().SetActive(false); });
    }
}

} // namespace UI::Meta
