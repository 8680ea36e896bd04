/*
 * Collects experience orbs and credits their worth after a short flight. During a wave Run gathers
 * the orbs that a physics query finds around the player; while the next wave is awaited it takes
 * every orb the runtime model still lists. Both paths end in CollectExp, which turns the orb into
 * a follower of the player, starts its removal countdown and launches a routine that adds the
 * experience later. The orb and its credit run separately from then on, tied only by the shared
 * CREDIT_DELAY.
 */
#include "core/progression/ExperienceCollectSystem.h"

#include <span>
#include <string>

#include "core/combat/DeathComponent.h"
#include "core/progression/ProgressionComponents.h"
#include "core/stats/StatsService.h"
#include "core/waves/WavesRuntimeModel.h"
#include "core/world/EcsRuntimeModel.h"
#include "core/world/LevelRuntimeModel.h"
#include "core/world/PlayerRuntimeDataModel.h"
#include "core/world/UnitComponents.h"
#include "data/LevelConfig.h"
#include "ecs/World.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/FrameWait.h"
#include "engine/tasks/Routine.h"

namespace ECS::Systems {

using namespace ECS::Components;

namespace {

constexpr const char* UNTAGGED = "Untagged";

} // namespace

ExperienceCollectSystem::ExperienceCollectSystem(Services::Core::StatsService& statsService,
                                                 Models::EcsRuntimeModel& runtimeModel,
                                                 const Models::WavesRuntimeModel& wavesRuntimeModel,
                                                 const Models::LevelRuntimeModel& levelRuntimeModel,
                                                 const Models::PlayerRuntimeDataModel& playerRuntimeData,
                                                 engine::CancellationToken lifetime)
    : _statsService(statsService), _runtimeModel(runtimeModel), _wavesRuntimeModel(wavesRuntimeModel),
      _levelRuntimeModel(levelRuntimeModel), _playerRuntimeData(playerRuntimeData),
      _lifetime(std::move(lifetime)) {}

void ExperienceCollectSystem::Init(ecs::Systems& systems) {
    _world = &systems.GetWorld();
    _units = &_world->GetPool<UnitComponent>();
    _experiences = &_world->GetPool<ExperienceComponent>();
    _follows = &_world->GetPool<FollowUnitComponent>();
    _rotations = &_world->GetPool<RotationComponent>();
    _movables = &_world->GetPool<MovableComponent>();
    _deaths = &_world->GetPool<DeathComponent>();
}

void ExperienceCollectSystem::Run(ecs::Systems&) {
    int player = -1;
    // The packed player no longer unpacks once its entity is gone, and collecting then stops
    // altogether.
    if (!_runtimeModel.PlayerEntity().Unpack(*_world, player)) {
        return;
    }
    if (_wavesRuntimeModel.WaveState != Data::WaveState::WaitForStartNextWave) {
        UpdateInGameplay(player);
    } else if (!IsLastWave()) {
        CollectAllExperiences(player);
    }
}

// The radius is read from the stats each frame, so a changed collect distance applies at once. The
// query fills a fixed buffer of COLLIDERS_BUFFER_SIZE entries, and the tag test separates orbs
// from whatever else it returned.
void ExperienceCollectSystem::UpdateInGameplay(int playerEnt) {
    const glm::vec3 position = _units->Get(playerEnt).Transform->GetPosition();
    const float radius = _statsService.Get(playerEnt, Data::StatType::CollectDistance);
    const int hits =
        engine::Physics::OverlapSphere(position, radius, std::span<engine::Collider*>(_colliders));
    for (int i = 0; i < hits; ++i) {
        engine::GameObject& object = _colliders[static_cast<size_t>(i)]->GetGameObject();
        // An orb is picked up once: collecting it takes its tag, so a second collider of it is passed by.
        if (!object.CompareTag(EXPERIENCE_TAG)) {
            continue;
        }
        int orb = -1;
        if (_runtimeModel.GetExpEntity(&object).Unpack(*_world, orb)) {
            CollectExp(orb, playerEnt, object);
        }
    }
}

void ExperienceCollectSystem::CollectAllExperiences(int playerEnt) {
    for (engine::GameObject* object : _runtimeModel.GetAllExpGOs()) {
        int orb = -1;
        if (_runtimeModel.GetExpEntity(object).Unpack(*_world, orb)) {
            CollectExp(orb, playerEnt, *object);
        }
    }
}

void ExperienceCollectSystem::CollectExp(int orbEnt, int playerEnt, engine::GameObject& orb) {
    // The multiplier is applied at pickup, so a change to it during the flight does not alter this
    // orb's credit.
    AddExpToModel(_experiences->Get(orbEnt).Value *
                  _statsService.Get(playerEnt, Data::StatType::ExperienceMultiplier));

    // These components and the speed stat hand the flight to the follow, rotation and move
    // systems. At its base speed of 20 the orb covers about 5 units in the 0.25 second delay, so
    // one swept up from farther away vanishes on the way.
    _follows->Add(orbEnt).Target = _world->PackEntity(playerEnt);
    _rotations->Add(orbEnt).Transform = &orb.GetTransform();
    _movables->Add(orbEnt).SetTransform(&orb.GetTransform());
    _statsService.SetBaseStat(orbEnt, Data::StatType::MovementSpeed, ORB_FLIGHT_SPEED);

    orb.SetTag(UNTAGGED);
    DeathComponent& death = _deaths->Add(orbEnt);
    death.ObjectForDestroy = &orb;
    death.TimeLeft = CREDIT_DELAY;
    // Taking the orb out of the runtime model keeps the sweep between waves from collecting it
    // again in a later frame, which would add the same components twice.
    _runtimeModel.RemoveExp(&orb);
    ++_orbsCollected;
}

// Each orb gets its own routine. The routine holds this, so the system has to live until the
// lifetime token has ended the pending credits.
void ExperienceCollectSystem::AddExpToModel(float value) {
    engine::StartRoutine(_lifetime, [this, value] { return CreditAfterFlight(value); });
}

engine::Task<> ExperienceCollectSystem::CreditAfterFlight(float value) {
    const double target = engine::Time::TimeSinceStart() + static_cast<double>(CREDIT_DELAY);
    const auto flying = [target] { return engine::Time::TimeSinceStart() < target; };
    co_await engine::WaitWhile(flying);
    // A dead player gains nothing more: a level-up now would offer a pick over the lose notice.
    int player = -1;
    if (!_runtimeModel.PlayerEntity().Unpack(*_world, player)) {
        co_return;
    }
    // The total is read after the wait, not before it, so orbs with overlapping flights each add
    // to the latest value instead of overwriting one another.
    Models::PlayerExperienceModel& model = _playerRuntimeData.ExpModel();
    model.SetExperience(model.Experience() + value);
}

// Wave indices start at zero: with 5 waves the last is index 4. Without a selected level the count
// is 0, so index 0 already passes as the last wave and no sweep happens. The signed cast keeps
// waves - 1 at -1 there rather than wrapping around.
bool ExperienceCollectSystem::IsLastWave() const {
    const Data::LevelConfig* level = _levelRuntimeModel.SelectedLevel();
    const int32_t waves = level == nullptr ? 0 : static_cast<int32_t>(level->Waves.size());
    return _wavesRuntimeModel.CurrentWaveIndex >= waves - 1;
}

} // namespace ECS::Systems
