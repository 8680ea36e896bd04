#include "scenes/LevelPreviews.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "scenes/UnitTemplates.h"

namespace Scenes {
namespace {

using engine::Color;

// Share of the box kept free round the ground, so the rim and shadows fit.
constexpr float MARGIN = 0.06f;
// World units per tile of the grid.
constexpr float TILE = 5.0f;
constexpr float RIM = 10.0f;
constexpr float GRID_LINE = 2.0f;
// Canvas units of the obstacles' drop shadow, towards the bottom right.
constexpr float SHADOW_OFFSET = 7.0f;
constexpr float START_MARK = 34.0f;

const Color RIM_COLOR{0.05f, 0.07f, 0.12f, 1.0f};
const Color SHADOW{0.0f, 0.0f, 0.0f, 0.35f};
const Color SQUAD_BLUE = Color::FromHex("#3C8DEB");
const Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};

Color Shade(const Color& color, float factor) {
    return {std::clamp(color.r * factor, 0.0f, 1.0f), std::clamp(color.g * factor, 0.0f, 1.0f),
            std::clamp(color.b * factor, 0.0f, 1.0f), color.a};
}

engine::Image& Rect(engine::GameObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                    const Color& color, float degrees = 0.0f) {
    engine::GameObject& object = parent.CreateChild(name);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    object.GetTransform().SetLocalRotation(engine::Euler(0.0f, 0.0f, degrees));
    auto& image = object.AddComponent<engine::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

} // namespace

engine::GameObject& LevelPreviews::Build(UnitTemplates& templates, const Data::Arena& arena) {
    engine::GameObject& root = templates.NewTemplate(std::string(PREFIX) + arena.Name);
    auto& frame = root.AddComponent<engine::RectTransform>();
    frame.SetAnchorMin({0.0f, 0.0f});
    frame.SetAnchorMax({1.0f, 1.0f});
    frame.SetSizeDelta({0.0f, 0.0f});
    // Drawn at BOX size in the middle of the frame; the frame's own size does not scale it.
    engine::GameObject& picture = root.CreateChild("Picture");
    picture.AddComponent<engine::RectTransform>().SetSizeDelta({BOX, BOX});

    const glm::vec2 size = arena.Ground.Size;
    const float scale = BOX * (1.0f - 2.0f * MARGIN) / std::max(size.x, size.y);
    // The camera looks along +z: the ground's x is right and its z is up.
    const auto toBox = [&](glm::vec2 ground) { return (ground - arena.Ground.Center) * scale; };
    const glm::vec2 groundSize = size * scale;

    Rect(picture, "Rim", {0.0f, -4.0f}, groundSize + glm::vec2(2.0f * RIM, 2.0f * RIM + 8.0f), RIM_COLOR);
    Rect(picture, "Ground", {0.0f, 0.0f}, groundSize, arena.Ground.Color);
    const Color grid = Shade(arena.Ground.Color, 0.88f);
    for (float x = TILE; x < size.x * 0.5f; x += TILE) {
        for (const float side : {-1.0f, 1.0f}) {
            Rect(picture, "GridX", {side * x * scale, 0.0f}, {GRID_LINE, groundSize.y}, grid);
        }
    }
    for (float z = TILE; z < size.y * 0.5f; z += TILE) {
        for (const float side : {-1.0f, 1.0f}) {
            Rect(picture, "GridZ", {0.0f, side * z * scale}, {groundSize.x, GRID_LINE}, grid);
        }
    }
    // Seen from above a turn about +y is clockwise on the picture.
    for (const Data::ArenaObstacle& obstacle : arena.Obstacles) {
        const glm::vec2 centre = toBox(obstacle.Center);
        const glm::vec2 footprint{obstacle.Size.x * scale, obstacle.Size.z * scale};
        const float turn = -obstacle.RotationY;
        Rect(picture, "Shadow", centre + glm::vec2(SHADOW_OFFSET, -SHADOW_OFFSET), footprint, SHADOW, turn);
        Rect(picture, "Obstacle", centre, footprint, Shade(obstacle.Color, 0.8f), turn);
        Rect(picture, "Top", centre + glm::vec2(-2.0f, 2.0f), footprint - glm::vec2(8.0f),
             Shade(obstacle.Color, 1.2f), turn);
    }
    engine::Image& start = Rect(picture, "Start", toBox({0.0f, 0.0f}), {START_MARK, START_MARK}, WHITE);
    start.SetShape(engine::Image::Shape::Ellipse);
    engine::Image& squad =
        Rect(picture, "Squad", toBox({0.0f, 0.0f}), {START_MARK - 10.0f, START_MARK - 10.0f}, SQUAD_BLUE);
    squad.SetShape(engine::Image::Shape::Ellipse);
    return root;
}

} // namespace Scenes
