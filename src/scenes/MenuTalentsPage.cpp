/*
 * Lays out the talent page and the roll view that covers it, and returns pointers to the parts
 * that other code drives. The page methods of PageBuilder each fill their share of one
 * TalentsScreen::Views struct, which goes to the screen component once the card template is in it
 * too. The roll view clones that same template for its column, so the template has to be finished
 * before RollView runs. Siblings draw in the order they are created, which decides the order of
 * many of the calls here.
 */
#include "scenes/MenuTalentsPage.h"

#include <array>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/UiBuilder.h"
#include "ui/meta/RollTalentsView.h"
#include "ui/meta/TalentItem.h"
#include "ui/meta/TalentsScreen.h"

namespace Scenes {
namespace {

using engine::Color;

const glm::vec2 MIDDLE{0.5f, 0.5f};
const glm::vec2 TOP{0.5f, 1.0f};
const glm::vec2 TOP_LEFT{0.0f, 1.0f};
const glm::vec2 TOP_RIGHT{1.0f, 1.0f};
const glm::vec2 BOTTOM{0.5f, 0.0f};

const Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
const Color INK = Color::FromHex("#0B1120");
const Color SHADE{0.0f, 0.0f, 0.0f, 0.35f};
const Color GOLD = Color::FromHex("#FFDC30");
const Color PALE = Color::FromHex("#DDE4FF");
const Color LOCK_VEIL{0.04f, 0.07f, 0.13f, 0.5f};
const Color BADGE = Color::FromHex("#2FB45A");
const Color PILL{0.04f, 0.07f, 0.13f, 0.55f};
const Color ROLL_BACKDROP{0.02f, 0.04f, 0.1f, 0.88f};
const Color ROLL_PANEL = Color::FromHex("#24305E");
const Color ROLL_PANEL_TOP = Color::FromHex("#34458A");
const Color ROLL_WINDOW = Color::FromHex("#0E1530");

// A card of the reference canvas; the card backgrounds are drawn at this size.
const glm::vec2 CARD_SIZE{236.0f, 190.0f};
constexpr float CARD_RADIUS = 22.0f;
// The steps exceed the card size by the gaps: 250 - 236 leaves 14 units between columns and 200 -
// 190 leaves 10 between rows. Four columns take 3 * 250 + 236 = 986 units, just inside the
// 1000-unit ribbon.
constexpr float CARD_COLUMN_STEP = 250.0f;
constexpr float CARD_ROW_STEP = 200.0f;
constexpr int CARD_COLUMNS = 4;

constexpr float HEADER_Y = -80.0f;
constexpr float SECTION_HEADER_HEIGHT = 50.0f;
constexpr float SECTION_GAP = 12.0f;
// What a section needs besides its card rows: 50 + 12 = 62 units.
constexpr float SECTION_BLOCK = SECTION_HEADER_HEIGHT + SECTION_GAP;
constexpr float FIRST_RIBBON_Y = -170.0f;
// Two half ribbons of 490 units centred at -255 and 255 cover -500 to -10 and 10 to 500, so
// together they line up with a full ribbon and leave 20 units between them.
constexpr float HALF_SECTION_X = 255.0f;
constexpr float FULL_RIBBON_WIDTH = 1000.0f;
constexpr float HALF_RIBBON_WIDTH = 490.0f;

struct Section {
    const char* Title;
    const char* Ribbon;
    glm::vec2 Position;
    float Width;
};
// Common and Rare take two rows each (seven and six cards), Epic and Legendary share the last one.
constexpr float RARE_RIBBON_Y = FIRST_RIBBON_Y - 2.0f * CARD_ROW_STEP - SECTION_BLOCK;
// With the current steps the ribbons sit at -170, then -170 - 400 - 62 = -632, then -632 - 400 -
// 62 = -1094. A third row in an upper section needs its factor 2 raised, or the cards run into the
// next ribbon.
constexpr float LAST_RIBBON_Y = RARE_RIBBON_Y - 2.0f * CARD_ROW_STEP - SECTION_BLOCK;
// The order is significant: Sections() uses the index in this array as the index into RarityRoots,
// so reordering the entries would put cards under the wrong ribbon.
constexpr std::array<Section, 4> SECTIONS{{
    {"COMMON", "#5B6C8A", {0.0f, FIRST_RIBBON_Y}, FULL_RIBBON_WIDTH},
    {"RARE", "#1F5FC8", {0.0f, RARE_RIBBON_Y}, FULL_RIBBON_WIDTH},
    {"EPIC", "#6A22B8", {-HALF_SECTION_X, LAST_RIBBON_Y}, HALF_RIBBON_WIDTH},
    {"LEGENDARY", "#D9600F", {HALF_SECTION_X, LAST_RIBBON_Y}, HALF_RIBBON_WIDTH},
}};

const glm::vec2 UPGRADE_SIZE{460.0f, 164.0f};
constexpr float UPGRADE_Y = 120.0f;

// The roll: the window shows one card; the panel's covers hide the column above and below it.
constexpr int ROLL_DECOYS = 12;
constexpr float ROLL_CARD_SCALE = 1.4f;
// A scaled card is 190 * 1.4 = 266 units tall, so it fits the 300-unit window. With one card
// centred, its neighbour begins 290 - 133 = 157 units from the centre, just past the window's edge
// at 150, and stays out of sight.
constexpr float ROLL_CARD_STEP = 290.0f;
const glm::vec2 ROLL_PANEL_SIZE{640.0f, 960.0f};
constexpr float ROLL_PANEL_Y = 40.0f;
const glm::vec2 ROLL_WINDOW_SIZE{440.0f, 300.0f};
constexpr float ROLL_WINDOW_Y = 80.0f;
constexpr int FX_RAYS = 12;
const glm::vec2 FX_RAY_SIZE{130.0f, 760.0f};
const Color FX_RAY_COLOR{1.0f, 1.0f, 1.0f, 0.4f};

class PageBuilder {
public:
    // The UiBuilder is held by reference and must outlive this object; the paths are copied.
    PageBuilder(UiBuilder& ui, const std::filesystem::path& uiDir)
        : _ui(ui), _uiDir(uiDir), _talentsDir(uiDir / "talents") {}

