#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <optional>

#include "engine/input/IInputSource.h"

namespace container {
class Scope;
}

namespace engine {
class Button;
}

namespace Models {
struct PlayerCompanionPickModel;
}

namespace app {

// Plays like a patient thumb: lets the crowd walk into the squad's fire (the squad shoots on its own),
// steps away and round when enemies come too near, keeps off the walls; when a popup opens it lifts the
// finger, reads for a moment and taps the popup's button (on the companion pick, the card it chooses),
// then plays on.
class AutoplayBot : public engine::IInputSource {
public:
    // Unscaled seconds between a popup appearing and the tap on its button.
    static constexpr float READING_PAUSE = 1.2f;
    // Seconds of a wave's last phase without a kill after which the bot goes after enemies even in reach.
    static constexpr float HUNT_STALL_SECONDS = 5.0f;

    // `levelScope` gives the running level's scope, or null between levels; `menuScope` the open menu's,
    // where the bot buys a talent whenever it can and then presses play.
    explicit AutoplayBot(std::function<const container::Scope*()> levelScope,
                         std::function<const container::Scope*()> menuScope = {});

    void Poll() override;

    // Squads of at least this many types grow stronger by upgrades rather than by more types.
    static constexpr int SQUAD_TYPES_TO_UPGRADE = 4;
    // The card of the offer a sensible player takes, 0 for Companion1; nothing when the offer is empty.
    // Below SQUAD_TYPES_TO_UPGRADE owned types a new type comes first, from then on an upgrade, the lowest
    // grade first; ties go to the earlier card.
    static std::optional<int> ChooseCompanion(const Models::PlayerCompanionPickModel& offer);

private:
    void Walk(const container::Scope* levelScope);
    // Counts the seconds of a wave's last phase since its enemy count last changed.
    void TrackStall(const container::Scope* levelScope);
    void AnswerPopup(const engine::Button& button);
    void Lift();

    std::function<const container::Scope*()> _levelScope;
    std::function<const container::Scope*()> _menuScope;
    bool _walking = false;
    bool _tapping = false;
    // The heading on the ground (x, z), eased towards the wanted one so the thumb does not jitter.
    glm::vec2 _heading{1.0f, 0.0f};
    float _reading = 0.0f;
    // The enemies left when the count last changed, -1 outside a wave's last phase.
    int _finishingEnemies = -1;
    float _stalled = 0.0f;
};

} // namespace app
