/*
 * Builds the level's hint bubbles from fixed names, texts and positions and returns pointers to
 * them in one handler struct. Each bubble is a rim, a smaller body and a label under one root
 * object, which also carries the OneTimeTutorialBubble component and is switched off once it is
 * complete. The scene objects own the components; the struct only refers to them.
 */
#include "scenes/LevelTutorial.h"

#include <string>

#include "engine/render/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/UiBuilder.h"
#include "ui/level/OneTimeTutorialBubble.h"

namespace Scenes {
namespace {

using engine::Color;

// Above the level canvas; the bubbles hide while a popup is open.
constexpr int TUTORIAL_SORTING_ORDER = 20;
constexpr float BUBBLE_RADIUS = 36.0f;
constexpr float RIM = 6.0f;
constexpr float FONT_SIZE = 42.0f;
const Color RIM_COLOR = Color::FromHex("#FFDC30");
const Color BODY_COLOR = Color::FromHex("#121A45F0");
const Color TEXT_COLOR = Color::FromHex("#FFFFFF");

struct BubbleLayout {
    const char* Name;
    const char* Text;
    // From the screen's centre, in reference units.
    glm::vec2 Position;
    float Width;
};

Tutorial::Core::OneTimeTutorialBubble* Bubble(UiBuilder& ui, engine::Transform& parent,
                                              const BubbleLayout& layout) {
    const glm::vec2 size{layout.Width, 130.0f};
    engine::RectTransform& root = ui.Widget(layout.Name, parent, {0.5f, 0.5f}, layout.Position, size);
    for (engine::Image* piece :
         ui.RoundedRect("Rim", root.GetTransform(), {0.0f, 0.0f}, size, BUBBLE_RADIUS, RIM_COLOR)) {
        piece->SetRaycastTarget(false);
    }
    // The body is smaller by RIM on each side and its corner radius shrinks by the same amount,
    // which keeps the rim evenly wide round the corners: an 880 x 130 bubble gets a body of 868 x
    // 118 with radius 30.
    for (engine::Image* piece :
         ui.RoundedRect("Body", root.GetTransform(), {0.0f, 0.0f}, size - glm::vec2(2.0f * RIM),
                        BUBBLE_RADIUS - RIM, BODY_COLOR)) {
        piece->SetRaycastTarget(false);
    }
    engine::Text& text = ui.Label("Text", root.GetTransform(), {0.5f, 0.5f}, {0.0f, 0.0f}, size, layout.Text,
                                  FONT_SIZE, TEXT_COLOR);
    text.SetWeight(engine::FontWeight::Bold);
    text.SetRaycastTarget(false);
    auto& bubble = root.GetGameObject().AddComponent<Tutorial::Core::OneTimeTutorialBubble>();
    root.GetGameObject().SetActive(false);
    return &bubble;
}

} // namespace

Tutorial::Core::CoreTutorialReferencesHandler BuildTutorialBubbles(UiBuilder& ui) {
    engine::Canvas& canvas = ui.Canvas("TutorialCanvas", TUTORIAL_SORTING_ORDER);
    engine::Transform& root = canvas.GetTransform();
    Tutorial::Core::CoreTutorialReferencesHandler refs;
    refs.Root = &canvas.GetGameObject();
    refs.MoveTutorial = Bubble(ui, root, {"MoveTutorial", "DRAG ANYWHERE TO MOVE", {0.0f, -300.0f}, 880.0f});
    // StayAlive and KillEnemies share one position, as do FirstPickCompanion and LevelCompleted,
    // so the two bubbles of a pair would cover each other if they were shown together.
    refs.StayAlive =
        Bubble(ui, root, {"StayAlive", "STAY ALIVE UNTIL THE TIMER ENDS!", {0.0f, -520.0f}, 1000.0f});
    refs.FirstPickCompanion =
        Bubble(ui, root, {"FirstPickCompanion", "PICK YOUR FIRST COMPANION", {0.0f, 780.0f}, 900.0f});
    refs.KillEnemies = Bubble(ui, root, {"KillEnemies", "KILL THE ENEMIES LEFT!", {0.0f, -520.0f}, 800.0f});
    refs.LevelCompleted = Bubble(ui, root, {"LevelCompleted", "LEVEL COMPLETED!", {0.0f, 780.0f}, 700.0f});
    return refs;
}

} // namespace Scenes