    // The panel is white so that the sprite keeps its own colours. The raycast setting is left as
    // the panel has it, so callers that lay a picture over a control switch it off themselves.
    engine::Image& Picture(const std::string& name, engine::Transform& parent, glm::vec2 anchor,
                           glm::vec2 position, glm::vec2 size, const char* file) {
        engine::Image& image = _ui.Panel(name, parent, anchor, position, size, WHITE);
        image.SetSprite(_talentsDir / file);
        return image;
    }

    engine::Text& Bold(const std::string& name, engine::Transform& parent, glm::vec2 anchor,
                       glm::vec2 position, glm::vec2 size, const std::string& text, float fontSize,
                       Color color) {
        engine::Text& label = _ui.Label(name, parent, anchor, position, size, text, fontSize, color);
        label.SetWeight(engine::FontWeight::Bold);
        return label;
    }

    // A bold label over a dark copy of itself a little lower, so it reads on any background.
    engine::Text& Shadowed(const std::string& name, engine::Transform& parent, glm::vec2 anchor,
                           glm::vec2 position, glm::vec2 size, const std::string& text, float fontSize,
                           Color color) {
        // The shadow is created first so that it draws beneath the label; at font size 76 it lies
        // 5.32 units lower. Only the upper label is returned, so a text changed later would not
        // reach the shadow, and the callers here use this for fixed captions.
        Bold(name + "Shadow", parent, anchor, position + glm::vec2(0.0f, -fontSize * 0.07f), size, text,
             fontSize, INK);
        return Bold(name, parent, anchor, position, size, text, fontSize, color);
    }

