#pragma once

#include <array>

#include "ecs/Filter.h"
#include "ecs/PackedEntity.h"
#include "ecs/Pool.h"
#include "ecs/Systems.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

namespace engine {
class Collider;
class GameObject;
} // namespace engine

namespace Models {
class EcsRuntimeModel;
class LevelRuntimeModel;
class PlayerRuntimeDataModel;
class WavesRuntimeModel;
} // namespace Models

namespace Services::Core {
class StatsService;
}

namespace ECS::Components {
struct DeathComponent;
struct ExperienceComponent;
struct FollowUnitComponent;
struct MovableComponent;
struct RotationComponent;
struct UnitComponent;
} // namespace ECS::Components

namespace ECS::Systems {

// Picks up the orbs within the player's collect distance, or every orb on the field between waves (not
// after the last one). A picked orb flies to the player and is gone CREDIT_DELAY later, when its worth
// times the player's multiplier is credited; the credit waits while time is stopped.
class ExperienceCollectSystem final : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    static constexpr int COLLIDERS_BUFFER_SIZE = 150;
    static constexpr float CREDIT_DELAY = 0.25f;
    static constexpr float ORB_FLIGHT_SPEED = 20.0f;

    // `lifetime` (the level scope's) ends pending credits with the level.
    ExperienceCollectSystem(Services::Core::StatsService& statsService, Models::EcsRuntimeModel& runtimeModel,
                            const Models::WavesRuntimeModel& wavesRuntimeModel,
                            const Models::LevelRuntimeModel& levelRuntimeModel,
                            const Models::PlayerRuntimeDataModel& playerRuntimeData,
                            engine::CancellationToken lifetime);

    void Init(ecs::Systems& systems) override;
    void Run(ecs::Systems& systems) override;

    // Orbs picked up so far in this level.
    int OrbsCollected() const { return _orbsCollected; }

private:
    void UpdateInGameplay(int playerEnt);
    void CollectAllExperiences(int playerEnt);
    void CollectExp(int orbEnt, int playerEnt, engine::GameObject& orb);
    void AddExpToModel(float value);
    engine::Task<> CreditAfterFlight(float value);
    bool IsLastWave() const;

    Services::Core::StatsService& _statsService;
    Models::EcsRuntimeModel& _runtimeModel;
    const Models::WavesRuntimeModel& _wavesRuntimeModel;
    const Models::LevelRuntimeModel& _levelRuntimeModel;
    const Models::PlayerRuntimeDataModel& _playerRuntimeData;
    engine::CancellationToken _lifetime;
    ecs::World* _world = nullptr;
    ecs::Pool<ECS::Components::UnitComponent>* _units = nullptr;
    ecs::Pool<ECS::Components::ExperienceComponent>* _experiences = nullptr;
    ecs::Pool<ECS::Components::FollowUnitComponent>* _follows = nullptr;
    ecs::Pool<ECS::Components::RotationComponent>* _rotations = nullptr;
    ecs::Pool<ECS::Components::MovableComponent>* _movables = nullptr;
    ecs::Pool<ECS::Components::DeathComponent>* _deaths = nullptr;
    std::array<engine::Collider*, COLLIDERS_BUFFER_SIZE> _colliders{};
    int _orbsCollected = 0;
};

} // namespace ECS::Systems
