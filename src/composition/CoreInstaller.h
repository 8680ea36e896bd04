#pragma once

#include <memory>

namespace container {
class Scope;
}

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace ECS::Components {
class DeathParticle;
}

namespace Services::Core {
class ILevelPopups;
class VibratorService;
} // namespace Services::Core

namespace Data {
class AuraPresetData;
class ExperienceData;
class UnitPresetsData;
class WeaponPresetsData;
struct MergeVisualSettingsData;
} // namespace Data

namespace Installers {

// The level's configuration tables, authored outside the code and loaded at start.
struct CoreInstallerSettings {
    Data::WeaponPresetsData* WeaponPresets = nullptr;
    Data::UnitPresetsData* PlayerPresets = nullptr;
    Data::UnitPresetsData* EnemyPresets = nullptr;
    Data::UnitPresetsData* CompanionPresets = nullptr;
    Data::AuraPresetData* AuraPresets = nullptr;
    Data::ExperienceData* ExperienceData = nullptr;
    // Copied for every experience orb an enemy drops.
    const engine::GameObject* ExperienceTemplate = nullptr;
    Data::MergeVisualSettingsData* MergeVisualSettingsData = nullptr;
    // The enemy death effect the level's pool copies, and the scene node ("DeathParticles") the copies
    // live under.
    const ECS::Components::DeathParticle* DeathParticleTemplate = nullptr;
    engine::Transform* DeathParticlesRoot = nullptr;
    // The popups the level opens; the level interface binds them after the level.
    Services::Core::ILevelPopups* Popups = nullptr;
};

// Binds the level scope: configuration, models, services, the runtime service, then the system pipeline
// in its fixed order.
class CoreInstaller {
public:
    explicit CoreInstaller(const CoreInstallerSettings& settings);
    void InstallBindings(container::Scope& scope) const;

private:
    void BindModels(container::Scope& scope) const;
    void BindServices(container::Scope& scope) const;
    void BindRuntimeAndSystems(container::Scope& scope,
                               std::unique_ptr<Services::Core::VibratorService> vibrator) const;

    CoreInstallerSettings _settings;
};

} // namespace Installers
