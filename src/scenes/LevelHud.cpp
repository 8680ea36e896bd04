/*
 * Builds the level's heads-up display in code: each widget is a small tree of images and labels,
 * finished by adding a view component that is handed the parts it has to change. BuildLevelHud
 * drives a short-lived HudBuilder through a fixed order, because later siblings are drawn over
 * earlier ones. The hurt flash goes straight on the canvas, the other widgets under a "Hud"
 * rectangle kept to the safe area. The caller gets plain pointers to the views, which belong to
 * their game objects in the scene.
 */
#include "scenes/LevelHud.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "scenes/UiBuilder.h"
#include "ui/level/ExpProgressUI.h"
#include "ui/level/LevelProgressUI.h"
#include "ui/level/PauseButton.h"
#include "ui/level/PlayerHealthUI.h"
#include "ui/level/PlayerHurtUI.h"
#include "ui/level/WaveAlertUI.h"
#include "ui/meta/SafeArea.h"

namespace Scenes {
namespace {

// A margin between the top of the safe area and the top row, so the badge does not touch the edge.
constexpr float TOP_INSET = 40.0f;
// The experience fill is authored 1090 units wide; the bar is scaled to fit beside the level badge.
constexpr float EXP_BAR_SCALE = 0.84f;

// Anchors are fractions of the parent's rectangle, x from the left and y from the bottom, so a
// widget hung from the top needs a negative y offset to move down into the screen.
const glm::vec2 TOP_LEFT{0.0f, 1.0f};
const glm::vec2 TOP{0.5f, 1.0f};
const glm::vec2 TOP_RIGHT{1.0f, 1.0f};
const glm::vec2 MIDDLE{0.5f, 0.5f};
const glm::vec2 LEFT{0.0f, 0.5f};

const engine::Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color DARK_TEXT{0.35f, 0.2f, 0.0f, 1.0f};
const engine::Color EXP_BLUE{0.25f, 0.78f, 1.0f, 1.0f};
const engine::Color HEALTH_GREEN{0.3f, 0.85f, 0.35f, 1.0f};
const engine::Color HEALTH_LOW{1.0f, 0.27f, 0.27f, 1.0f};
const engine::Color TITLE_GOLD{1.0f, 0.86f, 0.19f, 1.0f};

// Each method that returns a view follows the same steps: create the rectangles back to front, add
// the view component, then pass it the parts. The raw numbers in the calls are canvas units, with
// offsets counted from the anchor.
class HudBuilder {
public:
    HudBuilder(UiBuilder& ui, const std::filesystem::path& uiDir) : _ui(ui), _hudDir(uiDir / "hud") {}

    // A picture that lets touches through to the joystick and the world.
    engine::Image& Picture(const std::string& name, engine::Transform& parent, glm::vec2 anchor,
                           glm::vec2 position, glm::vec2 size, const char* file) {
        return _ui.Picture(name, parent, anchor, position, size, _hudDir / file);
    }

    // A bold label centred on its parent. It starts empty, so nothing is shown until a view or the
    // caller writes a text.
    engine::Text& Number(const std::string& name, engine::Transform& parent, glm::vec2 position,
                         glm::vec2 size, float fontSize, engine::Color color) {
        engine::Text& text = _ui.Label(name, parent, MIDDLE, position, size, "", fontSize, color);
        text.SetWeight(engine::FontWeight::Bold);
        return text;
    }

