#include "scenes/LevelPopups.h"

#include <array>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/progression/PlayerCompanionPickModel.h"
#include "data/GradeIconsData.h"
#include "data/TalentsData.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/OrientationLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/UiBuilder.h"
#include "services/audio/ButtonClickSound.h"
#include "ui/level/LosePopup.h"
#include "ui/level/PausePopup.h"
#include "ui/level/PickCompanionPopup.h"
#include "ui/level/PickCompanionPopupItem.h"
#include "ui/level/PickCompanionPopupMiniItem.h"
#include "ui/level/WaveFinishedPopup.h"
#include "ui/level/WaveProgressIcon.h"

namespace Scenes {
namespace {

using engine::Color;
using UI::Popups::Core::PickCompanionPopupItem;
using UI::Popups::Core::PickCompanionPopupMiniItem;

struct ButtonColors {
    Color Lip;
    Color Highlight;
    Color Face;
};

// Canvas units of the 1080 x 1920 reference screen.
constexpr glm::vec2 PANEL_SIZE{900.0f, 640.0f};
constexpr float PANEL_RADIUS = 36.0f;
// The lighter edge along the panel's top.
constexpr float PANEL_RIM = 10.0f;
constexpr float LOWER_TONE_HEIGHT = 300.0f;
constexpr glm::vec2 TITLE_SIZE{840.0f, 120.0f};
constexpr float TITLE_FONT_SIZE = 76.0f;
constexpr glm::vec2 BUTTON_SIZE{580.0f, 160.0f};
constexpr float BUTTON_RADIUS = 28.0f;
// The darker lip under the button's face that makes it stand out.
constexpr float BUTTON_LIP = 12.0f;
constexpr float CAPTION_FONT_SIZE = 64.0f;
// A soft shadow of a few translucent layers, each a little larger than the last.
constexpr int SHADOW_LAYERS = 4;
constexpr float SHADOW_SPREAD = 9.0f;
constexpr glm::vec2 SHADOW_OFFSET{0.0f, -22.0f};
constexpr float PRESSED_SCALE = 0.95f;

const Color BACKDROP = Color::FromHex("#060914A0");
const Color SHADOW = Color::FromHex("#0000001C");
const Color PANEL_RIM_COLOR = Color::FromHex("#9DB0FF");
const Color PANEL_UPPER = Color::FromHex("#3551B8");
const Color PANEL_LOWER = Color::FromHex("#263C8F");
const Color TITLE_COLOR = Color::FromHex("#FFFFFF");
const Color BUTTON_FACE = Color::FromHex("#3DCB5F");
const Color BUTTON_HIGHLIGHT = Color::FromHex("#7BEA93");
const Color BUTTON_LIP_COLOR = Color::FromHex("#1E8438");
const Color CAPTION_COLOR = Color::FromHex("#FFFFFF");

// The companion pick: a tall panel with three offer cards stacked under the title and the squad's
// strip in its lower tone.
constexpr glm::vec2 PICK_PANEL_SIZE{1000.0f, 1660.0f};
constexpr float PICK_LOWER_TONE_HEIGHT = 300.0f;
constexpr glm::vec2 PICK_TITLE_POSITION{0.0f, 712.0f};
constexpr glm::vec2 PICK_SUBTITLE_POSITION{0.0f, 628.0f};
constexpr float PICK_TITLE_FONT_SIZE = 84.0f;
constexpr float SUBTITLE_FONT_SIZE = 44.0f;
constexpr glm::vec2 CARD_SIZE{920.0f, 330.0f};
constexpr float FIRST_CARD_Y = 398.0f;
constexpr float CARD_STEP = 360.0f;
constexpr float CARD_RADIUS = 30.0f;
constexpr float CARD_LIP = 10.0f;
// The type's picture inside a trim of the grade's colour, the grade's picture on its lower corner.
constexpr glm::vec2 SWATCH_CENTRE{-330.0f, 14.0f};
constexpr float SWATCH_SIZE = 196.0f;
constexpr float SWATCH_RADIUS = 26.0f;
constexpr float TRIM_WIDTH = 12.0f;
// A line of the card's face between trim and picture, so a trim of the picture's own hue still reads.
constexpr float TRIM_GAP = 5.0f;
constexpr glm::vec2 GRADE_BADGE_CENTRE{-245.0f, -92.0f};
constexpr float GRADE_BADGE_SIZE = 84.0f;
// The type's accent along the card's left edge.
constexpr glm::vec2 ACCENT_CENTRE{-448.0f, 4.0f};
constexpr glm::vec2 ACCENT_SIZE{12.0f, 250.0f};
// The texts' column, right of the swatch: the name and level beside the pick button at the top right,
// the description or the changed stats across the card's width below them.
constexpr float TEXT_LEFT = -200.0f;
constexpr float TEXT_WIDTH = 440.0f;
constexpr float BODY_WIDTH = 640.0f;
constexpr float NAME_Y = 106.0f;
constexpr float NAME_FONT_SIZE = 46.0f;
constexpr float LEVEL_Y = 50.0f;
constexpr float LEVEL_FONT_SIZE = 38.0f;
constexpr float DESCRIPTION_Y = -62.0f;
constexpr float DESCRIPTION_HEIGHT = 120.0f;
constexpr float DESCRIPTION_FONT_SIZE = 34.0f;
// About as many characters of the description's size as fit across the body.
constexpr int DESCRIPTION_LINE_LENGTH = 34;
// Grades change up to nine stats: two columns of at most five lines fit under the level.
constexpr float STAT_Y = 4.0f;
constexpr float STAT_FONT_SIZE = 30.0f;
constexpr glm::vec2 STAT_LINE_STEP{0.0f, -33.0f};
constexpr int STAT_COLUMNS = 2;
constexpr glm::vec2 STAT_COLUMN_STEP{BODY_WIDTH / STAT_COLUMNS, 0.0f};
// The new or upgrade mark follows the level text.
constexpr glm::vec2 MARK_CENTRE{60.0f, LEVEL_Y};
constexpr glm::vec2 MARK_SIZE{170.0f, 50.0f};
constexpr float MARK_FONT_SIZE = 28.0f;
constexpr glm::vec2 PICK_BUTTON_CENTRE{350.0f, 98.0f};
constexpr glm::vec2 PICK_BUTTON_SIZE{170.0f, 104.0f};
constexpr float PICK_BUTTON_RADIUS = 22.0f;
constexpr float PICK_BUTTON_LIP = 9.0f;
constexpr float PICK_CAPTION_FONT_SIZE = 44.0f;
// The squad's strip.
constexpr glm::vec2 STRIP_POSITION{0.0f, -690.0f};
constexpr glm::vec2 STRIP_SIZE{920.0f, 240.0f};
constexpr glm::vec2 STRIP_LABEL_POSITION{0.0f, 82.0f};
constexpr float STRIP_LABEL_FONT_SIZE = 36.0f;
constexpr glm::vec2 MINI_POSITION{0.0f, -22.0f};
constexpr float MINI_SIZE = 116.0f;
constexpr float MINI_STEP = 140.0f;
constexpr glm::vec2 MINI_BADGE_CENTRE{44.0f, -44.0f};
constexpr float MINI_BADGE_SIZE = 56.0f;

const Color PICK_TITLE_COLOR = Color::FromHex("#FFDC30");

// Sideways, the cards stand in a column on the right and the title and the squad's strip on the left, so
// the popup fills the width instead of shrinking to the screen's height.
constexpr glm::vec2 PICK_SIDEWAYS_PANEL_SIZE{1880.0f, 1060.0f};
constexpr float SIDEWAYS_CARD_X = 420.0f;
constexpr float SIDEWAYS_FIRST_CARD_Y = 340.0f;
constexpr float SIDEWAYS_CARD_STEP = 340.0f;
constexpr float SIDEWAYS_LEFT_COLUMN_X = -490.0f;
constexpr glm::vec2 SIDEWAYS_TITLE_POSITION{SIDEWAYS_LEFT_COLUMN_X, 330.0f};
constexpr glm::vec2 SIDEWAYS_SUBTITLE_POSITION{SIDEWAYS_LEFT_COLUMN_X, 240.0f};
constexpr glm::vec2 SIDEWAYS_STRIP_POSITION{SIDEWAYS_LEFT_COLUMN_X, -380.0f};

// The wave summary: title, the strip of waves, the reward so far, the button.
constexpr glm::vec2 WAVE_PANEL_SIZE{900.0f, 860.0f};
constexpr glm::vec2 WAVE_STRIP_POSITION{0.0f, 130.0f};
constexpr glm::vec2 WAVE_STRIP_SIZE{680.0f, 120.0f};
constexpr float WAVE_TRACK_HEIGHT = 36.0f;
constexpr float WAVE_BAR_HEIGHT = 22.0f;
constexpr float WAVE_ICON_SIZE = 112.0f;
constexpr glm::vec2 WAVE_REWARD_POSITION{0.0f, -40.0f};
const Color WAVE_TRACK_COLOR = Color::FromHex("#0D1433");
const Color WAVE_RED_COLOR = Color::FromHex("#E0483A");
const Color WAVE_GOLD_COLOR = Color::FromHex("#FFC21A");
// A label over a coin and the amount.
constexpr glm::vec2 REWARD_SIZE{600.0f, 170.0f};
constexpr glm::vec2 REWARD_LABEL_POSITION{0.0f, 52.0f};
constexpr float REWARD_LABEL_FONT_SIZE = 38.0f;
constexpr glm::vec2 REWARD_COIN_POSITION{-90.0f, -30.0f};
constexpr float REWARD_COIN_SIZE = 92.0f;
constexpr glm::vec2 REWARD_AMOUNT_POSITION{90.0f, -30.0f};
constexpr glm::vec2 REWARD_AMOUNT_SIZE{260.0f, 100.0f};
constexpr float REWARD_FONT_SIZE = 84.0f;
const Color REWARD_COLOR = Color::FromHex("#FFDC30");
// The lose notice: title, a broken heart, a line of text, the reward the loss pays, the button.
constexpr glm::vec2 LOSE_PANEL_SIZE{900.0f, 900.0f};
constexpr glm::vec2 LOSE_HEART_POSITION{0.0f, 165.0f};
constexpr float LOSE_HEART_SIZE = 140.0f;
constexpr glm::vec2 LOSE_NOTE_POSITION{0.0f, 48.0f};
constexpr glm::vec2 LOSE_REWARD_POSITION{0.0f, -80.0f};
const Color DEFEAT_TITLE_COLOR = Color::FromHex("#FF6B7A");
const Color SUBTITLE_COLOR = Color::FromHex("#C9D4FF");
const ButtonColors CARD_COLORS{Color::FromHex("#111840"), Color::FromHex("#3C52A8"),
                               Color::FromHex("#1E2A66")};
const Color LEVEL_TEXT_COLOR = Color::FromHex("#A9BBFF");
const Color DESCRIPTION_COLOR = Color::FromHex("#CBD5FF");
const Color WHITE = Color::FromHex("#FFFFFF");
const Color NEW_MARK_COLOR = Color::FromHex("#3DCB5F");
const Color NEW_MARK_TEXT = Color::FromHex("#FFFFFF");
const Color LEVEL_MARK_COLOR = Color::FromHex("#FFB830");
const Color LEVEL_MARK_TEXT = Color::FromHex("#3A2500");
const Color STRIP_LABEL_COLOR = Color::FromHex("#C9D4FF");

// Where the popups' pictures come from, and the table that names the pick cards' stats.
struct Pictures {
    std::filesystem::path Dir;
    const Data::GradeIconsData* GradeIcons = nullptr;
    const Data::TalentsData* Talents = nullptr;
};

// A picture that lets touches through to the button under it; its file is set when it is shown.
engine::Image& Picture(UiBuilder& ui, engine::Transform& parent, const std::string& name, glm::vec2 position,
                       glm::vec2 size, const std::filesystem::path& file = {}) {
    engine::Image& image = ui.Panel(name, parent, {0.5f, 0.5f}, position, size, WHITE);
    image.SetSprite(file);
    image.SetRaycastTarget(false);
    return image;
}

// A button drawn in several pieces: each piece takes the state's tint, and a press shrinks it a little.
class PopupButton : public engine::Button {
public:
    void AddPieces(const std::vector<engine::Image*>& pieces) {
        _pieces.insert(_pieces.end(), pieces.begin(), pieces.end());
    }

protected:
    void DoStateTransition(SelectionState state, bool /*instant*/) override {
        const Color tint = state == SelectionState::Pressed    ? Colors().PressedColor
                           : state == SelectionState::Disabled ? Colors().DisabledColor
                                                               : Colors().NormalColor;
        for (engine::Image* piece : _pieces) {
            piece->SetTintColor(tint);
        }
        GetTransform().SetLocalScale(glm::vec3(state == SelectionState::Pressed ? PRESSED_SCALE : 1.0f));
    }

