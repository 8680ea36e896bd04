/*
 * Gives a level its player unit and one camera entity, in that order, when the pipeline
 * initialises. The constructor only stores references, so the presets, the service and the model
 * must outlive this system.
 */
#include "core/world/CreateLevelSystem.h"

#include <stdexcept>

#include "core/world/CreateHelper.h"
#include "core/world/UnitComponents.h"
#include "ecs/Systems.h"
#include "ecs/World.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace ECS::Systems {

CreateLevelSystem::CreateLevelSystem(const Data::UnitPresetsData& playerPresets,
                                     const Data::WeaponPresetsData& weaponPresets,
                                     Services::Core::StatsService& statsService,
                                     Models::EcsRuntimeModel& ecsRuntimeModel)
    : _playerPresets(playerPresets), _weaponPresets(weaponPresets), _statsService(statsService),
      _ecsRuntimeModel(ecsRuntimeModel) {}

void CreateLevelSystem::Init(ecs::Systems& systems) {
    ecs::World& world = systems.GetWorld();
    CreateHelper::CreatePlayer(world, _playerPresets, _weaponPresets, _statsService, _ecsRuntimeModel);
    const int cameraEnt = world.NewEntity();
    // The component keeps a raw pointer into the scene, which stays the owner of the camera's
    // transform.
    world.GetPool<ECS::Components::CameraComponent>().Add(cameraEnt).Transform = &MainCameraTransform();
}

engine::Transform& CreateLevelSystem::MainCameraTransform() {
    engine::Camera* camera = engine::Camera::Main();
    // Without this check a null camera would be dereferenced below; the throw names the missing
    // scene object instead.
    if (camera == nullptr) {
        throw std::logic_error("the level scene has no main camera");
    }
    return camera->GetTransform();
}

} // namespace ECS::Systems
