#pragma once

#include <string_view>

#include "engine/scene/Behaviour.h"

namespace engine {
class ParticleEffect;
class Visual;
} // namespace engine

namespace Scenes {

class UnitTemplates;

// The flash of an instant strike: a beam that drops from the sky onto the spot, a ring of light on the
// ground and sparks. It plays in scaled time (it freezes while time is stopped) each time its object is
// activated. The sparks are the root's ParticleEffect and last as long as the flash, so their Stopped
// event tells an effects pool when the copy is free again.
class StrikeFlash : public engine::Behaviour {
public:
    // Seconds from the spawn to the end of the flash.
    static constexpr float LIFETIME = 0.45f;

    engine::Visual* Beam = nullptr;
    engine::Visual* BeamCore = nullptr;
    engine::Visual* GroundFlash = nullptr;
    engine::ParticleEffect* Sparks = nullptr;

    float Age() const { return _age; }

protected:
    void OnEnable() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void ShowAt(float progress);

    float _age = 0.0f;
};

// Adds the strike effects instant-damage weapons name to `templates`.
void BuildStrikeTemplates(UnitTemplates& templates);

inline constexpr std::string_view LASER_STRIKE_EFFECT = "LaserStrikeEffect";

} // namespace Scenes