    engine::Button& PictureButton(const std::string& name, engine::Transform& parent, glm::vec2 anchor,
                                  glm::vec2 position, glm::vec2 size, const char* file) {
        engine::Image& face = Picture(name, parent, anchor, position, size, file);
        auto& button = face.GetGameObject().AddComponent<engine::Button>();
        button.SetTargetGraphic(&face);
        // The colours are read, changed and written back, so that the states not named here keep
        // the button's own values.
        engine::Selectable::ColorBlock colors = button.Colors();
        colors.PressedColor = Color{0.72f, 0.72f, 0.72f, 1.0f};
        colors.DisabledColor = Color{0.45f, 0.47f, 0.52f, 0.8f};
        button.SetColors(colors);
        return button;
    }

    // Builds one inactive card that serves as the pattern for others. Parts are created back to
    // front: background, icon, the locked and unlocked groups, then the texts. The views struct is
    // handed to the TalentItem only when all its pointers are set.
    UI::Meta::TalentItem& CardTemplate(engine::Transform& parent) {
        engine::RectTransform& root = _ui.Widget("TalentCardTemplate", parent, TOP, {0.0f, 0.0f}, CARD_SIZE);
        engine::GameObject& card = root.GetGameObject();
        engine::Transform& transform = card.GetTransform();
        UI::Meta::TalentItem::Views views;
        views.Back = &card.AddComponent<engine::Image>();
        card.AddComponent<engine::CanvasGroup>();
        // The icon is shifted right to make room for the lock or badge: it covers x from -26 to
        // 54, while the badge ends at -78 + 29 = -49.
        views.Icon = &_ui.Panel("Icon", transform, MIDDLE, {14.0f, 5.0f}, {80.0f, 80.0f}, WHITE);
        views.Icon->SetRaycastTarget(false);

        // The locked and unlocked groups put their marks at the same place on the left and are
        // meant as alternatives. Both are left active in the template, so the choice has to be
        // made for each card afterwards.
        engine::GameObject& locked =
            _ui.Widget("Locked", transform, MIDDLE, {0.0f, 0.0f}, CARD_SIZE).GetGameObject();
        // The veil comes after the icon, so it dims it, and before the title and value, which stay
        // bright on a locked card.
        for (engine::Image* piece :
             _ui.RoundedRect("Veil", locked.GetTransform(), {0.0f, 3.0f}, CARD_SIZE - glm::vec2(8.0f, 14.0f),
                             CARD_RADIUS, LOCK_VEIL)) {
            piece->SetRaycastTarget(false);
        }
        Picture("Lock", locked.GetTransform(), MIDDLE, {-78.0f, 5.0f}, {52.0f, 52.0f}, "lock.svg")
            .SetRaycastTarget(false);
        views.Locked = &locked;

        engine::GameObject& unlocked =
            _ui.Widget("Unlocked", transform, MIDDLE, {-78.0f, 5.0f}, {58.0f, 58.0f}).GetGameObject();
        // The ring is a full ellipse behind the badge, not an outline: 58 against 48 units leaves
        // 5 visible all round.
        _ui.Panel("BadgeRing", unlocked.GetTransform(), MIDDLE, {0.0f, 0.0f}, {58.0f, 58.0f}, INK)
            .SetShape(engine::Image::Shape::Ellipse);
        _ui.Panel("Badge", unlocked.GetTransform(), MIDDLE, {0.0f, 0.0f}, {48.0f, 48.0f}, BADGE)
            .SetShape(engine::Image::Shape::Ellipse);
        views.LevelText =
            &Bold("Level", unlocked.GetTransform(), MIDDLE, {0.0f, 1.0f}, {58.0f, 58.0f}, "", 30.0f, WHITE);
        views.Unlocked = &unlocked;

        views.TitleText = &Bold("Title", transform, MIDDLE, {0.0f, 64.0f}, {200.0f, 34.0f}, "", 26.0f, WHITE);
        views.ValueText = &Bold("Value", transform, MIDDLE, {0.0f, -57.0f}, {200.0f, 36.0f}, "", 32.0f, GOLD);

        auto& item = card.AddComponent<UI::Meta::TalentItem>();
        item.SetViews(views);
        item.SetPicturesDir(_uiDir);
        // Hidden so that the pattern itself does not appear on the page. A clone starts inactive
        // as well and has to be switched on, as RollCard does.
        card.SetActive(false);
        return item;
    }

