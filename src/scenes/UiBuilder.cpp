#include "scenes/UiBuilder.h"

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
constexpr float JOYSTICK_HANDLE_RANGE = 110.0f;

} // namespace

engine::Canvas& UiBuilder::Canvas(const std::string& name, int sortingOrder) {
    engine::GameObject& object = _scene.CreateObject(name);
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    return canvas;
}

engine::RectTransform& UiBuilder::Widget(const std::string& name, engine::Transform& parent, glm::vec2 anchor,
                                         glm::vec2 position, glm::vec2 size) {
    engine::GameObject& object = _scene.CreateObject(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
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
    rect.SetSizeDelta({0.0f, 0.0f});
    return rect;
}

engine::Image& UiBuilder::Panel(const std::string& name, engine::Transform& parent, glm::vec2 anchor,
                                glm::vec2 position, glm::vec2 size, engine::Color color) {
    auto& image = Widget(name, parent, anchor, position, size).GetGameObject().AddComponent<engine::Image>();
    image.SetColor(color);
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
    auto& button = background.GetGameObject().AddComponent<engine::Button>();
    background.GetGameObject().AddComponent<Services::ButtonClickSound>();
    Label("Caption", background.GetTransform(), {0.5f, 0.5f}, {0.0f, 0.0f}, size, caption, size.y * 0.45f,
          engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    return button;
}

engine::Joystick& UiBuilder::Joystick(engine::Transform& parent, glm::vec2 anchorMin, glm::vec2 anchorMax) {
    engine::RectTransform& area = Stretched("Joystick", parent, anchorMin, anchorMax);
    auto& joystick = area.GetGameObject().AddComponent<engine::Joystick>();
    joystick.SetHandleRange(JOYSTICK_HANDLE_RANGE);
    const glm::vec2 anchor{0.5f, 0.5f};
    engine::Image& base =
        Panel("Base", area.GetTransform(), anchor, {0.0f, 0.0f}, {JOYSTICK_BASE_SIZE, JOYSTICK_BASE_SIZE},
              engine::Color{1.0f, 1.0f, 1.0f, 0.25f});
    base.SetRaycastTarget(false);
    base.SetShape(engine::Image::Shape::Ellipse);
    engine::Image& handle =
        Panel("Handle", area.GetTransform(), anchor, {0.0f, 0.0f},
              {JOYSTICK_HANDLE_SIZE, JOYSTICK_HANDLE_SIZE}, engine::Color{1.0f, 1.0f, 1.0f, 0.6f});
    handle.SetRaycastTarget(false);
    handle.SetShape(engine::Image::Shape::Ellipse);
    joystick.SetBase(&base.GetGameObject().RequireComponent<engine::RectTransform>());
    joystick.SetHandle(&handle.GetGameObject().RequireComponent<engine::RectTransform>());
    return joystick;
}

} // namespace Scenes
