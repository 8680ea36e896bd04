#pragma once

#include <filesystem>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace engine {
class Image;
class Text;
class Transform;
} // namespace engine

namespace Scenes {

class UiBuilder;

// The look every level popup shares: a dimmed screen, a two-tone rounded panel over a soft shadow, a
// bold title, raised buttons. Canvas units of the 1080 x 1920 reference screen.
namespace PopupStyle {

struct ButtonColors {
    engine::Color Lip;
    engine::Color Highlight;
    engine::Color Face;
};

inline constexpr glm::vec2 PANEL_SIZE{900.0f, 640.0f};
inline constexpr float PANEL_RADIUS = 36.0f;
inline constexpr glm::vec2 TITLE_SIZE{840.0f, 120.0f};
inline constexpr float SUBTITLE_FONT_SIZE = 44.0f;
inline constexpr float BUTTON_RADIUS = 28.0f;
// The darker lip under the button's face that makes it stand out.
inline constexpr float BUTTON_LIP = 12.0f;

inline const engine::Color BACKDROP = engine::Color::FromHex("#060914A0");
inline const engine::Color TITLE_COLOR = engine::Color::FromHex("#FFFFFF");
inline const engine::Color SUBTITLE_COLOR = engine::Color::FromHex("#C9D4FF");
inline const engine::Color CAPTION_COLOR = engine::Color::FromHex("#FFFFFF");
inline const engine::Color WHITE = engine::Color::FromHex("#FFFFFF");
// Rewards and the good news are gold.
inline const engine::Color GOLD = engine::Color::FromHex("#FFDC30");
inline const ButtonColors GREEN_BUTTON{engine::Color::FromHex("#1E8438"), engine::Color::FromHex("#7BEA93"),
                                       engine::Color::FromHex("#3DCB5F")};
inline const ButtonColors RED_BUTTON{engine::Color::FromHex("#8E1E2B"), engine::Color::FromHex("#F27A86"),
                                     engine::Color::FromHex("#D93A4A")};

// A button drawn in several pieces: each piece takes the state's tint, and a press shrinks it a little.
class PopupButton : public engine::Button {
public:
    void AddPieces(const std::vector<engine::Image*>& pieces);

protected:
    void DoStateTransition(SelectionState state, bool instant) override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    std::vector<engine::Image*> _pieces;
};

struct BuiltButton {
    engine::Button* Button = nullptr;
    engine::Text* Caption = nullptr;
};

struct BuiltPopup {
    engine::GameObject* Root = nullptr;
    engine::Transform* Panel = nullptr;
    engine::Text* Title = nullptr;
    BuiltButton Button;
};

// A picture that lets touches through to the button under it; an empty file is set when it is shown.
engine::Image& Picture(UiBuilder& ui, engine::Transform& parent, const std::string& name, glm::vec2 position,
                       glm::vec2 size, const std::filesystem::path& file = {});

// Two tones, the lighter above, under a light edge along the top and over a soft shadow, filling `size`
// around the centre of `parent`.
void Panel(UiBuilder& ui, engine::Transform& parent, glm::vec2 size, float lowerToneHeight);

// A raised face over a darker lip, with a lighter edge along its top, filling `size` around the centre
// of `parent`.
std::vector<engine::Image*> ButtonPieces(UiBuilder& ui, engine::Transform& parent, glm::vec2 size,
                                         float radius, float lip, const ButtonColors& colors);

// A raised button with a bold caption, centred on `position` of `parent`.
BuiltButton FaceButton(UiBuilder& ui, engine::Transform& parent, const std::string& name, glm::vec2 position,
                       glm::vec2 size, const std::string& caption, const ButtonColors& colors,
                       float fontSize);

// A dimmed screen stretched over `parent` with a panel of `size`, its title near the top and a green
// button near the bottom.
BuiltPopup BuildPopup(UiBuilder& ui, engine::Transform& parent, const std::string& name,
                      const std::string& title, const std::string& caption, glm::vec2 size = PANEL_SIZE);

// Adds the popup `T` to the built screen, closed by its button, hidden.
template <class T> T& AddPopup(const BuiltPopup& built) {
    auto& popup = built.Root->AddComponent<T>();
    popup.SetCloseButton(built.Button.Button);
    built.Root->SetActive(false);
    return popup;
}

// A label over a coin and the amount, centred on `centre`; the amount is filled in when shown.
struct RewardRow {
    engine::GameObject* Root = nullptr;
    engine::Text* Amount = nullptr;
};
RewardRow Reward(UiBuilder& ui, engine::Transform& panel, const std::filesystem::path& dir, glm::vec2 centre);

} // namespace PopupStyle
} // namespace Scenes
