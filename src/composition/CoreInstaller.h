#pragma once

namespace container {
class Scope;
}

namespace engine {
class Transform;
}

namespace ECS::Components {
class DeathParticle;
}

namespace Data {
class AuraPresetData;
class UnitPresetsData;
class WeaponPresetsData;
} // namespace Data

namespace Installers {

// The level's configuration tables, authored outside the code and loaded at start.
struct CoreInstallerSettings {
    Data::WeaponPresetsData* WeaponPresets = nullptr;
    Data::UnitPresetsData* PlayerPresets = nullptr;
    Data::UnitPresetsData* EnemyPresets = nullptr;
    Data::UnitPresetsData* CompanionPresets = nullptr;
    Data::AuraPresetData* AuraPresets = nullptr;
    // The enemy death effect the level's pool copies, and the scene node ("DeathParticles") the copies
    // live under.
    const ECS::Components::DeathParticle* DeathParticleTemplate = nullptr;
    engine::Transform* DeathParticlesRoot = nullptr;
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
    void BindRuntimeAndSystems(container::Scope& scope) const;

    CoreInstallerSettings _settings;
};

} // namespace Installers
