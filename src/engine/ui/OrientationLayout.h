#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {

class GameObject;
class RectTransform;

// Two arrangements of the widgets below one object, an upright one and one for a screen wider than
// tall, applied when the object is shown and again whenever the screen turns. Widgets it does not list
// keep their places.
class OrientationLayout : public Behaviour {
public:
    struct Placement {
        glm::vec2 Position{0.0f, 0.0f};
        glm::vec2 Size{0.0f, 0.0f};
    };

    // `rect` takes `upright` on an upright screen and `sideways` on a landscape one.
    void Place(RectTransform& rect, Placement upright, Placement sideways);
    // `object` is shown in one arrangement only.
    void ShowOnlyIn(GameObject& object, bool landscape);
    // The arrangement now applied, none before the first.
    std::optional<bool> AppliedLandscape() const { return _applied; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    struct Entry {
        RectTransform* Rect = nullptr;
        Placement Upright;
        Placement Sideways;
    };
    struct Shown {
        GameObject* Object = nullptr;
        bool Landscape = false;
    };

    void Apply(bool landscape);

    std::vector<Entry> _entries;
    std::vector<Shown> _shown;
    std::optional<bool> _applied;
};

} // namespace engine
