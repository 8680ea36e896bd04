/*
 * Builds the level's four popups from plain rectangles and quarter discs. BuildLevelPopups makes a
 * stretched root, then for each popup BuildPopup lays down a backdrop, a panel, a title and a
 * button, and AddPopup puts the popup component on top of that and hides the result. Later widgets
 * are drawn over earlier ones, so the helpers create their pieces from back to front, and
 * reordering the calls changes the picture. The structs passed between the helpers hold plain
 * pointers to components of scene objects and own nothing.
 */
#include "scenes/LevelPopups.h"

#include <array>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/UiBuilder.h"
#include "ui/level/LosePopup.h"
#include "ui/level/PausePopup.h"
#include "ui/level/PickCompanionPopup.h"
#include "ui/level/WaveFinishedPopup.h"

namespace Scenes {
namespace {

using engine::Color;

// Canvas units of the 1080 x 1920 reference screen.
constexpr glm::vec2 PANEL_SIZE{900.0f, 640.0f};
// RoundedRect subtracts twice the radius from both sides, so a radius must stay at or below half
// the shorter side of its rectangle.
constexpr float PANEL_RADIUS = 36.0f;
// The lighter edge along the panel's top.
constexpr float PANEL_RIM = 10.0f;
// Measured up from the panel's bottom edge: with a panel 640 high, the darker tone runs from -320
// to -20 around the centre.
constexpr float LOWER_TONE_HEIGHT = 300.0f;
// Offsets are from the panel's centre with y pointing up, so the title fills 100 to 220, within
// the lighter tone.
constexpr glm::vec2 TITLE_POSITION{0.0f, 160.0f};
constexpr glm::vec2 TITLE_SIZE{840.0f, 120.0f};
constexpr float TITLE_FONT_SIZE = 76.0f;
// The button spans -230 to -70, which keeps it wholly on the darker tone.
constexpr glm::vec2 BUTTON_POSITION{0.0f, -150.0f};
constexpr glm::vec2 BUTTON_SIZE{580.0f, 160.0f};
constexpr float BUTTON_RADIUS = 28.0f;
// The darker lip under the button's face that makes it stand out.
constexpr float BUTTON_LIP = 12.0f;
constexpr float CAPTION_FONT_SIZE = 64.0f;
// A soft shadow of a few translucent layers, each a little larger than the last.
constexpr int SHADOW_LAYERS = 4;
// Growth per layer on every side: layer 4 reaches 36 units beyond the panel, layer 1 only 9.
constexpr float SHADOW_SPREAD = 9.0f;
constexpr glm::vec2 SHADOW_OFFSET{0.0f, -22.0f};
constexpr float PRESSED_SCALE = 0.95f;

const Color BACKDROP = Color::FromHex("#060914A0");
// The last two digits are alpha, 28 of 255 or about 11 percent. Where all four layers overlap,
// ordinary alpha blending darkens by about 37 percent.
const Color SHADOW = Color::FromHex("#0000001C");
const Color PANEL_RIM_COLOR = Color::FromHex("#9DB0FF");
const Color PANEL_UPPER = Color::FromHex("#3551B8");
const Color PANEL_LOWER = Color::FromHex("#263C8F");
const Color TITLE_COLOR = Color::FromHex("#FFFFFF");
const Color BUTTON_FACE = Color::FromHex("#3DCB5F");
const Color BUTTON_HIGHLIGHT = Color::FromHex("#7BEA93");
const Color BUTTON_LIP_COLOR = Color::FromHex("#1E8438");
const Color CAPTION_COLOR = Color::FromHex("#FFFFFF");

// A button drawn in several pieces: each piece takes the state's tint, and a press shrinks it a little.
class PopupButton : public engine::Button {
public:
    // Appends, so it can be called once per layer; BigButton does so three times with seven pieces
    // each.
    void AddPieces(const std::vector<engine::Image*>& pieces) {
        _pieces.insert(_pieces.end(), pieces.begin(), pieces.end());
    }

protected:
    // Any state other than Pressed and Disabled falls back to the normal colour. The change is
    // applied at once, whatever the instant flag says.
    void DoStateTransition(SelectionState state, bool /*instant*/) override {
        const Color tint = state == SelectionState::Pressed    ? Colors().PressedColor
                           : state == SelectionState::Disabled ? Colors().DisabledColor
                                                               : Colors().NormalColor;
        // The tint is set separately from a piece's own colour, so lip, highlight and face keep
        // their different shades under it.
        for (engine::Image* piece : _pieces) {
            piece->SetTintColor(tint);
        }
        // Scaling the button's own transform takes the caption along with the pieces. The value is
        // absolute, so repeated presses do not add up.
        GetTransform().SetLocalScale(glm::vec3(state == SelectionState::Pressed ? PRESSED_SCALE : 1.0f));
    }

