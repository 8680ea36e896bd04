/*
 * Assembles the wave summary popup out of a shared popup shell and a strip showing progress
 * through the waves. BuildWaveFinishedPopup makes the shell first, because the strip and the
 * reward are both placed inside its panel. WaveStrip returns a partly filled set of views, the
 * caller adds the shell's texts and the reward amount, and the complete set goes to the popup
 * component in one call.
 */
#include "scenes/popups/WaveFinishedPopupLayout.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/UiBuilder.h"
#include "scenes/popups/PopupStyle.h"
#include "ui/level/WaveFinishedPopup.h"
#include "ui/level/WaveProgressIcon.h"

namespace Scenes {
namespace {

using engine::Color;
using namespace PopupStyle;

// The wave summary: title, the strip of waves, the reward so far, the button.
constexpr glm::vec2 WAVE_PANEL_SIZE{900.0f, 860.0f};
constexpr glm::vec2 WAVE_STRIP_POSITION{0.0f, 130.0f};
// An icon centred on an end of the strip reaches 340 + 56 = 396 units from the middle, inside the
// panel's half width of 450.
constexpr glm::vec2 WAVE_STRIP_SIZE{680.0f, 120.0f};
constexpr float WAVE_TRACK_HEIGHT = 36.0f;
constexpr float WAVE_BAR_HEIGHT = 22.0f;
constexpr float WAVE_ICON_SIZE = 112.0f;
constexpr glm::vec2 WAVE_REWARD_POSITION{0.0f, -40.0f};
const Color WAVE_TRACK_COLOR = Color::FromHex("#0D1433");
const Color WAVE_RED_COLOR = Color::FromHex("#E0483A");
const Color WAVE_GOLD_COLOR = Color::FromHex("#FFC21A");

// The strip of waves over a track: a red bar up to the next wave, a gold fill up to the cleared one,
// the wave icons on top, copied from an inactive template.
UI::Popups::Core::WaveFinishedPopup::Views WaveStrip(UiBuilder& ui, engine::Transform& panel,
                                                     const std::filesystem::path& dir) {
    const glm::vec2 anchor{0.5f, 0.5f};
    engine::RectTransform& strip = ui.Widget("Waves", panel, anchor, WAVE_STRIP_POSITION, WAVE_STRIP_SIZE);
    engine::Transform& transform = strip.GetTransform();
    // The track is longer than the strip by its own height, 680 + 36 = 716, so each rounded end of
    // radius 18 lies outside the strip and the bars' square ends meet the straight part.
    ui.RoundedRect("Track", transform, {0.0f, 0.0f},
                   {WAVE_STRIP_SIZE.x + WAVE_TRACK_HEIGHT, WAVE_TRACK_HEIGHT}, WAVE_TRACK_HEIGHT * 0.5f,
                   WAVE_TRACK_COLOR);
    // Starts with no width; the popup gets this bar's rectangle, not its image, because the bar
    // grows by being resized.
    engine::Image& red =
        ui.Panel("RedBar", transform, {0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, WAVE_BAR_HEIGHT}, WAVE_RED_COLOR);
    red.SetRaycastTarget(false);
    engine::RectTransform& redRect = red.GetGameObject().RequireComponent<engine::RectTransform>();
    // With the pivot on the left edge the bar grows to the right only: a width of 200 covers 0 to
    // 200 from the strip's start, where a centred pivot would cover -100 to 100.
    redRect.SetPivot({0.0f, 0.5f});
    engine::Image& gold = ui.Panel("GoldBar", transform, anchor, {0.0f, 0.0f},
                                   {WAVE_STRIP_SIZE.x, WAVE_BAR_HEIGHT}, WAVE_GOLD_COLOR);
    gold.SetRaycastTarget(false);
    // Unlike the red bar, this one keeps its full width and is revealed by its fill amount: 0.5
    // shows 340 of the 680 units.
    gold.SetFillMethod(engine::Image::FillMethod::Horizontal);
    gold.SetFillAmount(0.0f);

    // Anchored to the middle of the strip's left edge, so a horizontal offset counts from the
    // start of the strip, as the red bar's width does.
    engine::GameObject& icon =
        ui.Widget("WaveIcon", transform, {0.0f, 0.5f}, {0.0f, 0.0f}, glm::vec2(WAVE_ICON_SIZE))
            .GetGameObject();
    UI::Popups::Core::WaveProgressIcon::Views states;
    // The three state pictures share one place and size, so they would cover each other if shown
    // together.
    const auto state = [&](const char* name, const char* file) {
        return &Picture(ui, icon.GetTransform(), name, {0.0f, 0.0f}, glm::vec2(WAVE_ICON_SIZE), dir / file)
                    .GetGameObject();
    };
    states.Uncompleted = state("Uncompleted", "wave_uncompleted.svg");
    states.Next = state("Next", "wave_next.svg");
    states.Completed = state("Completed", "wave_completed.svg");
    auto& template_ = icon.AddComponent<UI::Popups::Core::WaveProgressIcon>();
    template_.SetViews(states);
    // Left active, the template would itself appear as an extra icon at the strip's left end.
    icon.SetActive(false);

    UI::Popups::Core::WaveFinishedPopup::Views views;
    views.WaveProgressIconTemplate = &template_;
    views.WaveProgressIconsRoot = &strip;
    views.GoldBar = &gold;
    views.RedBar = &redRect;
    return views;
}

} // namespace

UI::Popups::Core::WaveFinishedPopup& BuildWaveFinishedPopup(UiBuilder& ui, engine::Transform& parent,
                                                            const std::filesystem::path& dir) {
    const BuiltPopup built = BuildPopup(ui, parent, "WaveFinishedPopup", "WAVE 1 CLEARED",
                                        UI::Popups::Core::WaveFinishedPopup::NEXT_WAVE_TEXT, WAVE_PANEL_SIZE);
    built.Title->SetColor(GOLD);
    auto& popup = AddPopup<UI::Popups::Core::WaveFinishedPopup>(built);
    // WaveStrip sets the template, the icons' root and both bars; the title, the button caption
    // and the reward text are still to be filled in before SetViews.
    UI::Popups::Core::WaveFinishedPopup::Views views = WaveStrip(ui, *built.Panel, dir);
    views.Title = built.Title;
    views.NextWaveButtonText = built.Button.Caption;
    views.SoftRewardText = Reward(ui, *built.Panel, dir, WAVE_REWARD_POSITION).Amount;
    popup.SetViews(views);
    return popup;
}

} // namespace Scenes
