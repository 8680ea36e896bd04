/*
 * Builds the victory popup from the shared frame, then fills the space between title and button
 * with a trophy, the level's line and the reward. The popup component is attached and hidden
 * first, and gets its texts at the end, once they exist.
 */
#include "scenes/popups/VictoryPopupLayout.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "scenes/UiBuilder.h"
#include "scenes/popups/PopupStyle.h"
#include "ui/level/VictoryPopup.h"

namespace Scenes {
namespace {

using namespace PopupStyle;

// The lose notice's panel, with a trophy in place of the broken heart.
constexpr glm::vec2 VICTORY_PANEL_SIZE{900.0f, 900.0f};
constexpr glm::vec2 TROPHY_POSITION{0.0f, 165.0f};
constexpr float TROPHY_SIZE = 150.0f;
constexpr glm::vec2 LEVEL_LINE_POSITION{0.0f, 48.0f};
// The row spans 5 to -165, which leaves 35 units above the button's top at -200.
constexpr glm::vec2 REWARD_POSITION{0.0f, -80.0f};

} // namespace

UI::Popups::Core::VictoryPopup& BuildVictoryPopup(UiBuilder& ui, engine::Transform& parent,
                                                  const std::filesystem::path& dir) {
    const BuiltPopup built =
        BuildPopup(ui, parent, "VictoryPopup", "VICTORY!", "CONTINUE", VICTORY_PANEL_SIZE);
    built.Title->SetColor(GOLD);
    auto& popup = AddPopup<UI::Popups::Core::VictoryPopup>(built);
    Picture(ui, *built.Panel, "Trophy", TROPHY_POSITION, glm::vec2(TROPHY_SIZE), dir / "victory.svg");
    engine::Text& level = ui.Label("Level", *built.Panel, {0.5f, 0.5f}, LEVEL_LINE_POSITION, TITLE_SIZE, "",
                                   SUBTITLE_FONT_SIZE, SUBTITLE_COLOR);
    level.SetWeight(engine::FontWeight::Bold);
    const RewardRow reward = Reward(ui, *built.Panel, dir, REWARD_POSITION);
    // The level's text starts empty and the amount at "0"; these pointers let the popup fill them
    // in.
    popup.SetViews({&level, reward.Amount});
    return popup;
}

} // namespace Scenes
