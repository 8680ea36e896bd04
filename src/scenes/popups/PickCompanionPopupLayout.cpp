/*
 * Builds the companion pick as a hidden tree of widgets and hands pointers to them over to the
 * components that run it. The root dims the screen and the panel gets one face per orientation;
 * then BuildCard and BuildMiniTemplate make the cards and one squad picture, collect what they
 * made in a Views struct and give it to the item component. OrientationLayout on the root holds an
 * upright and a sideways slot for the panel, the texts, the cards and the strip, while a card's
 * inside stays the same in both. The popup component comes last, when the cards and the template
 * it receives exist.
 */
#include "scenes/popups/PickCompanionPopupLayout.h"

#include <array>
#include <string>
#include <utility>

#include "core/progression/PlayerCompanionPickModel.h"
#include "data/GradeIconsData.h"
#include "data/TalentsData.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/OrientationLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/UiBuilder.h"
#include "scenes/popups/PopupStyle.h"
#include "ui/level/PickCompanionPopup.h"
#include "ui/level/PickCompanionPopupItem.h"
#include "ui/level/PickCompanionPopupMiniItem.h"

namespace Scenes {
namespace {

using engine::Color;
using namespace PopupStyle;
using UI::Popups::Core::PickCompanionPopupItem;
using UI::Popups::Core::PickCompanionPopupMiniItem;

// The companion pick: a tall panel with three offer cards stacked under the title and the squad's
// strip in its lower tone.
constexpr glm::vec2 PICK_PANEL_SIZE{1000.0f, 1660.0f};
// Measured from the panel's bottom. Upright it covers -830 to -530, below the last card's end at
// -487; sideways it covers -530 to -230, with the strip at its middle, -380.
constexpr float PICK_LOWER_TONE_HEIGHT = 300.0f;
constexpr glm::vec2 PICK_TITLE_POSITION{0.0f, 712.0f};
constexpr glm::vec2 PICK_SUBTITLE_POSITION{0.0f, 628.0f};
constexpr float PICK_TITLE_FONT_SIZE = 84.0f;
constexpr glm::vec2 CARD_SIZE{920.0f, 330.0f};
constexpr float FIRST_CARD_Y = 398.0f;
// The card's height of 330 plus a gap of 30, so the centres fall at 398, 38 and -322. A step below
// 330 would make the cards overlap, and their touch areas with them.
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
// The badge spans x from -287 to -203, across the swatch's right edge at -232, and stops 3 units
// before the text column at -200; a larger one would run into the description.
constexpr glm::vec2 GRADE_BADGE_CENTRE{-245.0f, -92.0f};
constexpr float GRADE_BADGE_SIZE = 84.0f;
// The type's accent along the card's left edge.
constexpr glm::vec2 ACCENT_CENTRE{-448.0f, 4.0f};
constexpr glm::vec2 ACCENT_SIZE{12.0f, 250.0f};
// The texts' column, right of the swatch: the name and level beside the pick button at the top right,
// the description or the changed stats across the card's width below them.
constexpr float TEXT_LEFT = -200.0f;
// The name's box ends at 240, 25 units before the pick button's left edge at 265.
constexpr float TEXT_WIDTH = 440.0f;
// The body ends at 440, so it runs beneath the pick button. They stay apart by height: the
// button's bottom is at 46, the first stat line's top near 23 and the description's at -2.
constexpr float BODY_WIDTH = 640.0f;
constexpr float NAME_Y = 106.0f;
constexpr float NAME_FONT_SIZE = 46.0f;
constexpr float LEVEL_Y = 50.0f;
constexpr float LEVEL_FONT_SIZE = 38.0f;
constexpr float DESCRIPTION_Y = -62.0f;
constexpr float DESCRIPTION_HEIGHT = 120.0f;
// With 34 characters over 640 units, each gets about 19 units at this size. Change the size or the
// body's width and the line length below has to follow.
constexpr float DESCRIPTION_FONT_SIZE = 34.0f;
// About as many characters of the description's size as fit across the body.
constexpr int DESCRIPTION_LINE_LENGTH = 34;
// Grades change up to nine stats: two columns of at most five lines fit under the level.
constexpr float STAT_Y = 4.0f;
constexpr float STAT_FONT_SIZE = 30.0f;
// Five lines sit at 4, -29, -62, -95 and -128, the last ending near -147, above the card's bottom
// at -165; a sixth would cross that edge. The lines use the same area as the description, so the
// two can't be shown together.
constexpr glm::vec2 STAT_LINE_STEP{0.0f, -33.0f};
constexpr int STAT_COLUMNS = 2;
// Half the body, 320 units: the first column starts at -200 and the second at 120, ending at 440
// with the body.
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
// Leaves 24 units between pictures of 116. Six in a row take 5 * 140 + 116 = 816 units of the
// strip's 920; a seventh would need 956.
constexpr float MINI_STEP = 140.0f;
constexpr glm::vec2 MINI_BADGE_CENTRE{44.0f, -44.0f};
constexpr float MINI_BADGE_SIZE = 56.0f;

// Sideways, the cards stand in a column on the right and the title and the squad's strip on the left, so
// the popup fills the width instead of shrinking to the screen's height.
constexpr glm::vec2 PICK_SIDEWAYS_PANEL_SIZE{1880.0f, 1060.0f};
constexpr float SIDEWAYS_CARD_X = 420.0f;
constexpr float SIDEWAYS_FIRST_CARD_Y = 340.0f;
// Tighter than upright: centres at 340, 0 and -340 leave 10 units between cards, and the column
// reaches from 505 to -505 inside the panel's half height of 530.
constexpr float SIDEWAYS_CARD_STEP = 340.0f;
// A title 840 wide centred here spans -910 to -70, clear of the cards, whose left edge is at 420 -
// 460 = -40.
constexpr float SIDEWAYS_LEFT_COLUMN_X = -490.0f;
constexpr glm::vec2 SIDEWAYS_TITLE_POSITION{SIDEWAYS_LEFT_COLUMN_X, 330.0f};
constexpr glm::vec2 SIDEWAYS_SUBTITLE_POSITION{SIDEWAYS_LEFT_COLUMN_X, 240.0f};
constexpr glm::vec2 SIDEWAYS_STRIP_POSITION{SIDEWAYS_LEFT_COLUMN_X, -380.0f};

// In the order of ButtonColors: lip, highlight, face. The face colour is used again for the gap
// between trim and picture, so the two must stay the same.
const ButtonColors CARD_COLORS{Color::FromHex("#111840"), Color::FromHex("#3C52A8"),
                               Color::FromHex("#1E2A66")};
const Color LEVEL_TEXT_COLOR = Color::FromHex("#A9BBFF");
const Color DESCRIPTION_COLOR = Color::FromHex("#CBD5FF");
const Color NEW_MARK_COLOR = Color::FromHex("#3DCB5F");
const Color NEW_MARK_TEXT = Color::FromHex("#FFFFFF");
const Color LEVEL_MARK_COLOR = Color::FromHex("#FFB830");
const Color LEVEL_MARK_TEXT = Color::FromHex("#3A2500");
const Color STRIP_LABEL_COLOR = Color::FromHex("#C9D4FF");

// A label of the card's text column, its left edge on the column's.
engine::Text& ColumnLabel(UiBuilder& ui, engine::Transform& card, const std::string& name, float y,
                          float height, float fontSize, Color color, float width = TEXT_WIDTH) {
    // Labels are placed by their centre, so half the width is added to keep the left edge fixed: a
    // width of 440 gives a centre at 20, one of 640 at 120, and both start at -200.
    engine::Text& label = ui.Label(name, card, {0.5f, 0.5f}, {TEXT_LEFT + width * 0.5f, y}, {width, height},
                                   "", fontSize, color);
    label.SetAlignment(engine::TextAlign::Left);
    return label;
}

// Both marks of a card are built at the same centre, so they would cover each other if shown at
// once. The returned object is the whole mark, which lets one SetActive switch pill and caption
// together.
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
PickCompanionPopupItem& BuildCard(UiBuilder& ui, engine::Transform& panel,
                                  const PickCompanionPictures& pictures, int index) {
    const glm::vec2 anchor{0.5f, 0.5f};
    engine::GameObject& card =
        ui.Widget("Card" + std::to_string(index + 1), panel, anchor,
                  {0.0f, FIRST_CARD_Y - CARD_STEP * static_cast<float>(index)}, CARD_SIZE)
            .GetGameObject();
    engine::Transform& transform = card.GetTransform();
    // The button sits on the card's own object, so its press scale shrinks everything on the card,
    // texts and pictures included.
    auto& button = card.AddComponent<PopupButton>();
    button.AddPieces(ButtonPieces(ui, transform, CARD_SIZE, CARD_RADIUS, CARD_LIP, CARD_COLORS));

    PickCompanionPopupItem::Views views;
    views.PickCompanion = &button;
    views.PicturesDir = pictures.Dir;
    views.GradeIcons = pictures.GradeIcons;
    views.TalentsData = pictures.Talents;
    // The knife's hue here and the first grade's colour on the trim are only starting colours; the
    // pieces go into the views so that they can be recoloured for the offer.
    views.Hue = ui.RoundedRect("Accent", transform, ACCENT_CENTRE, ACCENT_SIZE, ACCENT_SIZE.x * 0.5f,
                               UI::Popups::Core::LookOf(Data::CompanionType::Knife).Hue);
    // Trim, gap and picture are built from the largest to the smallest, each over the last: 220,
    // 206 and 196 units, which leaves 7 units of trim in sight. Each radius grows by the same
    // margin as its square, 38 and 31 around 26, to keep the corners parallel.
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

    // Only a drawn face: it gets no button component of its own, and its pieces join the card's
    // button, so that card and face change tint together.
    engine::Transform& pick = ui.Widget("Pick", transform, anchor, PICK_BUTTON_CENTRE, PICK_BUTTON_SIZE)
                                  .GetGameObject()
                                  .GetTransform();
    button.AddPieces(
        ButtonPieces(ui, pick, PICK_BUTTON_SIZE, PICK_BUTTON_RADIUS, PICK_BUTTON_LIP, GREEN_BUTTON));
    // Raised by a quarter of the lip, as ButtonPieces raises the face, to centre the caption on
    // the face and not on the whole button.
    ui.Label("Caption", pick, anchor, {0.0f, PICK_BUTTON_LIP * 0.25f},
             PICK_BUTTON_SIZE - glm::vec2(0.0f, 2.0f * PICK_BUTTON_LIP), "PICK", PICK_CAPTION_FONT_SIZE,
             CAPTION_COLOR)
        .SetWeight(engine::FontWeight::Bold);

    // As wide as the column step, so that lines in neighbouring columns meet without overlapping.
    engine::Text& stat = ColumnLabel(ui, transform, "StatLine", STAT_Y, STAT_FONT_SIZE * 1.25f,
                                     STAT_FONT_SIZE, TITLE_COLOR, STAT_COLUMN_STEP.x);
    // This label is a pattern for the stat lines and not a line itself, so it stays hidden.
    stat.GetGameObject().SetActive(false);
    views.StatTemplate = &stat;
    views.StatsRoot = &transform;
    views.StatLineStep = STAT_LINE_STEP;
    views.StatColumns = STAT_COLUMNS;
    views.StatColumnStep = STAT_COLUMN_STEP;

    // Added after the pieces exist, as the views hold plain pointers to them. The struct is moved
    // from here and must not be used afterwards.
    auto& item = card.AddComponent<PickCompanionPopupItem>();
    item.SetViews(std::move(views));
    return item;
}

// Builds one squad picture with its grade in the lower right corner, reaching 14 units past the
// picture's edge. It is returned hidden, as a template that the popup receives together with
// MINI_STEP.
const PickCompanionPopupMiniItem& BuildMiniTemplate(UiBuilder& ui, engine::Transform& strip,
                                                    const PickCompanionPictures& pictures) {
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

} // namespace

UI::Popups::Core::PickCompanionPopup& BuildPickCompanionPopup(UiBuilder& ui, engine::Transform& parent,
                                                              const PickCompanionPictures& pictures) {
    const glm::vec2 anchor{0.5f, 0.5f};
    engine::GameObject& root =
        ui.Stretched("PickCompanionPopup", parent, {0.0f, 0.0f}, {1.0f, 1.0f}).GetGameObject();
    root.AddComponent<engine::Image>().SetColor(BACKDROP);
    engine::RectTransform& panelRect =
        ui.Widget("Panel", root.GetTransform(), anchor, {0.0f, 0.0f}, PICK_PANEL_SIZE);
    engine::Transform& panel = panelRect.GetTransform();
    auto& layout = root.AddComponent<engine::OrientationLayout>();
    // The first slot is the upright one, the second the sideways one, each a position and a size.
    layout.Place(panelRect, {{0.0f, 0.0f}, PICK_PANEL_SIZE}, {{0.0f, 0.0f}, PICK_SIDEWAYS_PANEL_SIZE});
    // Each arrangement has its own face, drawn under everything else on the panel.
    for (const bool sideways : {false, true}) {
        // The face widget needs no size of its own, because Panel draws around its centre with the
        // size passed to it. It exists so that a whole arrangement can be switched by one object.
        engine::Transform& face =
            ui.Widget(sideways ? "SidewaysFace" : "UprightFace", panel, anchor, {0.0f, 0.0f}, {0.0f, 0.0f})
                .GetTransform();
        Panel(ui, face, sideways ? PICK_SIDEWAYS_PANEL_SIZE : PICK_PANEL_SIZE, PICK_LOWER_TONE_HEIGHT);
        layout.ShowOnlyIn(face.GetGameObject(), sideways);
    }
    // Registers both positions of a text and keeps its size in each. It reads the size from the
    // label's rect, so the label must already have its final size.
    const auto place = [&layout](engine::Text& text, glm::vec2 upright, glm::vec2 sideways) {
        auto& rect = text.GetGameObject().RequireComponent<engine::RectTransform>();
        layout.Place(rect, {upright, rect.SizeDelta()}, {sideways, rect.SizeDelta()});
        return &text;
    };
    place(ui.Label("Title", panel, anchor, PICK_TITLE_POSITION, TITLE_SIZE, "LEVEL UP!", PICK_TITLE_FONT_SIZE,
                   GOLD),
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
        // The upright slot repeats the formula BuildCard used, so change them together. For the
        // third card, k = 2, it gives -322 upright and -340 sideways.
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
    // Hidden apart from the root, so showing the popup doesn't show the strip; the strip has to be
    // activated as well.
    strip.GetGameObject().SetActive(false);

    auto& popup = root.AddComponent<UI::Popups::Core::PickCompanionPopup>();
    popup.SetCompanionItems(cards);
    popup.SetMiniCompanions(&strip, &miniTemplate, MINI_STEP);
    root.SetActive(false);
    return popup;
}

} // namespace Scenes
