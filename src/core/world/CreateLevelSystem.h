#pragma once

#include "ecs/IInitSystem.h"

namespace engine {
class Transform;
}

namespace Data {
class UnitPresetsData;
class WeaponPresetsData;
} // namespace Data

namespace Models {
class EcsRuntimeModel;
}

namespace Services::Core {
class StatsService;
}

namespace ECS::Systems {

// Creates the player's unit, its weapon and the camera entity when the pipeline initialises, so they
// exist before any system runs.
class CreateLevelSystem final : public ecs::IInitSystem {
public:
    CreateLevelSystem(const Data::UnitPresetsData& playerPresets,
                      const Data::WeaponPresetsData& weaponPresets,
                      Services::Core::StatsService& statsService, Models::EcsRuntimeModel& ecsRuntimeModel);

    // Throws std::logic_error when the scene has no main camera.
    void Init(ecs::Systems& systems) override;

private:
    static engine::Transform& MainCameraTransform();

    const Data::UnitPresetsData& _playerPresets;
    const Data::WeaponPresetsData& _weaponPresets;
    Services::Core::StatsService& _statsService;
    Models::EcsRuntimeModel& _ecsRuntimeModel;
};

} // namespace ECS::Systems
