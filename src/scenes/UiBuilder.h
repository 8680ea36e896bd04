#pragma once

#include <filesystem>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/render/Color.h"

namespace engine {
class GameObject;
class Transform;
class RectTransform;
class Image;
class Text;
class Button;
class Joystick;
class Canvas;
class Scene;
} // namespace engine

namespace Services {
class AudioService;
}

namespace Scenes {

// Shorthands for laying out interface widgets in code. Positions and sizes are canvas units of the
// 1080 x 1920 reference screen; anchors are fractions of the parent's rectangle.
class UiBuilder {
public:
    explicit UiBuilder(engine::Scene& scene) : _scene(scene) {}

    // What the buttons built from here click with; it must outlive the scene. Null builds silent buttons.
    void SetClickAudio(Services::AudioService* audio) { _clickAudio = audio; }
    Services::AudioService* ClickAudio() const { return _clickAudio; }

    engine::Canvas& Canvas(const std::string& name, int sortingOrder = 0);
    // A widget anchored at one point of its parent, its pivot at its centre.
    engine::RectTransform& Widget(const std::string& name, engine::Transform& parent, glm::vec2 anchor,
                                  glm::vec2 position, glm::vec2 size);
    // A widget stretched over a part of its parent.
    engine::RectTransform& Stretched(const std::string& name, engine::Transform& parent, glm::vec2 anchorMin,
                                     glm::vec2 anchorMax);
    engine::Image& Panel(const std::string& name, engine::Transform& parent, glm::vec2 anchor,
                         glm::vec2 position, glm::vec2 size, engine::Color color);
    // A rounded rectangle centred at `position` in `parent`: three bars and four quarter discs that do
    // not overlap, so a translucent colour stays even.
    std::vector<engine::Image*> RoundedRect(const std::string& name, engine::Transform& parent,
                                            glm::vec2 position, glm::vec2 size, float radius,
                                            engine::Color color);
    // An SVG or image file drawn over the rectangle; it lets touches through.
    engine::Image& Picture(const std::string& name, engine::Transform& parent, glm::vec2 anchor,
                           glm::vec2 position, glm::vec2 size, const std::filesystem::path& file);
    engine::Text& Label(const std::string& name, engine::Transform& parent, glm::vec2 anchor,
                        glm::vec2 position, glm::vec2 size, const std::string& text, float fontSize,
                        engine::Color color);
    engine::Button& Button(const std::string& name, engine::Transform& parent, glm::vec2 anchor,
                           glm::vec2 position, glm::vec2 size, const std::string& caption,
                           engine::Color color);
    // A floating joystick over a part of the parent, with its base and handle.
    engine::Joystick& Joystick(engine::Transform& parent, glm::vec2 anchorMin, glm::vec2 anchorMax);

private:
    engine::Scene& _scene;
    Services::AudioService* _clickAudio = nullptr;
};

} // namespace Scenes
