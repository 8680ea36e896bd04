#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/tween/Tween.h"
#include "meta/ILoadingScreen.h"

namespace engine {
class CanvasGroup;
}

namespace UI::Meta {

// The full-screen panel that hides a scene change. It blocks touches for as long as it is shown, fades
// included: a tap that got through while the old scene is still up could start a second load.
class LoadingScreen : public engine::Behaviour, public Services::Meta::ILoadingScreen {
public:
    static constexpr float FADE_SECONDS = 0.5f;

    engine::CanvasGroup* CanvasGroup = nullptr;

    // Activates the panel and fades it in.
    void Show() override;
    // Fades the panel out, then deactivates it.
    void Hide() override;
    // Takes the panel away at once, without a fade.
    void HideNow() override;
    // Shown or fading, so touches do not reach the scenes behind.
    bool IsShown() const;

protected:
    void RemapReferences(const engine::CloneMap& map) override;
    void OnDestroy() override { _fade.Kill(); }

private:
    void Fade(float to, bool deactivateAtEnd);

    engine::Tween _fade;
};

} // namespace UI::Meta
