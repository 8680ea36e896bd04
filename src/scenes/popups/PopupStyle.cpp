/*
 * Draws the parts that level popups are assembled from, using flat rounded rectangles layered in
 * creation order. BuildPopup stacks backdrop, Panel, title and FaceButton and returns pointers to
 * them with the root still active; a caller then attaches its component through AddPopup, which
 * also hides the root. ButtonPieces only draws, and PopupButton brings the drawing to life by
 * tinting the pieces it was given and scaling its own transform. Positions are offsets from the
 * parent's centre with y pointing up.
 */
#include "scenes/popups/PopupStyle.h"

#include <glm/vec3.hpp>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/UiBuilder.h"
#include "services/audio/ButtonClickSound.h"

namespace Scenes::PopupStyle {
namespace {

using engine::Color;

// The lighter edge along the panel's top.
constexpr float PANEL_RIM = 10.0f;
constexpr float LOWER_TONE_HEIGHT = 300.0f;
constexpr float TITLE_FONT_SIZE = 76.0f;
constexpr glm::vec2 BUTTON_SIZE{580.0f, 160.0f};
constexpr float CAPTION_FONT_SIZE = 64.0f;
// A soft shadow of a few translucent layers, each a little larger than the last.
constexpr int SHADOW_LAYERS = 4;
constexpr float SHADOW_SPREAD = 9.0f;
constexpr glm::vec2 SHADOW_OFFSET{0.0f, -22.0f};
constexpr float PRESSED_SCALE = 0.95f;
// The title sits this far below the panel's top edge, the button's centre this far above its bottom.
constexpr float TITLE_INSET = 160.0f;
constexpr float BUTTON_INSET = 170.0f;

const Color SHADOW = Color::FromHex("#0000001C");
const Color PANEL_RIM_COLOR = Color::FromHex("#9DB0FF");
const Color PANEL_UPPER = Color::FromHex("#3551B8");
const Color PANEL_LOWER = Color::FromHex("#263C8F");

// A label over a coin and the amount.
constexpr glm::vec2 REWARD_SIZE{600.0f, 170.0f};
constexpr glm::vec2 REWARD_LABEL_POSITION{0.0f, 52.0f};
constexpr float REWARD_LABEL_FONT_SIZE = 38.0f;
constexpr glm::vec2 REWARD_COIN_POSITION{-90.0f, -30.0f};
constexpr float REWARD_COIN_SIZE = 92.0f;
constexpr glm::vec2 REWARD_AMOUNT_POSITION{90.0f, -30.0f};
constexpr glm::vec2 REWARD_AMOUNT_SIZE{260.0f, 100.0f};
constexpr float REWARD_FONT_SIZE = 84.0f;

void Shadow(UiBuilder& ui, engine::Transform& parent, glm::vec2 size) {
    for (int layer = SHADOW_LAYERS; layer >= 1; --layer) {
        // Spreads run 36, 27, 18, 9. The colour is the same for each layer, so the shadow is faint
        // at the outer rim and deepest where all four overlap. The radius grows with the spread to
        // keep the corners parallel to the panel's.
        const float spread = SHADOW_SPREAD * static_cast<float>(layer);
        ui.RoundedRect("Shadow" + std::to_string(layer), parent, SHADOW_OFFSET,
                       size + glm::vec2(2.0f * spread), PANEL_RADIUS + spread, SHADOW);
    }
}

} // namespace

// Appends, so one button can collect several drawings, as a companion card does with its own face
// and the pick face. New pieces take a tint only at the next state change. The pointers are used
// unchecked, so they must be non-null and the images must live as long as the button.
void PopupButton::AddPieces(const std::vector<engine::Image*>& pieces) {
    _pieces.insert(_pieces.end(), pieces.begin(), pieces.end());
}

// Any state other than pressed or disabled gets the normal colour. The change is immediate
// whatever the flag says. Using the tint leaves each piece its own base colour, so lip, highlight
// and face stay distinct.
void PopupButton::DoStateTransition(SelectionState state, bool /*instant*/) {
    const Color tint = state == SelectionState::Pressed    ? Colors().PressedColor
                       : state == SelectionState::Disabled ? Colors().DisabledColor
                                                           : Colors().NormalColor;
    for (engine::Image* piece : _pieces) {
        piece->SetTintColor(tint);
    }
    // Sets the scale outright on each transition, so a scale given to this transform elsewhere is
    // overwritten.
    GetTransform().SetLocalScale(glm::vec3(state == SelectionState::Pressed ? PRESSED_SCALE : 1.0f));
}

// Points a cloned button at the cloned images; with the old pointers it would tint the pieces of
// the button it was copied from.
void PopupButton::RemapReferences(const engine::CloneMap& map) {
    engine::Button::RemapReferences(map);
    for (engine::Image*& piece : _pieces) {
        piece = map.Map(piece);
    }
}

engine::Image& Picture(UiBuilder& ui, engine::Transform& parent, const std::string& name, glm::vec2 position,
                       glm::vec2 size, const std::filesystem::path& file) {
    // White leaves the sprite's own colours unchanged.
    engine::Image& image = ui.Panel(name, parent, {0.5f, 0.5f}, position, size, WHITE);
    image.SetSprite(file);
    image.SetRaycastTarget(false);
    return image;
}

void Panel(UiBuilder& ui, engine::Transform& parent, glm::vec2 size, float lowerToneHeight) {
    Shadow(ui, parent, size);
    ui.RoundedRect("Rim", parent, {0.0f, 0.0f}, size, PANEL_RADIUS, PANEL_RIM_COLOR);
    // The body is 10 units shorter than the rim and moved down by 5, so their bottoms coincide and
    // the rim shows only along the top. At a height of 640 the rim ends at 320 and the body at
    // 310.
    const glm::vec2 bodySize = size - glm::vec2(0.0f, PANEL_RIM);
    ui.RoundedRect("Body", parent, {0.0f, -PANEL_RIM * 0.5f}, bodySize, PANEL_RADIUS, PANEL_UPPER);
    // For a height of 640 and a tone of 300 the centre is -170, covering -320 to -20. The tone
    // should be at least twice PANEL_RADIUS, 72, or the square strip added below reaches into the
    // rounded bottom corners.
    const float lowerCentre = -size.y * 0.5f + lowerToneHeight * 0.5f;
    ui.RoundedRect("Lower", parent, {0.0f, lowerCentre}, {size.x, lowerToneHeight}, PANEL_RADIUS,
                   PANEL_LOWER);
    // Squares off the lower tone's top corners, where it meets the upper one.
    ui.Panel("LowerTop", parent, {0.5f, 0.5f}, {0.0f, lowerCentre + (lowerToneHeight - PANEL_RADIUS) * 0.5f},
             {size.x, PANEL_RADIUS}, PANEL_LOWER);
}

std::vector<engine::Image*> ButtonPieces(UiBuilder& ui, engine::Transform& parent, glm::vec2 size,
                                         float radius, float lip, const ButtonColors& colors) {
    // For a height of 160 and a lip of 12, the lip spans -80 to 68, the highlight -62 to 74 and
    // the face -62 to 68. That leaves 18 units of lip below the face and 6 of highlight above it.
    // The order matters, as each piece covers part of the one before.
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

BuiltButton FaceButton(UiBuilder& ui, engine::Transform& parent, const std::string& name, glm::vec2 position,
                       glm::vec2 size, const std::string& caption, const ButtonColors& colors,
                       float fontSize) {
    engine::RectTransform& root = ui.Widget(name, parent, {0.5f, 0.5f}, position, size);
    engine::Transform& transform = root.GetGameObject().GetTransform();
    auto& button = root.GetGameObject().AddComponent<PopupButton>();
    root.GetGameObject().AddComponent<Services::ButtonClickSound>().SetAudio(ui.ClickAudio());
    button.AddPieces(ButtonPieces(ui, transform, size, BUTTON_RADIUS, BUTTON_LIP, colors));
    const glm::vec2 faceSize = size - glm::vec2(0.0f, 2.0f * BUTTON_LIP);
    // Shares the face's centre, a quarter of the lip above the button's, so the text looks centred
    // on the raised part.
    engine::Text& text = ui.Label("Caption", transform, {0.5f, 0.5f}, {0.0f, BUTTON_LIP * 0.25f}, faceSize,
                                  caption, fontSize, CAPTION_COLOR);
    text.SetWeight(engine::FontWeight::Bold);
    return {&button, &text};
}

BuiltPopup BuildPopup(UiBuilder& ui, engine::Transform& parent, const std::string& name,
                      const std::string& title, const std::string& caption, glm::vec2 size) {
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
                                    "0", REWARD_FONT_SIZE, GOLD);
    amount.SetWeight(engine::FontWeight::Bold);
    // Left alignment keeps the number's start next to the coin however many digits it has; the box
    // begins at -40, 4 units from the coin's right edge.
    amount.SetAlignment(engine::TextAlign::Left);
    return {&root, &amount};
}

} // namespace Scenes::PopupStyle
