/*
 * Builds the two hidden templates for the numbers and bars shown over units, the damage number and
 * the health bar, each under its own full-canvas root. Both follow the same pattern: assemble the
 * parts back to front, add the view component, give it the parts and switch the object off. The
 * result holds only pointers to the templates and roots, which stay owned by the scene, so it must
 * not be used after that scene is gone.
 */
#include "scenes/LevelHudNumbers.h"

#include "engine/render/DrawContext.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/UiBuilder.h"
#include "ui/level/DamageUIView.h"
#include "ui/level/HealthBar.h"

namespace Scenes {
namespace {

// Canvas units of the 1080 x 1920 reference: at phone size a number is about 30 px tall and a bar a
// thumb wide, both readable over a crowd.
constexpr glm::vec2 DAMAGE_NUMBER_SIZE{320.0f, 90.0f};
constexpr float DAMAGE_FONT_SIZE = 64.0f;
// The dark copy behind the number, down and to the right, reads as an outline on any ground.
constexpr glm::vec2 DAMAGE_OUTLINE_SHIFT{4.0f, -4.0f};
// The coloured part only; the frame adds BAR_FRAME on each side.
constexpr glm::vec2 BAR_SIZE{170.0f, 24.0f};
constexpr float BAR_FRAME = 5.0f;
// From the unit's feet to above the head of the tallest elite.
constexpr glm::vec2 BAR_OFFSET{0.0f, 160.0f};

const glm::vec2 CENTRE{0.5f, 0.5f};
const engine::Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color OUTLINE{0.08f, 0.06f, 0.1f, 0.95f};
const engine::Color BAR_FRAME_COLOR{0.06f, 0.05f, 0.08f, 0.9f};
const engine::Color BAR_EMPTY_COLOR{0.28f, 0.1f, 0.12f, 1.0f};
const engine::Color ENEMY_BAR_COLOR = engine::Color::FromHex("#FF3B3B");
const engine::Color PLAYER_BAR_COLOR = engine::Color::FromHex("#4CE06A");

engine::Text& NumberLabel(UiBuilder& ui, const char* name, engine::Transform& parent, glm::vec2 position,
                          engine::Color color) {
    engine::Text& label =
        ui.Label(name, parent, CENTRE, position, DAMAGE_NUMBER_SIZE, "0", DAMAGE_FONT_SIZE, color);
    label.SetWeight(engine::FontWeight::Bold);
    return label;
}

// The outline is created before the value so that the white number is drawn over its dark copy.
// Both show the same text, so the view is given both and they have to be changed together.
const UI::Core::DamageUIView& DamageNumberTemplate(UiBuilder& ui, engine::Transform& root) {
    // Anchored to the root's bottom left corner, as the health bar is, so an anchored position
    // counts right and up from there.
    engine::RectTransform& rect =
        ui.Widget("DamageNumber", root, {0.0f, 0.0f}, {0.0f, 0.0f}, DAMAGE_NUMBER_SIZE);
    engine::GameObject& object = rect.GetGameObject();
    engine::Text& outline = NumberLabel(ui, "Outline", rect.GetTransform(), DAMAGE_OUTLINE_SHIFT, OUTLINE);
    engine::Text& text = NumberLabel(ui, "Value", rect.GetTransform(), {0.0f, 0.0f}, WHITE);
    auto& view = object.AddComponent<UI::Core::DamageUIView>();
    view.SetViews(text, &outline);
    object.SetActive(false);
    return view;
}

// The frame is the template's root, 170 + 2 * 5 = 180 by 24 + 2 * 5 = 34 units. On it lie the
// empty bar and a fill of the same size, so whatever the fill gives up shows the dark red beneath.
const UI::Core::HealthBar& HealthBarTemplate(UiBuilder& ui, engine::Transform& root) {
    const glm::vec2 framed = BAR_SIZE + glm::vec2{2.0f * BAR_FRAME};
    engine::Image& frame = ui.Panel("HealthBar", root, {0.0f, 0.0f}, {0.0f, 0.0f}, framed, BAR_FRAME_COLOR);
    frame.SetRaycastTarget(false);
    engine::GameObject& object = frame.GetGameObject();
    ui.Panel("Empty", frame.GetTransform(), CENTRE, {0.0f, 0.0f}, BAR_SIZE, BAR_EMPTY_COLOR)
        .SetRaycastTarget(false);
    engine::Image& fill =
        ui.Panel("Fill", frame.GetTransform(), CENTRE, {0.0f, 0.0f}, BAR_SIZE, ENEMY_BAR_COLOR);
    fill.SetRaycastTarget(false);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    // The label takes the framed height of 34 for a font size of 24, which leaves the text some
    // room above and below. It stays empty until the view sets it.
    engine::Text& hpText =
        ui.Label("Hp", frame.GetTransform(), CENTRE, {0.0f, 0.0f}, framed, "", BAR_SIZE.y, WHITE);
    auto& bar = object.AddComponent<UI::Core::HealthBar>();
    // The view gets both colours because one template serves enemies and the player; the fill
    // itself is built in the enemy colour.
    bar.SetViews(fill, &hpText, ENEMY_BAR_COLOR, PLAYER_BAR_COLOR);
    bar.SetOffset(BAR_OFFSET);
    // Switched off last, once the view has all its parts, so the template itself is never drawn.
    object.SetActive(false);
    return bar;
}

} // namespace

UI::Core::HudNumbersViews BuildLevelHudNumbers(UiBuilder& ui, engine::Transform& canvas) {
    engine::RectTransform& bars = ui.Stretched(HEALTH_BARS_ROOT, canvas, {0.0f, 0.0f}, {1.0f, 1.0f});
    engine::RectTransform& numbers = ui.Stretched(DAMAGE_NUMBERS_ROOT, canvas, {0.0f, 0.0f}, {1.0f, 1.0f});
    UI::Core::HudNumbersViews views;
    views.HealthBarTemplate = &HealthBarTemplate(ui, bars.GetTransform());
    views.HealthBarsRoot = &bars;
    views.DamageViewTemplate = &DamageNumberTemplate(ui, numbers.GetTransform());
    views.DamageRoot = &numbers.GetTransform();
    return views;
}

} // namespace Scenes
