#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/tween/Sequence.h"

namespace engine {
class GameObject;
class RectTransform;
} // namespace engine

namespace UI::Popups::Core {

// One wave in the wave-cleared popup's strip. A change of state flips it edge-on, swaps its picture and
// flips it back, on unscaled time so it runs while the game is frozen.
class WaveProgressIcon : public engine::Behaviour {
public:
    enum class State { Uncompleted = 0, Next = 1, Completed = 2 };

    // Each half of the flip.
    static constexpr float FLIP_SECONDS = 0.1f;
    // Degrees about the vertical axis at the middle of the flip: edge-on.
    static constexpr float FLIP_ANGLE = -90.0f;

    // The three alternative visuals, inside the icon; any may be null. Set them while building the
    // template.
    struct Views {
        engine::GameObject* Uncompleted = nullptr;
        engine::GameObject* Next = nullptr;
        engine::GameObject* Completed = nullptr;
    };

    void SetViews(const Views& views) { _views = views; }
    const Views& GetViews() const { return _views; }

    void SetNextState() { SetState(State::Next); }
    void SetCompletedState() { SetState(State::Completed); }

    // The state asked for last; its visual shows from the middle of the flip on.
    State GetState() const { return _state; }
    // The visual on screen now.
    State ShownState() const { return _shown; }
    // Taken when the view is created; null before.
    engine::RectTransform* Rect() const { return _rect; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void SetState(State state);
    void Show(State state);

    Views _views;
    engine::RectTransform* _rect = nullptr;
    State _state = State::Uncompleted;
    State _shown = State::Uncompleted;
    engine::Sequence _sequence;
};

} // namespace UI::Popups::Core
