/*
 * Lays out the defeat notice on top of the shared popup frame. BuildPopup makes the panel, title
 * and button, AddPopup puts the LosePopup component on that frame, and the heart, the note and the
 * reward row are then placed on the panel. Positions are offsets from the panel's centre.
 */
#include "scenes/popups/LosePopupLayout.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "scenes/UiBuilder.h"
#include "scenes/popups/PopupStyle.h"
#include "ui/level/LosePopup.h"

namespace Scenes {
namespace {

using engine::Color;
using namespace PopupStyle;

constexpr glm::vec2 LOSE_PANEL_SIZE{900.0f, 900.0f};
// The heart is 140 high around y 165, so it spans 95 to 235 and clears the note's centre at 48.
constexpr glm::vec2 LOSE_HEART_POSITION{0.0f, 165.0f};
constexpr float LOSE_HEART_SIZE = 140.0f;
constexpr glm::vec2 LOSE_NOTE_POSITION{0.0f, 48.0f};
constexpr glm::vec2 LOSE_REWARD_POSITION{0.0f, -80.0f};
const Color DEFEAT_TITLE_COLOR = Color::FromHex("#FF6B7A");

} // namespace

UI::Popups::Core::LosePopup& BuildLosePopup(UiBuilder& ui, engine::Transform& parent,
                                            const std::filesystem::path& dir) {
    const BuiltPopup built = BuildPopup(ui, parent, "LosePopup", "DEFEAT", "CONTINUE", LOSE_PANEL_SIZE);
    built.Title->SetColor(DEFEAT_TITLE_COLOR);
    auto& popup = AddPopup<UI::Popups::Core::LosePopup>(built);
    Picture(ui, *built.Panel, "Heart", LOSE_HEART_POSITION, glm::vec2(LOSE_HEART_SIZE), dir / "defeat.svg");
    ui.Label("Note", *built.Panel, {0.5f, 0.5f}, LOSE_NOTE_POSITION, TITLE_SIZE, "Your squad has fallen",
             SUBTITLE_FONT_SIZE, SUBTITLE_COLOR);
    const RewardRow reward = Reward(ui, *built.Panel, dir, LOSE_REWARD_POSITION);
    // No amount is written here; the popup gets the row and its text to work with.
    popup.SetReward(reward.Root, reward.Amount);
    return popup;
}

} // namespace Scenes