    // A cloned button starts with pointers to the source's images; without this step, pressing the
    // clone would tint the original. The base class remaps its own references first.
    void RemapReferences(const engine::CloneMap& map) override {
        engine::Button::RemapReferences(map);
        for (engine::Image*& piece : _pieces) {
            piece = map.Map(piece);
        }
    }

private:
    // Not owned: the images sit on child objects of the button.
    std::vector<engine::Image*> _pieces;
};

// A rounded rectangle centred at `position` in `parent`: three bars and four quarter discs that do not
// overlap, so a translucent colour stays even.
std::vector<engine::Image*> RoundedRect(UiBuilder& ui, const std::string& name, engine::Transform& parent,
                                        glm::vec2 position, glm::vec2 size, float radius, Color color) {
    // An extra widget of the full size holds the seven pieces, which are then placed relative to
    // its centre.
    engine::Transform& root =
        ui.Widget(name, parent, {0.5f, 0.5f}, position, size).GetGameObject().GetTransform();
    const glm::vec2 half = size * 0.5f;
    const glm::vec2 anchor{0.5f, 0.5f};
    std::vector<engine::Image*> pieces;
    // For 900 x 640 with radius 36, the middle bar is 828 x 640 and takes the full height.
    pieces.push_back(
        &ui.Panel("Middle", root, anchor, {0.0f, 0.0f}, {size.x - 2.0f * radius, size.y}, color));
    // The side bars stop one radius short of the top and bottom, leaving room for the corners: 36
    // x 568 in the same example. The left one is centred at -432 and so runs from -450 to -414,
    // where the middle bar begins.
    const glm::vec2 sideSize{radius, size.y - 2.0f * radius};
    pieces.push_back(&ui.Panel("Left", root, anchor, {radius * 0.5f - half.x, 0.0f}, sideSize, color));
    pieces.push_back(&ui.Panel("Right", root, anchor, {half.x - radius * 0.5f, 0.0f}, sideSize, color));

    struct Corner {
        const char* Name;
        glm::vec2 Sign;
        engine::Image::FillOrigin Origin;
    };
    // Each quarter sweeps clockwise from its origin side.
    constexpr std::array<Corner, 4> corners{{
        {"TopRight", {1.0f, 1.0f}, engine::Image::FillOrigin::Top},
        {"BottomRight", {1.0f, -1.0f}, engine::Image::FillOrigin::Right},
        {"BottomLeft", {-1.0f, -1.0f}, engine::Image::FillOrigin::Bottom},
        {"TopLeft", {-1.0f, 1.0f}, engine::Image::FillOrigin::Left},
    }};
    for (const Corner& corner : corners) {
        // The disc's centre lies one radius in from both edges, at (414, 284) for the top right
        // corner of a 900 x 640 panel. The disc is a full diameter wide, but a quarter of it is
        // filled, so it touches the bars without covering them.
        engine::Image& disc = ui.Panel(corner.Name, root, anchor, corner.Sign * (half - glm::vec2(radius)),
                                       {2.0f * radius, 2.0f * radius}, color);
        disc.SetShape(engine::Image::Shape::Ellipse);
        disc.SetFillMethod(engine::Image::FillMethod::Radial360);
        disc.SetFillOrigin(corner.Origin);
        disc.SetFillAmount(0.25f);
        pieces.push_back(&disc);
    }
    return pieces;
}

void Shadow(UiBuilder& ui, engine::Transform& parent) {
    // From the largest to the smallest, all on one centre. Layer 4 is 972 x 712 with radius 72;
    // growing the radius by the same spread keeps the corners concentric.
    for (int layer = SHADOW_LAYERS; layer >= 1; --layer) {
        const float spread = SHADOW_SPREAD * static_cast<float>(layer);
        RoundedRect(ui, "Shadow" + std::to_string(layer), parent, SHADOW_OFFSET,
                    PANEL_SIZE + glm::vec2(2.0f * spread), PANEL_RADIUS + spread, SHADOW);
    }
}

// Two tones, the lighter above, under a light edge along the top.
void Panel(UiBuilder& ui, engine::Transform& parent) {
    Shadow(ui, parent);
    RoundedRect(ui, "Rim", parent, {0.0f, 0.0f}, PANEL_SIZE, PANEL_RADIUS, PANEL_RIM_COLOR);
    // The body is 10 units shorter and its centre 5 lower, so the bottom edges coincide at -320
    // while the rim shows between 310 and 320.
    const glm::vec2 bodySize = PANEL_SIZE - glm::vec2(0.0f, PANEL_RIM);
    RoundedRect(ui, "Body", parent, {0.0f, -PANEL_RIM * 0.5f}, bodySize, PANEL_RADIUS, PANEL_UPPER);
    // Gives -170, which puts the tone's bottom edge on the panel's. The strip added afterwards
    // covers -56 to -20, the height of the rounded top corners.
    const float lowerCentre = -PANEL_SIZE.y * 0.5f + LOWER_TONE_HEIGHT * 0.5f;
    RoundedRect(ui, "Lower", parent, {0.0f, lowerCentre}, {PANEL_SIZE.x, LOWER_TONE_HEIGHT}, PANEL_RADIUS,
                PANEL_LOWER);
    // Squares off the lower tone's top corners, where it meets the upper one.
    ui.Panel("LowerTop", parent, {0.5f, 0.5f},
             {0.0f, lowerCentre + (LOWER_TONE_HEIGHT - PANEL_RADIUS) * 0.5f}, {PANEL_SIZE.x, PANEL_RADIUS},
             PANEL_LOWER);
}

struct BuiltButton {
    engine::Button* Button = nullptr;
    engine::Text* Caption = nullptr;
};

// Three layers of decreasing height make the relief. With a height of 160 and a lip of 12, the lip
// piece spans -80 to 68, the highlight -62 to 74 and the face -62 to 68. What stays visible is 6
// units of highlight above the face and 18 units of lip below it.
BuiltButton BigButton(UiBuilder& ui, engine::Transform& parent, const std::string& caption) {
    engine::RectTransform& root = ui.Widget("Button", parent, {0.5f, 0.5f}, BUTTON_POSITION, BUTTON_SIZE);
    engine::Transform& transform = root.GetGameObject().GetTransform();
    auto& button = root.GetGameObject().AddComponent<PopupButton>();
    button.AddPieces(RoundedRect(ui, "Lip", transform, {0.0f, -BUTTON_LIP * 0.5f},
                                 BUTTON_SIZE - glm::vec2(0.0f, BUTTON_LIP), BUTTON_RADIUS, BUTTON_LIP_COLOR));
    const glm::vec2 faceSize = BUTTON_SIZE - glm::vec2(0.0f, 2.0f * BUTTON_LIP);
    button.AddPieces(RoundedRect(ui, "Highlight", transform, {0.0f, BUTTON_LIP * 0.5f}, faceSize,
                                 BUTTON_RADIUS, BUTTON_HIGHLIGHT));
    button.AddPieces(RoundedRect(ui, "Face", transform, {0.0f, BUTTON_LIP * 0.25f},
                                 faceSize - glm::vec2(0.0f, BUTTON_LIP * 0.5f), BUTTON_RADIUS, BUTTON_FACE));
    // Centred on the face rather than on the whole button. The text is not among the button's
    // pieces, so it keeps its colour when the state tints them.
    engine::Text& text = ui.Label("Caption", transform, {0.5f, 0.5f}, {0.0f, BUTTON_LIP * 0.25f}, faceSize,
                                  caption, CAPTION_FONT_SIZE, CAPTION_COLOR);
    text.SetWeight(engine::FontWeight::Bold);
    return {&button, &text};
}

struct BuiltPopup {
    engine::GameObject* Root = nullptr;
    engine::Text* Title = nullptr;
    BuiltButton Button;
};

// The root covers the whole parent and carries the backdrop; the panel is a child of it, so
// deactivating the root hides everything together.
BuiltPopup BuildPopup(UiBuilder& ui, engine::Transform& parent, const std::string& name,
                      const std::string& title, const std::string& caption) {
    engine::RectTransform& root = ui.Stretched(name, parent, {0.0f, 0.0f}, {1.0f, 1.0f});
    // The dimmed screen also keeps touches from the joystick and the world below.
    root.GetGameObject().AddComponent<engine::Image>().SetColor(BACKDROP);
    engine::Transform& panel =
        ui.Widget("Panel", root.GetGameObject().GetTransform(), {0.5f, 0.5f}, {0.0f, 0.0f}, PANEL_SIZE)
            .GetGameObject()
            .GetTransform();
    Panel(ui, panel);
    engine::Text& titleText = ui.Label("Title", panel, {0.5f, 0.5f}, TITLE_POSITION, TITLE_SIZE, title,
                                       TITLE_FONT_SIZE, TITLE_COLOR);
    titleText.SetWeight(engine::FontWeight::Bold);
    return {&root.GetGameObject(), &titleText, BigButton(ui, panel, caption)};
}

// Works for any popup component with a SetCloseButton that takes the button. The object is
// deactivated last, once the component and its button are in place.
template <class T> T& AddPopup(const BuiltPopup& built) {
    auto& popup = built.Root->AddComponent<T>();
    popup.SetCloseButton(built.Button.Button);
    built.Root->SetActive(false);
    return popup;
}

} // namespace

LevelPopups BuildLevelPopups(UiBuilder& ui, engine::Transform& canvas) {
    engine::Transform& root =
        ui.Stretched(POPUPS_ROOT, canvas, {0.0f, 0.0f}, {1.0f, 1.0f}).GetGameObject().GetTransform();
    LevelPopups popups;
    popups.PickCompanion = &AddPopup<UI::Popups::Core::PickCompanionPopup>(
        BuildPopup(ui, root, "PickCompanionPopup", "NEW COMPANION", "CONTINUE"));

    // Kept in a variable because this popup also needs the title and caption texts, which the
    // other three leave as built.
    const BuiltPopup waveFinished = BuildPopup(ui, root, "WaveFinishedPopup", "WAVE 1 CLEARED",
                                               UI::Popups::Core::WaveFinishedPopup::NEXT_WAVE_TEXT);
    auto& wavePopup = AddPopup<UI::Popups::Core::WaveFinishedPopup>(waveFinished);
    wavePopup.SetTitle(waveFinished.Title);
    wavePopup.SetNextWaveButtonText(waveFinished.Button.Caption);
    popups.WaveFinished = &wavePopup;

    popups.Lose =
        &AddPopup<UI::Popups::Core::LosePopup>(BuildPopup(ui, root, "LosePopup", "DEFEAT", "CONTINUE"));
    popups.Pause =
        &AddPopup<UI::Popups::Core::PausePopup>(BuildPopup(ui, root, "PausePopup", "PAUSED", "RESUME"));
    return popups;
}

} // namespace Scenes