    // The bar is 1102 * 0.84 = 926 units wide on screen and centred 590 from the left, so it
    // starts near 127. The badge, centred at 90 and 128 wide, ends at 154 and covers the first 27
    // units of the bar. Change the scale, a position or a size only together with the others.
    UI::Core::ExpProgressUI& ExpBar(engine::Transform& hud) {
        engine::RectTransform& bar =
            _ui.Widget("ExpBar", hud, TOP_LEFT, {590.0f, -TOP_INSET - 60.0f}, {1102.0f, 66.0f});
        // The scale also applies to the track and the fill, so their sizes below are in unscaled
        // units. The badge is a child of the hud instead and keeps its full size.
        bar.GetTransform().SetLocalScale({EXP_BAR_SCALE, EXP_BAR_SCALE, 1.0f});
        Picture("Track", bar.GetTransform(), MIDDLE, {0.0f, 0.0f}, {1102.0f, 66.0f}, "bar.svg");
        // Starts with no width. An inset of 6 on each side of the 1102 x 66 track leaves 1090 x
        // 54, the full size of the fill.
        engine::RectTransform& fill =
            _ui.Panel("Fill", bar.GetTransform(), LEFT, {6.0f, 0.0f}, {0.0f, 54.0f}, EXP_BLUE)
                .GetGameObject()
                .RequireComponent<engine::RectTransform>();
        // With the pivot on the left edge, a new width grows the fill to the right only; a centred
        // pivot would push it out over the left end of the track.
        fill.SetPivot({0.0f, 0.5f});
        // Panels need this call to let touches through; only Picture does it on its own.
        fill.GetGameObject().RequireComponent<engine::Image>().SetRaycastTarget(false);
        // The badge overlaps the bar's left end, so it comes after the fill; both hang from the top left
        // corner so they stay together in a wide window.
        engine::Image& badge =
            Picture("LevelBadge", hud, TOP_LEFT, {90.0f, -TOP_INSET - 60.0f}, {128.0f, 128.0f}, "badge.svg");
        engine::Text& level =
            Number("Level", badge.GetTransform(), {0.0f, 0.0f}, {128.0f, 128.0f}, 64.0f, DARK_TEXT);
        auto& view = bar.GetGameObject().AddComponent<UI::Core::ExpProgressUI>();
        view.SetExpFill(&fill);
        view.SetLevelText(&level);
        return view;
    }

    // The slider, the view and the background picture share one game object, and the heart, track,
    // fill and number are its children. The fill is 228 x 40 on a 236 x 48 track, which leaves an
    // edge of 4 units all round.
    UI::Core::PlayerHealthUI& HealthBar(engine::Transform& hud) {
        engine::Image& panel = Picture("PlayerHealth", hud, TOP_LEFT, {200.0f, -TOP_INSET - 215.0f},
                                       {340.0f, 96.0f}, "panel.svg");
        engine::Transform& root = panel.GetTransform();
        Picture("Heart", root, LEFT, {48.0f, 0.0f}, {72.0f, 72.0f}, "heart.svg");
        _ui.Panel("Track", root, MIDDLE, {36.0f, 0.0f}, {236.0f, 48.0f}, {0.04f, 0.07f, 0.13f, 1.0f})
            .SetRaycastTarget(false);
        engine::Image& fill = _ui.Panel("Fill", root, MIDDLE, {36.0f, 0.0f}, {228.0f, 40.0f}, HEALTH_GREEN);
        fill.SetRaycastTarget(false);
        // Unlike the experience fill, this one is built at full size and the slider shows a
        // horizontal share of it, so its rectangle must not be resized to show health.
        fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
        auto& slider = panel.GetGameObject().AddComponent<engine::Slider>();
        slider.SetFillImage(&fill);
        engine::Text& text = Number("Health", root, {36.0f, 0.0f}, {236.0f, 48.0f}, 40.0f, WHITE);
        auto& view = panel.GetGameObject().AddComponent<UI::Core::PlayerHealthUI>();
        view.SetSlider(&slider);
        view.SetHealthText(&text);
        // The pulse gets the panel's own transform, so the heart, the track and the number follow
        // whatever it does to it. The normal colour matches the one the fill was built with.
        view.SetPulse(&root, &fill, HEALTH_GREEN, HEALTH_LOW);
        return view;
    }

    // On a hud 1080 units wide this panel reaches from 370 to 710, and the health panel beside it
    // ends at exactly 370. The two overlap in height, so widening either makes them collide.
    UI::Core::LevelProgressUI& WaveWidget(engine::Transform& hud) {
        engine::Image& panel =
            Picture("WaveProgress", hud, TOP, {0.0f, -TOP_INSET - 235.0f}, {340.0f, 170.0f}, "panel.svg");
        engine::Transform& root = panel.GetTransform();
        engine::Text& title = Number("Title", root, {0.0f, 50.0f}, {330.0f, 56.0f}, 42.0f, TITLE_GOLD);
        engine::Image& timerIcon =
            Picture("TimerIcon", root, MIDDLE, {-118.0f, -28.0f}, {64.0f, 64.0f}, "timer.svg");
        engine::Image& enemiesIcon =
            Picture("EnemiesIcon", root, MIDDLE, {-118.0f, -28.0f}, {64.0f, 64.0f}, "enemies.svg");
        // Both icons stand on the same spot, so only one may be active at a time; the widget
        // starts with the timer. The view gets both game objects to switch between them.
        enemiesIcon.GetGameObject().SetActive(false);
        engine::Text& value = Number("Timer", root, {40.0f, -28.0f}, {230.0f, 80.0f}, 64.0f, WHITE);
        auto& view = panel.GetGameObject().AddComponent<UI::Core::LevelProgressUI>();
        view.SetTitle(&title);
        view.SetTimerText(&value);
        view.SetTimerIcon(&timerIcon.GetGameObject());
        view.SetEnemiesIcon(&enemiesIcon.GetGameObject());
        return view;
    }