    void Header(engine::Transform& page, UI::Meta::TalentsScreen::Views& views) {
        Shadowed("Title", page, TOP, {0.0f, HEADER_Y}, {520.0f, 90.0f}, "TALENTS", 76.0f, GOLD);
        views.CloseButton =
            &PictureButton("CloseButton", page, TOP_LEFT, {100.0f, HEADER_Y}, {120.0f, 120.0f}, "back.svg");

        engine::Transform& total =
            _ui.Widget("TotalLevels", page, TOP_RIGHT, {-130.0f, HEADER_Y}, {200.0f, 110.0f}).GetTransform();
        _ui.RoundedRect("Shadow", total, {0.0f, -5.0f}, {200.0f, 110.0f}, 24.0f, SHADE);
        // Face over frame gives an ink border of 4 units, with the radius reduced from 24 to 20 to
        // match.
        _ui.RoundedRect("Frame", total, {0.0f, 0.0f}, {200.0f, 110.0f}, 24.0f, INK);
        _ui.RoundedRect("Face", total, {0.0f, 0.0f}, {192.0f, 102.0f}, 20.0f, Color::FromHex("#2B3A6E"));
        _ui.Label("Caption", total, MIDDLE, {0.0f, 28.0f}, {190.0f, 40.0f}, "TOTAL LEVELS", 24.0f, PALE);
        views.TotalLevels = &Bold("Value", total, MIDDLE, {0.0f, -14.0f}, {190.0f, 60.0f}, "0", 52.0f, WHITE);
    }

    void Sections(engine::Transform& page, UI::Meta::TalentsScreen::Views& views) {
        for (size_t rarity = 0; rarity < SECTIONS.size(); ++rarity) {
            const Section& section = SECTIONS[rarity];
            engine::Transform& ribbon = _ui.Widget(std::string(section.Title) + "Ribbon", page, TOP,
                                                   section.Position, {section.Width, SECTION_HEADER_HEIGHT})
                                            .GetTransform();
            _ui.RoundedRect("Face", ribbon, {0.0f, 0.0f}, {section.Width, SECTION_HEADER_HEIGHT}, 20.0f,
                            Color::FromHex(section.Ribbon));
            Shadowed("Caption", ribbon, MIDDLE, {0.0f, 0.0f}, {section.Width, SECTION_HEADER_HEIGHT},
                     section.Title, 32.0f, WHITE);
            // The root is a point, not an area: half the ribbon's height plus half the gap below
            // the ribbon's centre. For COMMON that is -170 - 31 = -201.
            const glm::vec2 rootAt =
                section.Position - glm::vec2(0.0f, SECTION_HEADER_HEIGHT * 0.5f + SECTION_GAP * 0.5f);
            // RarityRoots needs a slot for each entry of SECTIONS.
            views.RarityRoots[rarity] =
                &_ui.Widget(std::string(section.Title) + "Talents", page, TOP, rootAt, {0.0f, 0.0f})
                     .GetTransform();
        }
    }

    void UpgradeButton(engine::Transform& page, UI::Meta::TalentsScreen::Views& views) {
        engine::Button& button =
            PictureButton("UpgradeButton", page, BOTTOM, {0.0f, UPGRADE_Y}, UPGRADE_SIZE, "button_gold.svg");
        engine::Transform& face = button.GetTransform();
        Shadowed("Caption", face, MIDDLE, {0.0f, 34.0f}, {440.0f, 60.0f}, "UPGRADE", 54.0f, WHITE);
        // The pill and the coin lie on top of the button's face, so their raycasts are off and a
        // press on them still reaches the button.
        for (engine::Image* piece :
             _ui.RoundedRect("PricePill", face, {0.0f, -26.0f}, {250.0f, 56.0f}, 26.0f, PILL)) {
            piece->SetRaycastTarget(false);
        }
        Picture("Coin", face, MIDDLE, {-90.0f, -26.0f}, {48.0f, 48.0f}, "coin.svg").SetRaycastTarget(false);
        // The price starts empty; the screen gets the label through the views to fill it in.
        views.UpgradeValueText =
            &Bold("Price", face, MIDDLE, {18.0f, -26.0f}, {190.0f, 50.0f}, "", 40.0f, WHITE);
        views.UpgradeButton = &button;
    }

