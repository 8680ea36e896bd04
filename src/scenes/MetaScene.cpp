#include "scenes/MetaScene.h"

#include <string>

#include "composition/MetaInstaller.h"
#include "container/SceneContext.h"
#include "engine/render/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/SceneLoadService.h"
#include "scenes/GameContent.h"
#include "scenes/UiBuilder.h"

namespace Scenes {
namespace {

using engine::Color;

const Color BACKDROP = Color::FromHex("#1B2450");
const Color TOP_BAR = Color::FromHex("#121936");
const Color GOLD = Color::FromHex("#FFDC30");
const Color PALE = Color::FromHex("#DDE4FF");
const Color PLAY = Color::FromHex("#2FB45A");
const Color TALENT = Color::FromHex("#7B4FD6");
const Color ARROW = Color::FromHex("#3C52A8");

// Grey and faint when off, so a locked arrow or an unaffordable talent reads as such.
void GreyWhenDisabled(engine::Button& button) {
    engine::Selectable::ColorBlock colors = button.Colors();
    colors.DisabledColor = Color{0.35f, 0.37f, 0.45f, 0.55f};
    button.SetColors(colors);
}

engine::Text& CaptionOf(const engine::Button& button) {
    return *button.GetGameObject().GetComponentInChildren<engine::Text>(true);
}

void BuildMetaScene(engine::Scene& scene, GameContent& content, const container::Scope& applicationScope) {
    auto& context = scene.CreateObject("Installers")
                        .AddComponent<container::SceneContext>("menu scope", &applicationScope);
    UiBuilder ui(scene);
    engine::Canvas& canvas = ui.Canvas("MenuCanvas");
    engine::Transform& root = canvas.GetTransform();
    engine::RectTransform& backdrop = ui.Stretched("Backdrop", root, {0.0f, 0.0f}, {1.0f, 1.0f});
    backdrop.GetGameObject().AddComponent<engine::Image>().SetColor(BACKDROP);
    engine::RectTransform& bar = ui.Stretched("TopBar", root, {0.0f, 0.9f}, {1.0f, 1.0f});
    bar.GetGameObject().AddComponent<engine::Image>().SetColor(TOP_BAR);

    Installers::MetaInstallerSettings settings;
    UI::Meta::PlainMenuView& view = settings.View;
    view.Wallet = &ui.Label("Wallet", bar.GetTransform(), {0.5f, 0.65f}, {0.0f, 0.0f}, {1000.0f, 70.0f}, "",
                            52.0f, GOLD);
    view.Wallet->SetWeight(engine::FontWeight::Bold);
    view.Energy = &ui.Label("Energy", bar.GetTransform(), {0.5f, 0.25f}, {0.0f, 0.0f}, {1000.0f, 60.0f}, "",
                            44.0f, PALE);
    const glm::vec2 middle{0.5f, 0.5f};
    view.LevelName = &ui.Label("LevelName", root, middle, {0.0f, 420.0f}, {700.0f, 120.0f}, "", 84.0f, PALE);
    view.LevelName->SetWeight(engine::FontWeight::Bold);
    view.PrevLevel = &ui.Button("PrevLevel", root, middle, {-430.0f, 420.0f}, {150.0f, 150.0f}, "<", ARROW);
    view.NextLevel = &ui.Button("NextLevel", root, middle, {430.0f, 420.0f}, {150.0f, 150.0f}, ">", ARROW);
    view.Play = &ui.Button("Play", root, middle, {0.0f, 0.0f}, {640.0f, 220.0f}, "PLAY", PLAY);
    CaptionOf(*view.Play).SetWeight(engine::FontWeight::Bold);
    ui.Label("PlayCost", root, middle, {0.0f, -150.0f}, {640.0f, 60.0f}, "10 ENERGY", 44.0f, PALE);
    view.Talent = &ui.Button("Talent", root, middle, {0.0f, -330.0f}, {640.0f, 150.0f}, "TALENT", TALENT);
    view.TalentCaption = &CaptionOf(*view.Talent);
    settings.TalentResult =
        &ui.Label("TalentResult", root, middle, {0.0f, -500.0f}, {1000.0f, 70.0f}, "", 48.0f, GOLD);
    settings.TalentsData = &content.Talents;
    for (engine::Button* button : {view.PrevLevel, view.NextLevel, view.Play, view.Talent}) {
        GreyWhenDisabled(*button);
    }

    context.AddInstaller(
        [settings](container::Scope& scope) { Installers::MetaInstaller(settings).InstallBindings(scope); });
}

} // namespace

void RegisterMetaScene(GameContent& content, const container::Scope& applicationScope) {
    engine::SceneManager::RegisterBuilder(std::string(Services::Meta::SceneLoadService::META_SCENE),
                                          [&content, &applicationScope](engine::Scene& scene) {
                                              BuildMetaScene(scene, content, applicationScope);
                                          });
}

container::Scope* RunningMenuScope() {
    return container::SceneContext::ScopeOfScene(Services::Meta::SceneLoadService::META_SCENE);
}

} // namespace Scenes
