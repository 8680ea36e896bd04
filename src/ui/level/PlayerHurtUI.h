#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
}

namespace Models {
class UnitsHealthForShowModel;
}

namespace UI::Core {

// The player being hurt: the screen's edges flash red, brighter for a bigger hit, and a big hit shakes
// the camera for a moment, an offset on top of its fixed follow that the follow takes back each frame.
// It reads the health the interface shows, once per frame; a fall of it is a hit. Both effects run on
// unscaled time, so they settle under a popup too.
class PlayerHurtUI : public engine::Behaviour {
public:
    // From a flash's start to clear.
    static constexpr float FLASH_SECONDS = 0.45f;
    // The opacity of the smallest hit's flash; a hit of FULL_FLASH_FRACTION of the maximum health or more
    // flashes fully.
    static constexpr float MIN_FLASH = 0.3f;
    static constexpr float FULL_FLASH_FRACTION = 0.2f;
    // A hit of this fraction of the maximum health or more shakes the camera.
    static constexpr float BIG_HIT_FRACTION = 0.08f;
    static constexpr float SHAKE_SECONDS = 0.3f;
    // World units, for a big hit; twice as much for a hit twice as big, and no more.
    static constexpr float SHAKE_AMPLITUDE = 0.18f;

    void Construct(const Models::UnitsHealthForShowModel& healthsModel) { _healthsModel = &healthsModel; }
    // The picture stretched over the screen whose opacity is the flash; may be null.
    void SetEdges(engine::Image* edges) { _edges = edges; }

    // One frame: reads the health, then moves both effects on by `unscaledSeconds`.
    void Advance(float unscaledSeconds);

    float FlashAlpha() const;
    // Along the camera's right and up, in world units; zero when still.
    glm::vec2 ShakeOffset() const;

    // The flash's opacity for a hit of `fraction` of the maximum health.
    static float FlashFor(float fraction);

protected:
    void Update() override;

private:
    void OnHit(float fraction);
    void ShowFlash();
    void ApplyShake();

    const Models::UnitsHealthForShowModel* _healthsModel = nullptr;
    engine::Image* _edges = nullptr;
    float _lastHealth = -1.0f;
    float _flash = 0.0f;
    float _flashLeft = 0.0f;
    float _shownFlash = -1.0f;
    float _shakeAmplitude = 0.0f;
    float _shakeLeft = 0.0f;
    // What this shake put on the camera last frame, and where that left it.
    glm::vec3 _applied{0.0f};
    glm::vec3 _shakenPosition{0.0f};
};

} // namespace UI::Core