    // Builds the roll view back to front: backdrop, light effects, panel, card column, covers,
    // window frame, then the texts and the button. The covers do the work of a mask, so moving the
    // column after them would show the cards outside the window. The card passed in must be the
    // finished template.
    UI::Meta::RollTalentsView& RollView(engine::Transform& overlay, const UI::Meta::TalentItem& card) {
        engine::GameObject& root =
            _ui.Stretched("RollTalentsView", overlay, {0.0f, 0.0f}, {1.0f, 1.0f}).GetGameObject();
        root.AddComponent<engine::Image>().SetColor(ROLL_BACKDROP);
        engine::Transform& transform = root.GetTransform();
        UI::Meta::RollTalentsView::Views views;
        views.CardStep = ROLL_CARD_STEP;

        engine::GameObject& fx =
            _ui.Widget("Fx", transform, MIDDLE, {0.0f, ROLL_WINDOW_Y}, {0.0f, 0.0f}).GetGameObject();
        // The circles share a centre and run from large and faint to small and stronger. Where all
        // three overlap, ordinary blending gives 1 - 0.9 * 0.88 * 0.84, about 0.33 opacity, fading
        // outwards in steps.
        for (const auto& [size, alpha] : {std::pair{1150.0f, 0.1f}, {860.0f, 0.12f}, {620.0f, 0.16f}}) {
            _ui.Panel("Glow", fx.GetTransform(), MIDDLE, {0.0f, 0.0f}, glm::vec2(size),
                      {1.0f, 0.85f, 0.3f, alpha})
                .SetShape(engine::Image::Shape::Ellipse);
        }
        // The rays have a parent of their own, so turning that one transform spins them all about
        // the window's centre while the glow and sparkles stay still.
        engine::Transform& rays =
            _ui.Widget("Rays", fx.GetTransform(), MIDDLE, {0.0f, 0.0f}, {0.0f, 0.0f}).GetTransform();
        for (int k = 0; k < FX_RAYS; ++k) {
            engine::RectTransform& ray =
                Picture("Ray" + std::to_string(k), rays, MIDDLE, {0.0f, 0.0f}, FX_RAY_SIZE, "ray.svg")
                    .GetGameObject()
                    .RequireComponent<engine::RectTransform>();
            // With the pivot at the middle of its lower edge the ray turns about its foot and
            // points outwards. With a central pivot each ray would stick out on both sides of the
            // centre.
            ray.SetPivot({0.5f, 0.0f});
            ray.GetGameObject().RequireComponent<engine::Image>().SetColor(FX_RAY_COLOR);
            // Twelve rays stand 30 degrees apart; k = 3 gives 90 degrees, a quarter turn from the
            // upright ray.
            const float degrees = 360.0f * static_cast<float>(k) / static_cast<float>(FX_RAYS);
            ray.GetTransform().SetLocalRotation(
                glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)));
        }
        const std::array<std::pair<glm::vec2, float>, 6> sparkles{{
            {{-360.0f, 300.0f}, 120.0f},
            {{380.0f, 220.0f}, 90.0f},
            {{-390.0f, -160.0f}, 80.0f},
            {{360.0f, -300.0f}, 130.0f},
            {{-250.0f, 560.0f}, 70.0f},
            {{260.0f, 520.0f}, 100.0f},
        }};
        for (size_t k = 0; k < sparkles.size(); ++k) {
            Picture("Sparkle" + std::to_string(k), fx.GetTransform(), MIDDLE, sparkles[k].first,
                    glm::vec2(sparkles[k].second), "sparkle.svg");
        }
        // Glow, rays and sparkles all hang under this object, so the view can switch the whole
        // effect at once.
        views.Fx = &fx;
        views.FxRays = &rays;

