/*
 * Creates interface objects in one scene and sets up their components, so that screens can be laid
 * out in a few calls. Widget and Stretched are the two bases: the first makes a rectangle of fixed
 * size, the second one that follows its parent. Panel and Label add an image or a text to a
 * Widget, and the larger pieces are put together from these. The scene owns what is created;
 * callers get references or pointers to adjust it further. The click audio is read while a button
 * is being built, so it has to be set before.
 */
#include "scenes/UiBuilder.h"

#include <array>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/audio/ButtonClickSound.h"

namespace Scenes {
namespace {

constexpr float JOYSTICK_BASE_SIZE = 260.0f;
constexpr float JOYSTICK_HANDLE_SIZE = 120.0f;
// The handle's centre may move 110 from the middle. With a base radius of 130 and a handle radius
// of 60, the handle then sticks out 40 past the base.
constexpr float JOYSTICK_HANDLE_RANGE = 110.0f;

} // namespace

engine::Canvas& UiBuilder::Canvas(const std::string& name, int sortingOrder) {
    engine::GameObject& object = _scene.CreateObject(name);
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    // Layouts are made for the upright reference screen; a landscape window shows them whole, smaller.
    canvas.SetMatchMode(engine::Canvas::ScreenMatchMode::Expand);
    return canvas;
}

engine::RectTransform& UiBuilder::Widget(const std::string& name, engine::Transform& parent, glm::vec2 anchor,
                                         glm::vec2 position, glm::vec2 size) {
    engine::GameObject& object = _scene.CreateObject(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    // With both anchors on one point the parent's size adds nothing, so the size delta below is
    // the widget's actual size.
    rect.SetAnchorMin(anchor);
    rect.SetAnchorMax(anchor);
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

engine::RectTransform& UiBuilder::Stretched(const std::string& name, engine::Transform& parent,
                                            glm::vec2 anchorMin, glm::vec2 anchorMax) {
    engine::GameObject& object = _scene.CreateObject(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    // A zero delta makes the rectangle exactly the part of the parent between the two anchors, so
    // it resizes with the parent.
    rect.SetSizeDelta({0.0f, 0.0f});
    return rect;
}

engine::Image& UiBuilder::Panel(const std::string& name, engine::Transform& parent, glm::vec2 anchor,
                                glm::vec2 position, glm::vec2 size, engine::Color color) {
    auto& image = Widget(name, parent, anchor, position, size).GetGameObject().AddComponent<engine::Image>();
    image.SetColor(color);
    return image;
}

std::vector<engine::Image*> UiBuilder::RoundedRect(const std::string& name, engine::Transform& parent,
                                                   glm::vec2 position, glm::vec2 size, float radius,
                                                   engine::Color color) {
    // The root has no image of its own; it only groups the pieces, so they move together.
    engine::Transform& root =
        Widget(name, parent, {0.5f, 0.5f}, position, size).GetGameObject().GetTransform();
    const glm::vec2 half = size * 0.5f;
    const glm::vec2 anchor{0.5f, 0.5f};
    std::vector<engine::Image*> pieces;
    // For a size of 200 x 100 and a radius of 20, the middle bar is 160 x 100 and the side bars
    // are 20 x 60, centred at x = -90 and 90. The radius must not exceed half the shorter side, or
    // a bar gets a negative size.
    pieces.push_back(&Panel("Middle", root, anchor, {0.0f, 0.0f}, {size.x - 2.0f * radius, size.y}, color));
    const glm::vec2 sideSize{radius, size.y - 2.0f * radius};
    pieces.push_back(&Panel("Left", root, anchor, {radius * 0.5f - half.x, 0.0f}, sideSize, color));
    pieces.push_back(&Panel("Right", root, anchor, {half.x - radius * 0.5f, 0.0f}, sideSize, color));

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
        // In the same example the top right disc is 40 wide and centred at (80, 30). Its visible
        // quarter fills x from 80 to 100 and y from 30 to 50, just the gap the bars leave.
        engine::Image& disc = Panel(corner.Name, root, anchor, corner.Sign * (half - glm::vec2(radius)),
                                    {2.0f * radius, 2.0f * radius}, color);
        disc.SetShape(engine::Image::Shape::Ellipse);
        disc.SetFillMethod(engine::Image::FillMethod::Radial360);
        disc.SetFillOrigin(corner.Origin);
        // A quarter of the full turn. Together with the origin it picks the outward quarter; a
        // larger amount would overlap the bars.
        disc.SetFillAmount(0.25f);
        pieces.push_back(&disc);
    }
    // Recolouring or fading the shape means changing every piece in the list, since each has its
    // own colour.
    return pieces;
}

engine::Image& UiBuilder::Picture(const std::string& name, engine::Transform& parent, glm::vec2 anchor,
                                  glm::vec2 position, glm::vec2 size, const std::filesystem::path& file) {
    // Panel needs a colour, and white is the neutral tint for a picture.
    engine::Image& image = Panel(name, parent, anchor, position, size, engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    image.SetSprite(file);
    image.SetRaycastTarget(false);
    return image;
}

engine::Text& UiBuilder::Label(const std::string& name, engine::Transform& parent, glm::vec2 anchor,
                               glm::vec2 position, glm::vec2 size, const std::string& text, float fontSize,
                               engine::Color color) {
    auto& label = Widget(name, parent, anchor, position, size).GetGameObject().AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetAlignment(engine::TextAlign::Center);
    return label;
}

engine::Button& UiBuilder::Button(const std::string& name, engine::Transform& parent, glm::vec2 anchor,
                                  glm::vec2 position, glm::vec2 size, const std::string& caption,
                                  engine::Color color) {
    engine::Image& background = Panel(name, parent, anchor, position, size, color);
    // The button, its background image and its click sound share one object; only the caption is a
    // child.
    auto& button = background.GetGameObject().AddComponent<engine::Button>();
    // The pointer is handed over now, so a later SetClickAudio does not reach buttons already
    // built.
    background.GetGameObject().AddComponent<Services::ButtonClickSound>().SetAudio(_clickAudio);
    // The caption's box is as large as the button and its font follows the height: a button 120
    // high gets a size of 54. A long caption is not shrunk to fit the width.
    Label("Caption", background.GetTransform(), {0.5f, 0.5f}, {0.0f, 0.0f}, size, caption, size.y * 0.45f,
          engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    return button;
}

engine::Joystick& UiBuilder::Joystick(engine::Transform& parent, glm::vec2 anchorMin, glm::vec2 anchorMax) {
    // The whole stretched area is the joystick's object; the base and the handle are only pictures
    // inside it.
    engine::RectTransform& area = Stretched("Joystick", parent, anchorMin, anchorMax);
    auto& joystick = area.GetGameObject().AddComponent<engine::Joystick>();
    joystick.SetHandleRange(JOYSTICK_HANDLE_RANGE);
    const glm::vec2 anchor{0.5f, 0.5f};
    engine::Image& base =
        Panel("Base", area.GetTransform(), anchor, {0.0f, 0.0f}, {JOYSTICK_BASE_SIZE, JOYSTICK_BASE_SIZE},
              engine::Color{1.0f, 1.0f, 1.0f, 0.25f});
    // The base, and the handle below, let touches through, so they do not get in the way of the
    // area behind them.
    base.SetRaycastTarget(false);
    base.SetShape(engine::Image::Shape::Ellipse);
    engine::Image& handle =
        Panel("Handle", area.GetTransform(), anchor, {0.0f, 0.0f},
              {JOYSTICK_HANDLE_SIZE, JOYSTICK_HANDLE_SIZE}, engine::Color{1.0f, 1.0f, 1.0f, 0.6f});
    handle.SetRaycastTarget(false);
    handle.SetShape(engine::Image::Shape::Ellipse);
    // Widget gave both objects a RectTransform, so the required component is there.
    joystick.SetBase(&base.GetGameObject().RequireComponent<engine::RectTransform>());
    joystick.SetHandle(&handle.GetGameObject().RequireComponent<engine::RectTransform>());
    return joystick;
}

} // namespace Scenes
