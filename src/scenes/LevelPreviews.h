#pragma once

#include <string_view>

#include "data/Arena.h"

namespace engine {
class GameObject;
}

namespace Scenes {

class UnitTemplates;

// The picture of an arena the menu's level picker shows: the ground seen from above with its rim, a
// faint tile grid, the obstacles as lit boxes with shadows and the squad's start in the middle. It fills
// its parent's rectangle, keeping the ground's proportions.
class LevelPreviews {
public:
    // Followed by the level's scene name ("LevelPreview_Level1").
    static constexpr std::string_view PREFIX = "LevelPreview_";
    // The canvas units the picture is drawn for; a parent of another size stretches it.
    static constexpr float BOX = 600.0f;

    // A template of that arena's picture among the content's templates.
    static engine::GameObject& Build(UnitTemplates& templates, const Data::Arena& arena);
};

} // namespace Scenes