        engine::Transform& panel =
            _ui.Widget("Panel", transform, MIDDLE, {0.0f, ROLL_PANEL_Y}, ROLL_PANEL_SIZE).GetTransform();
        // Shadow and outline are 12 units larger than the panel, which leaves a border of 6 on
        // each side; the shadow is also 12 units lower, so it shows under the bottom edge.
        _ui.RoundedRect("Shadow", panel, {0.0f, -12.0f}, ROLL_PANEL_SIZE + glm::vec2(12.0f), 40.0f, SHADE);
        _ui.RoundedRect("Outline", panel, {0.0f, 0.0f}, ROLL_PANEL_SIZE + glm::vec2(12.0f), 40.0f, INK);
        _ui.RoundedRect("Back", panel, {0.0f, 0.0f}, ROLL_PANEL_SIZE, 36.0f, ROLL_PANEL);
        // The window's height is given relative to the screen's centre, as the effects use it, but
        // the panel's children count from the panel's centre: 80 - 40 = 40.
        const float windowY = ROLL_WINDOW_Y - ROLL_PANEL_Y;
        _ui.RoundedRect("Window", panel, {0.0f, windowY}, ROLL_WINDOW_SIZE, 24.0f, ROLL_WINDOW);

        // The column moves inside a holder centred on the window, so its own position is the spin.
        engine::Transform& holder =
            _ui.Widget("ColumnHolder", panel, MIDDLE, {0.0f, windowY}, {0.0f, 0.0f}).GetTransform();
        engine::RectTransform& column = _ui.Widget("Column", holder, MIDDLE, {0.0f, 0.0f}, {0.0f, 0.0f});
        // Makes 13 cards: k = 0 to 11 are appended to FakeTalents and k = 12 becomes MainTalent.
        // None is offset here; the view receives the spacing as CardStep. The template is anchored
        // to its parent's top, but the column has no height, so each copy lands on the column's
        // centre.
        for (int k = 0; k <= ROLL_DECOYS; ++k) {
            UI::Meta::TalentItem& copy =
                RollCard(card, column.GetTransform(),
                         k == ROLL_DECOYS ? "MainTalent" : "FakeTalent" + std::to_string(k));
            (k == ROLL_DECOYS ? views.MainTalent : views.FakeTalents.emplace_back()) = &copy;
        }
        views.Column = &column;

        // The covers are the panel above and below the window, drawn over the column.
        const float panelTop = ROLL_PANEL_SIZE.y * 0.5f;
        // With the panel reaching from -480 to 480 and the window centred at 40, the window spans
        // -110 to 190. The top cover is then 290 units tall, centred at 335, and the bottom one
        // 370 tall, centred at -295, so each meets the window's edge exactly.
        const float windowTop = windowY + ROLL_WINDOW_SIZE.y * 0.5f;
        const float windowBottom = windowY - ROLL_WINDOW_SIZE.y * 0.5f;
        const float topHeight = panelTop - windowTop;
        const float bottomHeight = windowBottom + panelTop;
        _ui.RoundedRect("TopCover", panel, {0.0f, windowTop + topHeight * 0.5f},
                        {ROLL_PANEL_SIZE.x, topHeight}, 36.0f, ROLL_PANEL_TOP);
        _ui.RoundedRect("BottomCover", panel, {0.0f, windowBottom - bottomHeight * 0.5f},
                        {ROLL_PANEL_SIZE.x, bottomHeight}, 36.0f, ROLL_PANEL);
        // Slightly larger than the window and created after the covers, so the frame lies over the
        // seams where they meet it.
        Picture("WindowFrame", panel, MIDDLE, {0.0f, windowY}, ROLL_WINDOW_SIZE + glm::vec2(20.0f, 40.0f),
                "frame.svg");
        // The title at 390 and the hint at 320 lie on the top cover and the button at -350 lies on
        // the bottom one, so all of them must be created after the covers.
        Shadowed("Title", panel, MIDDLE, {0.0f, panelTop - 90.0f}, {600.0f, 90.0f}, "NEW TALENT!", 70.0f,
                 GOLD);
        _ui.Label("Hint", panel, MIDDLE, {0.0f, panelTop - 160.0f}, {600.0f, 50.0f},
                  "Your squad grows stronger", 32.0f, PALE);

