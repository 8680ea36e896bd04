#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class ParticleEffect;
class Transform;
} // namespace engine

// The views unit templates carry. They only hold references into their own template, which a copy
// made by Instantiate points at its own objects.
namespace ECS::Components {

class UnitView : public engine::Behaviour {
public:
    // Its transform is where projectiles start.
    engine::ParticleEffect* ShotLaunchParticle = nullptr;

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};

class PlayerView : public UnitView {
public:
    // Scaled to the attack distance, so it is drawn at radius 1.
    engine::Transform* AttackRadius = nullptr;
    engine::ParticleEffect* BloodExplosion = nullptr;
    // Played for every level the player gains; optional.
    engine::ParticleEffect* LevelUpRing = nullptr;

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};

// Shows a companion's grade on its model (size, trim, glow); an upgrade in place shows the new one.
class CompanionGradeLook : public engine::Behaviour {
public:
    virtual void ShowGrade(int grade) = 0;
};

class CompanionView : public UnitView {
public:
    engine::ParticleEffect* LevelUpParticle = nullptr;
    // Optional.
    CompanionGradeLook* GradeLook = nullptr;

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};

} // namespace ECS::Components