    // Made from a panel and not with Picture, because Picture lets touches through and a button
    // has to receive them.
    UI::Core::PauseButton& Pause(engine::Transform& hud) {
        engine::Image& face =
            _ui.Panel("PauseButton", hud, TOP_RIGHT, {-100.0f, -TOP_INSET - 215.0f}, {128.0f, 128.0f}, WHITE);
        face.SetSprite(_hudDir / "pause.svg");
        auto& button = face.GetGameObject().AddComponent<engine::Button>();
        button.SetTargetGraphic(&face);
        return face.GetGameObject().AddComponent<UI::Core::PauseButton>();
    }

    // The view sits on the stretched area and only the banner below it is switched off. Hiding the
    // alert therefore leaves the view's own object active.
    UI::Core::WaveAlertUI& AlertBanner(engine::Transform& hud) {
        engine::RectTransform& area = _ui.Stretched("WaveAlert", hud, {0.0f, 0.0f}, {1.0f, 1.0f});
        engine::Image& banner = Picture("Banner", area.GetTransform(), {0.5f, 0.72f}, {0.0f, 0.0f},
                                        {920.0f, 140.0f}, "banner.svg");
        engine::Text& text =
            Number("Text", banner.GetTransform(), {0.0f, 4.0f}, {880.0f, 100.0f}, 60.0f, WHITE);
        banner.GetGameObject().SetActive(false);
        auto& view = area.GetGameObject().AddComponent<UI::Core::WaveAlertUI>();
        view.SetAlertRoot(&banner.GetGameObject());
        view.SetAlertText(&text);
        return view;
    }

    // Over the whole screen, not only its safe area; hidden until the first hit.
    UI::Core::PlayerHurtUI& HurtFlash(engine::Transform& canvas) {
        engine::RectTransform& area = _ui.Stretched("HurtFlash", canvas, {0.0f, 0.0f}, {1.0f, 1.0f});
        auto& edges = area.GetGameObject().AddComponent<engine::Image>();
        edges.SetSprite(_hudDir / "hurt.svg");
        // The picture is clear within 0.89 of its half sizes.
        edges.SetClearMiddle(0.86f);
        // The image covers the whole canvas and the level creates it after the joystick, so as a
        // touch target it would lie over the stick.
        edges.SetRaycastTarget(false);
        // Both transparent and disabled at the start: enabling the image alone shows nothing until
        // its alpha is raised too.
        edges.SetColor({1.0f, 1.0f, 1.0f, 0.0f});
        edges.SetEnabled(false);
        auto& view = area.GetGameObject().AddComponent<UI::Core::PlayerHurtUI>();
        view.SetEdges(&edges);
        return view;
    }

private:
    UiBuilder& _ui;
    std::filesystem::path _hudDir;
};

} // namespace

// The flash is created before the "Hud" rectangle, so the bars and buttons stay readable on top of
// it.
UI::Core::LevelHud BuildLevelHud(UiBuilder& ui, engine::Transform& canvas,
                                 const std::filesystem::path& uiDir) {
    HudBuilder builder(ui, uiDir);
    UI::Core::PlayerHurtUI& hurt = builder.HurtFlash(canvas);
    // Every widget below is anchored to this rectangle and not to the canvas, so they all move
    // together when the safe area changes it.
    engine::RectTransform& hudRect = ui.Stretched("Hud", canvas, {0.0f, 0.0f}, {1.0f, 1.0f});
    // Below a notch and above the rounded corners, however the phone is held.
    hudRect.GetGameObject().AddComponent<UI::Meta::SafeArea>();
    engine::Transform& hud = hudRect.GetTransform();
    UI::Core::LevelHud widgets;
    widgets.ExpProgress = &builder.ExpBar(hud);
    widgets.PlayerHealth = &builder.HealthBar(hud);
    widgets.PlayerHurt = &hurt;
    widgets.LevelProgress = &builder.WaveWidget(hud);
    widgets.Pause = &builder.Pause(hud);
    widgets.WaveAlert = &builder.AlertBanner(hud);
    return widgets;
}

} // namespace Scenes