    void RemapReferences(const engine::CloneMap& map) override {
        engine::Button::RemapReferences(map);
        for (engine::Image*& piece : _pieces) {
            piece = map.Map(piece);
        }
    }

private:
    std::vector<engine::Image*> _pieces;
};

void Shadow(UiBuilder& ui, engine::Transform& parent, glm::vec2 size) {
    for (int layer = SHADOW_LAYERS; layer >= 1; --layer) {
        const float spread = SHADOW_SPREAD * static_cast<float>(layer);
        ui.RoundedRect("Shadow" + std::to_string(layer), parent, SHADOW_OFFSET,
                       size + glm::vec2(2.0f * spread), PANEL_RADIUS + spread, SHADOW);
    }
}

// Two tones, the lighter above, under a light edge along the top.
void Panel(UiBuilder& ui, engine::Transform& parent, glm::vec2 size, float lowerToneHeight) {
    Shadow(ui, parent, size);
    ui.RoundedRect("Rim", parent, {0.0f, 0.0f}, size, PANEL_RADIUS, PANEL_RIM_COLOR);
    const glm::vec2 bodySize = size - glm::vec2(0.0f, PANEL_RIM);
    ui.RoundedRect("Body", parent, {0.0f, -PANEL_RIM * 0.5f}, bodySize, PANEL_RADIUS, PANEL_UPPER);
    const float lowerCentre = -size.y * 0.5f + lowerToneHeight * 0.5f;
    ui.RoundedRect("Lower", parent, {0.0f, lowerCentre}, {size.x, lowerToneHeight}, PANEL_RADIUS,
                   PANEL_LOWER);
    // Squares off the lower tone's top corners, where it meets the upper one.
    ui.Panel("LowerTop", parent, {0.5f, 0.5f}, {0.0f, lowerCentre + (lowerToneHeight - PANEL_RADIUS) * 0.5f},
             {size.x, PANEL_RADIUS}, PANEL_LOWER);
}

struct BuiltButton {
    engine::Button* Button = nullptr;
    engine::Text* Caption = nullptr;
};

// A raised face over a darker lip, with a lighter edge along its top, filling `size` around the centre
// of `parent`.
std::vector<engine::Image*> ButtonPieces(UiBuilder& ui, engine::Transform& parent, glm::vec2 size,
                                         float radius, float lip, const ButtonColors& colors) {
    std::vector<engine::Image*> pieces =
        ui.RoundedRect("Lip", parent, {0.0f, -lip * 0.5f}, size - glm::vec2(0.0f, lip), radius, colors.Lip);
    const glm::vec2 faceSize = size - glm::vec2(0.0f, 2.0f * lip);
    for (engine::Image* piece :
         ui.RoundedRect("Highlight", parent, {0.0f, lip * 0.5f}, faceSize, radius, colors.Highlight)) {
        pieces.push_back(piece);
    }
    for (engine::Image* piece : ui.RoundedRect("Face", parent, {0.0f, lip * 0.25f},
                                               faceSize - glm::vec2(0.0f, lip * 0.5f), radius, colors.Face)) {
        pieces.push_back(piece);
    }
    return pieces;
}

const ButtonColors GREEN_BUTTON{BUTTON_LIP_COLOR, BUTTON_HIGHLIGHT, BUTTON_FACE};
const ButtonColors RED_BUTTON{Color::FromHex("#8E1E2B"), Color::FromHex("#F27A86"),
                              Color::FromHex("#D93A4A")};
const ButtonColors SWITCH_COLORS{Color::FromHex("#0D1433"), Color::FromHex("#5C74D6"),
                                 Color::FromHex("#2B3F93")};
const Color SWITCH_ON_COLOR = Color::FromHex("#5CF07E");
const Color SWITCH_OFF_COLOR = Color::FromHex("#8A93B8");
constexpr glm::vec2 SWITCH_SIZE{250.0f, 150.0f};
constexpr float SWITCH_SPACING = 275.0f;
constexpr float SWITCH_ROW_Y = 30.0f;
constexpr float SWITCH_FONT_SIZE = 34.0f;
constexpr float SWITCH_STATE_FONT_SIZE = 42.0f;
constexpr glm::vec2 LEAVE_SIZE{460.0f, 130.0f};
constexpr float LEAVE_FONT_SIZE = 48.0f;
constexpr glm::vec2 EXIT_PANEL_SIZE{820.0f, 420.0f};
constexpr float EXIT_LOWER_TONE_HEIGHT = 180.0f;
constexpr glm::vec2 EXIT_BUTTON_SIZE{320.0f, 130.0f};
// The joystick's options, a row under the leave button.
constexpr float STICK_ROW_Y = -PANEL_SIZE.y * 0.5f - 300.0f;
// Sideways the pause panel and the rows under it move up together, to fit the screen's height.
constexpr glm::vec2 PAUSE_SIDEWAYS_SHIFT{0.0f, 175.0f};
constexpr float STICK_SPACING = 140.0f;
const Color STICK_VALUE_COLOR = Color::FromHex("#FFFFFF");

BuiltButton FaceButton(UiBuilder& ui, engine::Transform& parent, const std::string& name, glm::vec2 position,
                       glm::vec2 size, const std::string& caption, const ButtonColors& colors,
                       float fontSize) {
    engine::RectTransform& root = ui.Widget(name, parent, {0.5f, 0.5f}, position, size);
    engine::Transform& transform = root.GetGameObject().GetTransform();
    auto& button = root.GetGameObject().AddComponent<PopupButton>();
    root.GetGameObject().AddComponent<Services::ButtonClickSound>().SetAudio(ui.ClickAudio());
    button.AddPieces(ButtonPieces(ui, transform, size, BUTTON_RADIUS, BUTTON_LIP, colors));
    const glm::vec2 faceSize = size - glm::vec2(0.0f, 2.0f * BUTTON_LIP);
    engine::Text& text = ui.Label("Caption", transform, {0.5f, 0.5f}, {0.0f, BUTTON_LIP * 0.25f}, faceSize,
                                  caption, fontSize, CAPTION_COLOR);
    text.SetWeight(engine::FontWeight::Bold);
    return {&button, &text};
}

struct BuiltPopup {
    engine::GameObject* Root = nullptr;
    engine::Transform* Panel = nullptr;
    engine::Text* Title = nullptr;
    BuiltButton Button;
};

// The title sits this far below the panel's top edge, the button's centre this far above its bottom.
constexpr float TITLE_INSET = 160.0f;
constexpr float BUTTON_INSET = 170.0f;

BuiltPopup BuildPopup(UiBuilder& ui, engine::Transform& parent, const std::string& name,
                      const std::string& title, const std::string& caption, glm::vec2 size = PANEL_SIZE) {
    engine::RectTransform& root = ui.Stretched(name, parent, {0.0f, 0.0f}, {1.0f, 1.0f});
    // The dimmed screen also keeps touches from the joystick and the world below.
    root.GetGameObject().AddComponent<engine::Image>().SetColor(BACKDROP);
    engine::Transform& panel =
        ui.Widget("Panel", root.GetGameObject().GetTransform(), {0.5f, 0.5f}, {0.0f, 0.0f}, size)
            .GetGameObject()
            .GetTransform();
    Panel(ui, panel, size, LOWER_TONE_HEIGHT);
    engine::Text& titleText = ui.Label("Title", panel, {0.5f, 0.5f}, {0.0f, size.y * 0.5f - TITLE_INSET},
                                       TITLE_SIZE, title, TITLE_FONT_SIZE, TITLE_COLOR);
    titleText.SetWeight(engine::FontWeight::Bold);
    const BuiltButton button = FaceButton(ui, panel, "Button", {0.0f, BUTTON_INSET - size.y * 0.5f},
                                          BUTTON_SIZE, caption, GREEN_BUTTON, CAPTION_FONT_SIZE);
    return {&root.GetGameObject(), &panel, &titleText, button};
}

template <class T> T& AddPopup(const BuiltPopup& built) {
    auto& popup = built.Root->AddComponent<T>();
    popup.SetCloseButton(built.Button.Button);
    built.Root->SetActive(false);
    return popup;
}

// A label of the card's text column, its left edge on the column's.
engine::Text& ColumnLabel(UiBuilder& ui, engine::Transform& card, const std::string& name, float y,
                          float height, float fontSize, Color color, float width = TEXT_WIDTH) {
    engine::Text& label = ui.Label(name, card, {0.5f, 0.5f}, {TEXT_LEFT + width * 0.5f, y}, {width, height},
                                   "", fontSize, color);
    label.SetAlignment(engine::TextAlign::Left);
    return label;
}

engine::GameObject& Mark(UiBuilder& ui, engine::Transform& card, const std::string& name,
                         const std::string& caption, Color face, Color text) {
    engine::GameObject& mark = ui.Widget(name, card, {0.5f, 0.5f}, MARK_CENTRE, MARK_SIZE).GetGameObject();
    ui.RoundedRect("Pill", mark.GetTransform(), {0.0f, 0.0f}, MARK_SIZE, MARK_SIZE.y * 0.5f, face);
    ui.Label("Caption", mark.GetTransform(), {0.5f, 0.5f}, {0.0f, 0.0f}, MARK_SIZE, caption, MARK_FONT_SIZE,
             text)
        .SetWeight(engine::FontWeight::Bold);
    return mark;
}

// The whole card is its button, so a thumb may land anywhere on it; the green face on its right says so.
PickCompanionPopupItem& BuildCard(UiBuilder& ui, engine::Transform& panel, const Pictures& pictures,
                                  int index) {
    const glm::vec2 anchor{0.5f, 0.5f};
    engine::GameObject& card =
        ui.Widget("Card" + std::to_string(index + 1), panel, anchor,
                  {0.0f, FIRST_CARD_Y - CARD_STEP * static_cast<float>(index)}, CARD_SIZE)
            .GetGameObject();
    engine::Transform& transform = card.GetTransform();
    auto& button = card.AddComponent<PopupButton>();
    button.AddPieces(ButtonPieces(ui, transform, CARD_SIZE, CARD_RADIUS, CARD_LIP, CARD_COLORS));

    PickCompanionPopupItem::Views views;
    views.PickCompanion = &button;
    views.PicturesDir = pictures.Dir;
    views.GradeIcons = pictures.GradeIcons;
    views.TalentsData = pictures.Talents;
    views.Hue = ui.RoundedRect("Accent", transform, ACCENT_CENTRE, ACCENT_SIZE, ACCENT_SIZE.x * 0.5f,
                               UI::Popups::Core::LookOf(Data::CompanionType::Knife).Hue);
    views.LevelTrim =
        ui.RoundedRect("Trim", transform, SWATCH_CENTRE, glm::vec2(SWATCH_SIZE + 2.0f * TRIM_WIDTH),
                       SWATCH_RADIUS + TRIM_WIDTH, UI::Popups::Core::GradeColor(1));
    ui.RoundedRect("TrimGap", transform, SWATCH_CENTRE, glm::vec2(SWATCH_SIZE + 2.0f * TRIM_GAP),
                   SWATCH_RADIUS + TRIM_GAP, CARD_COLORS.Face);
    views.Icon = &Picture(ui, transform, "Icon", SWATCH_CENTRE, glm::vec2(SWATCH_SIZE));
    views.LevelIcon = &Picture(ui, transform, "LevelIcon", GRADE_BADGE_CENTRE, glm::vec2(GRADE_BADGE_SIZE));

    views.Name =
        &ColumnLabel(ui, transform, "Name", NAME_Y, NAME_FONT_SIZE * 1.3f, NAME_FONT_SIZE, TITLE_COLOR);
    views.Name->SetWeight(engine::FontWeight::Bold);
    views.LevelText = &ColumnLabel(ui, transform, "Level", LEVEL_Y, LEVEL_FONT_SIZE * 1.3f, LEVEL_FONT_SIZE,
                                   LEVEL_TEXT_COLOR);
    views.LevelText->SetWeight(engine::FontWeight::Bold);
    views.Description = &ColumnLabel(ui, transform, "Description", DESCRIPTION_Y, DESCRIPTION_HEIGHT,
                                     DESCRIPTION_FONT_SIZE, DESCRIPTION_COLOR, BODY_WIDTH);
    views.DescriptionLineLength = DESCRIPTION_LINE_LENGTH;
    views.NewMark = &Mark(ui, transform, "NewMark", "NEW", NEW_MARK_COLOR, NEW_MARK_TEXT);
    views.LevelMark = &Mark(ui, transform, "LevelMark", "UPGRADE", LEVEL_MARK_COLOR, LEVEL_MARK_TEXT);

    engine::Transform& pick = ui.Widget("Pick", transform, anchor, PICK_BUTTON_CENTRE, PICK_BUTTON_SIZE)
                                  .GetGameObject()
                                  .GetTransform();
    button.AddPieces(
        ButtonPieces(ui, pick, PICK_BUTTON_SIZE, PICK_BUTTON_RADIUS, PICK_BUTTON_LIP, GREEN_BUTTON));
    ui.Label("Caption", pick, anchor, {0.0f, PICK_BUTTON_LIP * 0.25f},
             PICK_BUTTON_SIZE - glm::vec2(0.0f, 2.0f * PICK_BUTTON_LIP), "PICK", PICK_CAPTION_FONT_SIZE,
             CAPTION_COLOR)
        .SetWeight(engine::FontWeight::Bold);

    engine::Text& stat = ColumnLabel(ui, transform, "StatLine", STAT_Y, STAT_FONT_SIZE * 1.25f,
                                     STAT_FONT_SIZE, TITLE_COLOR, STAT_COLUMN_STEP.x);
    stat.GetGameObject().SetActive(false);
    views.StatTemplate = &stat;
    views.StatsRoot = &transform;
    views.StatLineStep = STAT_LINE_STEP;
    views.StatColumns = STAT_COLUMNS;
    views.StatColumnStep = STAT_COLUMN_STEP;

    auto& item = card.AddComponent<PickCompanionPopupItem>();
    item.SetViews(std::move(views));
    return item;
}

const PickCompanionPopupMiniItem& BuildMiniTemplate(UiBuilder& ui, engine::Transform& strip,
                                                    const Pictures& pictures) {
    const glm::vec2 anchor{0.5f, 0.5f};
    engine::GameObject& root =
        ui.Widget("MiniCompanion", strip, anchor, MINI_POSITION, glm::vec2(MINI_SIZE)).GetGameObject();
    engine::Transform& transform = root.GetTransform();
    PickCompanionPopupMiniItem::Views views;
    views.Icon = &Picture(ui, transform, "Icon", {0.0f, 0.0f}, glm::vec2(MINI_SIZE));
    views.Grade = &Picture(ui, transform, "Grade", MINI_BADGE_CENTRE, glm::vec2(MINI_BADGE_SIZE));
    views.GradeIcons = pictures.GradeIcons;
    views.PicturesDir = pictures.Dir;
    auto& item = root.AddComponent<PickCompanionPopupMiniItem>();
    item.SetViews(std::move(views));
    root.SetActive(false);
    return item;
}

UI::Popups::Core::PickCompanionPopup& BuildPickCompanionPopup(UiBuilder& ui, engine::Transform& parent,
                                                              const Pictures& pictures) {
    const glm::vec2 anchor{0.5f, 0.5f};
    engine::GameObject& root =
        ui.Stretched("PickCompanionPopup", parent, {0.0f, 0.0f}, {1.0f, 1.0f}).GetGameObject();
    root.AddComponent<engine::Image>().SetColor(BACKDROP);
    engine::RectTransform& panelRect =
        ui.Widget("Panel", root.GetTransform(), anchor, {0.0f, 0.0f}, PICK_PANEL_SIZE);
    engine::Transform& panel = panelRect.GetTransform();
    auto& layout = root.AddComponent<engine::OrientationLayout>();
    layout.Place(panelRect, {{0.0f, 0.0f}, PICK_PANEL_SIZE}, {{0.0f, 0.0f}, PICK_SIDEWAYS_PANEL_SIZE});
    // Each arrangement has its own face, drawn under everything else on the panel.
    for (const bool sideways : {false, true}) {
        engine::Transform& face =
            ui.Widget(sideways ? "SidewaysFace" : "UprightFace", panel, anchor, {0.0f, 0.0f}, {0.0f, 0.0f})
                .GetTransform();
        Panel(ui, face, sideways ? PICK_SIDEWAYS_PANEL_SIZE : PICK_PANEL_SIZE, PICK_LOWER_TONE_HEIGHT);
        layout.ShowOnlyIn(face.GetGameObject(), sideways);
    }
    const auto place = [&layout](engine::Text& text, glm::vec2 upright, glm::vec2 sideways) {
        auto& rect = text.GetGameObject().RequireComponent<engine::RectTransform>();
        layout.Place(rect, {upright, rect.SizeDelta()}, {sideways, rect.SizeDelta()});
        return &text;
    };
    place(ui.Label("Title", panel, anchor, PICK_TITLE_POSITION, TITLE_SIZE, "LEVEL UP!", PICK_TITLE_FONT_SIZE,
                   PICK_TITLE_COLOR),
          PICK_TITLE_POSITION, SIDEWAYS_TITLE_POSITION)
        ->SetWeight(engine::FontWeight::Bold);
    place(ui.Label("Subtitle", panel, anchor, PICK_SUBTITLE_POSITION, TITLE_SIZE, "Pick a companion",
                   SUBTITLE_FONT_SIZE, SUBTITLE_COLOR),
          PICK_SUBTITLE_POSITION, SIDEWAYS_SUBTITLE_POSITION);

    std::array<PickCompanionPopupItem*, UI::Popups::Core::PickCompanionPopup::CARDS_COUNT> cards{};
    for (size_t k = 0; k < cards.size(); ++k) {
        cards[k] = &BuildCard(ui, panel, pictures, static_cast<int>(k));
        auto& rect = cards[k]->GetGameObject().RequireComponent<engine::RectTransform>();
        const float step = static_cast<float>(k);
        layout.Place(rect, {{0.0f, FIRST_CARD_Y - CARD_STEP * step}, CARD_SIZE},
                     {{SIDEWAYS_CARD_X, SIDEWAYS_FIRST_CARD_Y - SIDEWAYS_CARD_STEP * step}, CARD_SIZE});
    }

    engine::RectTransform& stripRect = ui.Widget("MiniCompanions", panel, anchor, STRIP_POSITION, STRIP_SIZE);
    layout.Place(stripRect, {STRIP_POSITION, STRIP_SIZE}, {SIDEWAYS_STRIP_POSITION, STRIP_SIZE});
    engine::Transform& strip = stripRect.GetTransform();
    ui.Label("Label", strip, anchor, STRIP_LABEL_POSITION, {STRIP_SIZE.x, STRIP_LABEL_FONT_SIZE * 1.3f},
             "YOUR SQUAD", STRIP_LABEL_FONT_SIZE, STRIP_LABEL_COLOR)
        .SetWeight(engine::FontWeight::Bold);
    const PickCompanionPopupMiniItem& miniTemplate = BuildMiniTemplate(ui, strip, pictures);
    strip.GetGameObject().SetActive(false);

    auto& popup = root.AddComponent<UI::Popups::Core::PickCompanionPopup>();
    popup.SetCompanionItems(cards);
    popup.SetMiniCompanions(&strip, &miniTemplate, MINI_STEP);
    root.SetActive(false);
    return popup;
}
} // namespace

// A switch: its name above, ON in green or OFF in grey on its face.
UI::Popups::Core::PausePopup::Switch PauseSwitch(UiBuilder& ui, engine::Transform& panel,
                                                 const std::string& name, glm::vec2 position) {
    const BuiltButton built =
        FaceButton(ui, panel, name, position, SWITCH_SIZE, name, SWITCH_COLORS, SWITCH_FONT_SIZE);
    built.Caption->GetGameObject().GetTransform().SetLocalPosition({0.0f, 32.0f, 0.0f});
    engine::Transform& face = built.Button->GetGameObject().GetTransform();
    const auto state = [&ui, &face](const char* objectName, const char* text, Color color) {
        engine::Text& label = ui.Label(objectName, face, {0.5f, 0.5f}, {0.0f, -34.0f}, {SWITCH_SIZE.x, 50.0f},
                                       text, SWITCH_STATE_FONT_SIZE, color);
        label.SetWeight(engine::FontWeight::Bold);
        return &label.GetGameObject();
    };
    return {built.Button, state("On", "ON", SWITCH_ON_COLOR), state("Off", "OFF", SWITCH_OFF_COLOR)};
}

// Three switches between the title and the resume button, and a leave button under the panel that opens
// a confirmation over it.
UI::Popups::Core::PausePopup::Views PauseViews(UiBuilder& ui, const BuiltPopup& pause) {
    UI::Popups::Core::PausePopup::Views views;
    engine::Transform& panel = *pause.Panel;
    views.Music = PauseSwitch(ui, panel, "MUSIC", {-SWITCH_SPACING, SWITCH_ROW_Y});
    views.Sound = PauseSwitch(ui, panel, "SOUND", {0.0f, SWITCH_ROW_Y});
    views.Vibration = PauseSwitch(ui, panel, "VIBRATION", {SWITCH_SPACING, SWITCH_ROW_Y});
    engine::Transform& root = pause.Root->GetTransform();
    // Esc and a controller's B resume.
    pause.Button.Button->GetGameObject().AddComponent<engine::BackButton>();
    views.LeftHanded = PauseSwitch(ui, root, "LEFT HAND", {-STICK_SPACING, STICK_ROW_Y});
    // The dead zone's switch shows its value in place of ON / OFF.
    const UI::Popups::Core::PausePopup::Switch zone =
        PauseSwitch(ui, root, "STICK ZONE", {STICK_SPACING, STICK_ROW_Y});
    zone.Off->SetActive(false);
    views.DeadZone = zone.Button;
    views.DeadZoneText = &zone.On->RequireComponent<engine::Text>();
    views.DeadZoneText->SetColor(STICK_VALUE_COLOR);
    views.ShowExit = FaceButton(ui, root, "ShowExit", {0.0f, -PANEL_SIZE.y * 0.5f - 110.0f}, LEAVE_SIZE,
                                "LEAVE LEVEL", RED_BUTTON, LEAVE_FONT_SIZE)
                         .Button;

    engine::RectTransform& exit = ui.Stretched("ExitPopup", root, {0.0f, 0.0f}, {1.0f, 1.0f});
    exit.GetGameObject().AddComponent<engine::Image>().SetColor(BACKDROP);
    engine::Transform& exitPanel =
        ui.Widget("Panel", exit.GetTransform(), {0.5f, 0.5f}, {0.0f, 0.0f}, EXIT_PANEL_SIZE)
            .GetGameObject()
            .GetTransform();
    Panel(ui, exitPanel, EXIT_PANEL_SIZE, EXIT_LOWER_TONE_HEIGHT);
    ui.Label("Title", exitPanel, {0.5f, 0.5f}, {0.0f, 120.0f}, {EXIT_PANEL_SIZE.x, 90.0f}, "LEAVE THE LEVEL?",
             64.0f, TITLE_COLOR)
        .SetWeight(engine::FontWeight::Bold);
    ui.Label("Note", exitPanel, {0.5f, 0.5f}, {0.0f, 40.0f}, {EXIT_PANEL_SIZE.x, 60.0f},
             "Its reward is lost.", 44.0f, SUBTITLE_COLOR);
    views.Leave = FaceButton(ui, exitPanel, "Leave", {-180.0f, -100.0f}, EXIT_BUTTON_SIZE, "LEAVE",
                             RED_BUTTON, LEAVE_FONT_SIZE)
                      .Button;
    views.BackFromExit = FaceButton(ui, exitPanel, "Back", {180.0f, -100.0f}, EXIT_BUTTON_SIZE, "BACK",
                                    GREEN_BUTTON, LEAVE_FONT_SIZE)
                             .Button;
    views.BackFromExit->GetGameObject().AddComponent<engine::BackButton>();
    views.ExitPopup = &exit.GetGameObject();
    views.ExitPopup->SetActive(false);
    return views;
}

// A label over a coin and the amount, centred on `centre`; the amount is filled in when shown.
struct RewardRow {
    engine::GameObject* Root = nullptr;
    engine::Text* Amount = nullptr;
};

RewardRow Reward(UiBuilder& ui, engine::Transform& panel, const std::filesystem::path& dir,
                 glm::vec2 centre) {
    const glm::vec2 anchor{0.5f, 0.5f};
    engine::GameObject& root = ui.Widget("Reward", panel, anchor, centre, REWARD_SIZE).GetGameObject();
    engine::Transform& transform = root.GetTransform();
    ui.Label("Label", transform, anchor, REWARD_LABEL_POSITION,
             {REWARD_SIZE.x, REWARD_LABEL_FONT_SIZE * 1.3f}, "REWARD", REWARD_LABEL_FONT_SIZE, SUBTITLE_COLOR)
        .SetWeight(engine::FontWeight::Bold);
    Picture(ui, transform, "Coin", REWARD_COIN_POSITION, glm::vec2(REWARD_COIN_SIZE), dir / "coin.svg");
    engine::Text& amount = ui.Label("Amount", transform, anchor, REWARD_AMOUNT_POSITION, REWARD_AMOUNT_SIZE,
                                    "0", REWARD_FONT_SIZE, REWARD_COLOR);
    amount.SetWeight(engine::FontWeight::Bold);
    amount.SetAlignment(engine::TextAlign::Left);
    return {&root, &amount};
}

// The strip of waves over a track: a red bar up to the next wave, a gold fill up to the cleared one,
// the wave icons on top, copied from an inactive template.
UI::Popups::Core::WaveFinishedPopup::Views WaveStrip(UiBuilder& ui, engine::Transform& panel,
                                                     const std::filesystem::path& dir) {
    const glm::vec2 anchor{0.5f, 0.5f};
    engine::RectTransform& strip = ui.Widget("Waves", panel, anchor, WAVE_STRIP_POSITION, WAVE_STRIP_SIZE);
    engine::Transform& transform = strip.GetTransform();
    ui.RoundedRect("Track", transform, {0.0f, 0.0f},
                   {WAVE_STRIP_SIZE.x + WAVE_TRACK_HEIGHT, WAVE_TRACK_HEIGHT}, WAVE_TRACK_HEIGHT * 0.5f,
                   WAVE_TRACK_COLOR);
    engine::Image& red =
        ui.Panel("RedBar", transform, {0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, WAVE_BAR_HEIGHT}, WAVE_RED_COLOR);
    red.SetRaycastTarget(false);
    engine::RectTransform& redRect = red.GetGameObject().RequireComponent<engine::RectTransform>();
    redRect.SetPivot({0.0f, 0.5f});
    engine::Image& gold = ui.Panel("GoldBar", transform, anchor, {0.0f, 0.0f},
                                   {WAVE_STRIP_SIZE.x, WAVE_BAR_HEIGHT}, WAVE_GOLD_COLOR);
    gold.SetRaycastTarget(false);
    gold.SetFillMethod(engine::Image::FillMethod::Horizontal);
    gold.SetFillAmount(0.0f);

    engine::GameObject& icon =
        ui.Widget("WaveIcon", transform, {0.0f, 0.5f}, {0.0f, 0.0f}, glm::vec2(WAVE_ICON_SIZE))
            .GetGameObject();
    UI::Popups::Core::WaveProgressIcon::Views states;
    const auto state = [&](const char* name, const char* file) {
        return &Picture(ui, icon.GetTransform(), name, {0.0f, 0.0f}, glm::vec2(WAVE_ICON_SIZE), dir / file)
                    .GetGameObject();
    };
    states.Uncompleted = state("Uncompleted", "wave_uncompleted.svg");
    states.Next = state("Next", "wave_next.svg");
    states.Completed = state("Completed", "wave_completed.svg");
    auto& template_ = icon.AddComponent<UI::Popups::Core::WaveProgressIcon>();
    template_.SetViews(states);
    icon.SetActive(false);

    UI::Popups::Core::WaveFinishedPopup::Views views;
    views.WaveProgressIconTemplate = &template_;
    views.WaveProgressIconsRoot = &strip;
    views.GoldBar = &gold;
    views.RedBar = &redRect;
    return views;
}

UI::Popups::Core::WaveFinishedPopup& BuildWaveFinishedPopup(UiBuilder& ui, engine::Transform& parent,
                                                            const std::filesystem::path& dir) {
    const BuiltPopup built = BuildPopup(ui, parent, "WaveFinishedPopup", "WAVE 1 CLEARED",
                                        UI::Popups::Core::WaveFinishedPopup::NEXT_WAVE_TEXT, WAVE_PANEL_SIZE);
    built.Title->SetColor(PICK_TITLE_COLOR);
    auto& popup = AddPopup<UI::Popups::Core::WaveFinishedPopup>(built);
    UI::Popups::Core::WaveFinishedPopup::Views views = WaveStrip(ui, *built.Panel, dir);
    views.Title = built.Title;
    views.NextWaveButtonText = built.Button.Caption;
    views.SoftRewardText = Reward(ui, *built.Panel, dir, WAVE_REWARD_POSITION).Amount;
    popup.SetViews(views);
    return popup;
}

UI::Popups::Core::LosePopup& BuildLosePopup(UiBuilder& ui, engine::Transform& parent,
                                            const std::filesystem::path& dir) {
    const BuiltPopup built = BuildPopup(ui, parent, "LosePopup", "DEFEAT", "CONTINUE", LOSE_PANEL_SIZE);
    built.Title->SetColor(DEFEAT_TITLE_COLOR);
    auto& popup = AddPopup<UI::Popups::Core::LosePopup>(built);
    Picture(ui, *built.Panel, "Heart", LOSE_HEART_POSITION, glm::vec2(LOSE_HEART_SIZE), dir / "defeat.svg");
    ui.Label("Note", *built.Panel, {0.5f, 0.5f}, LOSE_NOTE_POSITION, TITLE_SIZE, "Your squad has fallen",
             SUBTITLE_FONT_SIZE, SUBTITLE_COLOR);
    const RewardRow reward = Reward(ui, *built.Panel, dir, LOSE_REWARD_POSITION);
    popup.SetReward(reward.Root, reward.Amount);
    return popup;
}

LevelPopups BuildLevelPopups(UiBuilder& ui, engine::Transform& canvas, const std::filesystem::path& uiDir,
                             const Data::GradeIconsData& gradeIcons, const Data::TalentsData& talents) {
    engine::Transform& root =
        ui.Stretched(POPUPS_ROOT, canvas, {0.0f, 0.0f}, {1.0f, 1.0f}).GetGameObject().GetTransform();
    LevelPopups popups;
    popups.PickCompanion = &BuildPickCompanionPopup(ui, root, Pictures{uiDir, &gradeIcons, &talents});
    const std::filesystem::path popupPictures = uiDir / "popups";
    popups.WaveFinished = &BuildWaveFinishedPopup(ui, root, popupPictures);
    popups.Lose = &BuildLosePopup(ui, root, popupPictures);
    const BuiltPopup pause = BuildPopup(ui, root, "PausePopup", "PAUSED", "RESUME");
    popups.Pause = &AddPopup<UI::Popups::Core::PausePopup>(pause);
    const UI::Popups::Core::PausePopup::Views pauseViews = PauseViews(ui, pause);
    popups.Pause->SetViews(pauseViews);
    auto& pauseLayout = pause.Root->AddComponent<engine::OrientationLayout>();
    for (engine::GameObject* moved :
         {&pause.Panel->GetGameObject(), &pauseViews.ShowExit->GetGameObject(),
          &pauseViews.LeftHanded.Button->GetGameObject(), &pauseViews.DeadZone->GetGameObject()}) {
        auto& rect = moved->RequireComponent<engine::RectTransform>();
        pauseLayout.Place(rect, {rect.AnchoredPosition(), rect.SizeDelta()},
                          {rect.AnchoredPosition() + PAUSE_SIDEWAYS_SHIFT, rect.SizeDelta()});
    }
    return popups;
}

} // namespace Scenes