        engine::Button& apply =
            PictureButton("ApplyButton", panel, MIDDLE, {0.0f, -ROLL_PANEL_SIZE.y * 0.5f + 130.0f},
                          {400.0f, 143.0f}, "button_green.svg");
        Shadowed("Caption", apply.GetTransform(), MIDDLE, {0.0f, 6.0f}, {380.0f, 80.0f}, "APPLY", 60.0f,
                 WHITE);
        views.ApplyButton = &apply;

        auto& view = root.AddComponent<UI::Meta::RollTalentsView>();
        view.SetViews(views);
        // Switched off only after the view has its parts; the reference returned stays usable
        // while the object is inactive.
        root.SetActive(false);
        return view;
    }

private:
    // Clones the template under the column and returns the clone's own TalentItem.
    UI::Meta::TalentItem& RollCard(const UI::Meta::TalentItem& card, engine::Transform& column,
                                   const std::string& name) {
        const engine::GameObject& original = card.GetGameObject();
        engine::GameObject& copy = engine::Instantiate(original, &column);
        copy.SetName(name);
        copy.GetTransform().SetLocalScale({ROLL_CARD_SCALE, ROLL_CARD_SCALE, 1.0f});
        copy.SetActive(true);
        // A clone carries its components in the same order as the original, so the template item's
        // index finds its counterpart, and the cast relies on that match.
        return static_cast<UI::Meta::TalentItem&>(copy.ComponentAt(original.IndexOf(card)));
    }

    UiBuilder& _ui;
    std::filesystem::path _uiDir;
    std::filesystem::path _talentsDir;
};

} // namespace

// Fills the page in drawing order, then adds the screen and the roll view. The result holds plain
// pointers to components in the scene, so it is valid only as long as those objects exist; the
// builder itself is not needed afterwards.
UI::Meta::MenuTalentsPage BuildMenuTalentsPage(UiBuilder& ui, engine::RectTransform& page,
                                               engine::Transform& overlay,
                                               const std::filesystem::path& uiDir) {
    PageBuilder builder(ui, uiDir);
    engine::Transform& root = page.GetTransform();
    UI::Meta::TalentsScreen::Views views;
    views.Columns = CARD_COLUMNS;
    views.CardStep = {CARD_COLUMN_STEP, CARD_ROW_STEP};
    builder.Header(root, views);
    builder.Sections(root, views);
    builder.UpgradeButton(root, views);
    // The template lives under the page, while its clones for the roll are placed under the
    // overlay.
    const UI::Meta::TalentItem& card = builder.CardTemplate(root);
    views.TalentItemTemplate = &card;

    UI::Meta::MenuTalentsPage built;
    built.Screen = &page.GetGameObject().AddComponent<UI::Meta::TalentsScreen>();
    built.Screen->SetViews(views);
    built.RollView = &builder.RollView(overlay, card);
    built.UpgradeButton = views.UpgradeButton;
    built.CloseButton = views.CloseButton;
    // The apply button belongs to the roll view, so it can be read back only once that view has
    // been built.
    built.ApplyButton = built.RollView->GetViews().ApplyButton;
    // Esc and a controller's B leave the page, or dismiss the roll that covers it.
    built.CloseButton->GetGameObject().AddComponent<engine::BackButton>();
    built.ApplyButton->GetGameObject().AddComponent<engine::BackButton>();
    return built;
}

} // namespace Scenes
