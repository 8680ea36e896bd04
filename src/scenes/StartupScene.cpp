/*
 * Builds the loading screen entirely in code and hands it to the caller. LoadStartupScene
 * registers the builder under the scene's name and then loads that scene, which runs
 * BuildLoadingScreen; the finished screen is then looked up by type, because a builder returns
 * nothing.
 */
#include "scenes/StartupScene.h"

#include <stdexcept>
#include <string>

#include "engine/render/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/UiBuilder.h"
#include "services/audio/AudioSources.h"
#include "ui/meta/LoadingScreen.h"

namespace Scenes {
namespace {

// Both names are compile-time constants, so changing only one of them stops the build instead of
// parting the sounds from this scene.
static_assert(STARTUP_SCENE == Services::AUDIO_SCENE, "the sound sources live in the start-up scene");

// Above the menu's and the level's canvases and their popups.
constexpr int LOADING_SORTING_ORDER = 1000;
const engine::Color BACKDROP = engine::Color::FromHex("#141A3A");
const engine::Color BAND = engine::Color::FromHex("#1F2A5C");
const engine::Color TITLE = engine::Color::FromHex("#FFDC30");
const engine::Color CAPTION = engine::Color::FromHex("#C9D3FF");

void BuildLoadingScreen(engine::Scene& scene) {
    UiBuilder ui(scene);
    engine::Canvas& canvas = ui.Canvas("LoadingCanvas", LOADING_SORTING_ORDER);
    engine::RectTransform& panel =
        ui.Stretched("LoadingScreen", canvas.GetTransform(), {0.0f, 0.0f}, {1.0f, 1.0f});
    auto& group = panel.GetGameObject().AddComponent<engine::CanvasGroup>();
    auto& screen = panel.GetGameObject().AddComponent<UI::Meta::LoadingScreen>();
    // The group sits on the same object as the screen, so the pointer stays valid as long as the
    // screen does.
    screen.CanvasGroup = &group;
    engine::RectTransform& fill = ui.Stretched("Backdrop", panel.GetTransform(), {0.0f, 0.0f}, {1.0f, 1.0f});
    fill.GetGameObject().AddComponent<engine::Image>().SetColor(BACKDROP);
    // On the 1920-unit reference height the band covers about 806 to 1190. The title's box (970 to
    // 1130) and the caption's (860 to 940) both fit inside; move them together.
    engine::RectTransform& band = ui.Stretched("Band", panel.GetTransform(), {0.0f, 0.42f}, {1.0f, 0.62f});
    band.GetGameObject().AddComponent<engine::Image>().SetColor(BAND);
    ui.Label("Title", panel.GetTransform(), {0.5f, 0.5f}, {0.0f, 90.0f}, {1000.0f, 160.0f}, "SQUAD ARENA",
             120.0f, TITLE)
        .SetWeight(engine::FontWeight::Bold);
    ui.Label("Caption", panel.GetTransform(), {0.5f, 0.5f}, {0.0f, -60.0f}, {1000.0f, 80.0f}, "LOADING...",
             56.0f, CAPTION);
}

} // namespace

UI::Meta::LoadingScreen& LoadStartupScene() {
    // Registration has to come first, since the load finds the builder by this name.
    engine::SceneManager::RegisterBuilder(std::string(STARTUP_SCENE), BuildLoadingScreen);
    engine::Scene& scene = engine::SceneManager::LoadScene(STARTUP_SCENE);
    auto* screen = scene.FindObjectOfType<UI::Meta::LoadingScreen>(true);
    // The function returns a reference, so a scene built without the screen has to fail here.
    if (screen == nullptr) {
        throw std::logic_error("the start-up scene has no loading screen");
    }
    return *screen;
}

} // namespace Scenes
