#include "core/world/CreateHelper.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/combat/DeathComponent.h"
#include "core/combat/ProjectileComponents.h"
#include "core/combat/ProjectilePool.h"
#include "core/combat/WeaponComponent.h"
#include "core/movement/NavMeshCalculator.h"
#include "core/progression/ProgressionComponents.h"
#include "core/stats/StatsService.h"
#include "core/world/EcsRuntimeModel.h"
#include "core/world/UnitComponents.h"
#include "core/world/UnitViews.h"
#include "data/UnitPresetsData.h"
#include "data/WeaponPresetsData.h"
#include "ecs/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Object.h"
#include "utils/Conversions.h"
#include "utils/Vector3Extensions.h"

namespace ECS::Systems {

namespace {

using namespace ECS::Components;

// Bursts longer than this grow their lock list when they happen.
constexpr int MAX_RESERVED_LOCKS = 16;
// The first frame's healing caps this at the effective maximum health.
constexpr float FULL_HEAL = std::numeric_limits<float>::max();
// Enemies enter unrotated: pursuit turns them toward the player on their first frame.
const glm::quat NO_ROTATION{1.0f, 0.0f, 0.0f, 0.0f};

template <class Preset, class Table> const Preset& RequirePreset(const Table& presets, std::string_view id) {
    const Preset* preset = presets.GetPreset(id);
    if (preset == nullptr) {
        throw std::logic_error("cannot create a unit without the preset \"" + std::string(id) + "\"");
    }
    return *preset;
}

} // namespace

std::pair<int, engine::GameObject*> CreateHelper::CreatePlayer(ecs::World& world,
                                                               const Data::UnitPresetsData& playerPresets,
                                                               const Data::WeaponPresetsData& weaponPresets,
                                                               Services::Core::StatsService& statsService,
                                                               Models::EcsRuntimeModel& ecsRuntimeModel) {
    const int unitEnt = world.NewEntity();
    const int weaponEnt = world.NewEntity();

    PlayerComponent& player = world.GetPool<PlayerComponent>().Add(unitEnt);
    MovableComponent& movable = world.GetPool<MovableComponent>().Add(unitEnt);
    RotationComponent& rotation = world.GetPool<RotationComponent>().Add(unitEnt);
    UnitComponent& unit = world.GetPool<UnitComponent>().Add(unitEnt);
    HealthComponent& health = world.GetPool<HealthComponent>().Add(unitEnt);
    AnimationComponent& animation = world.GetPool<AnimationComponent>().Add(unitEnt);

    const auto& preset = RequirePreset<Data::UnitPreset>(playerPresets, PLAYER_PRESET_ID);
    if (preset.Template == nullptr) {
        throw std::logic_error("the player preset has no template");
    }
    const engine::Transform& templateTransform = preset.Template->GetTransform();
    engine::GameObject& go = engine::Instantiate(*preset.Template, templateTransform.GetPosition(),
                                                 templateTransform.GetRotation());
    const PlayerView& view = go.RequireComponent<PlayerView>();

    player.BloodExplosion = view.BloodExplosion;
    player.AttackRadius = view.AttackRadius;

    statsService.CreateStats(unitEnt, preset.Stats);
    statsService.HealEnt(unitEnt, FULL_HEAL);

    movable.SetTransform(&go.GetTransform());
    rotation.Transform = &go.GetTransform();

    unit.Id = preset.Id;
    unit.Transform = &go.GetTransform();
    unit.Weapon = world.PackEntity(weaponEnt);
    unit.ProjectileSpawnPoint = &view.ShotLaunchParticle->GetTransform();
    unit.ShotLaunchParticle = view.ShotLaunchParticle;

    animation.Animator = go.GetComponentInChildren<engine::Animator>();
    if (animation.Animator == nullptr) {
        throw std::logic_error("the player's template '" + go.Name() + "' has no animator");
    }

    health.Health = statsService.Get(unitEnt, Data::StatType::MaxHealth);

    const ecs::PackedEntity packedUnit = world.PackEntity(unitEnt);
    ecsRuntimeModel.AddUnit(packedUnit, &go);
    ecsRuntimeModel.SetPlayerEntity(packedUnit);

    const auto& weaponPreset = RequirePreset<Data::WeaponPreset>(weaponPresets, preset.WeaponId);
    SetUpWeapon(world, unitEnt, weaponEnt, weaponPreset, Data::TargetType::Enemy, statsService,
                ecsRuntimeModel);

    return {unitEnt, &go};
}

std::pair<int, engine::GameObject*> CreateHelper::CreateCompanion(
    ecs::World& world, const Data::UnitPreset& preset, const Data::WeaponPresetsData& weaponPresets,
    Services::Core::StatsService& statsService, Models::EcsRuntimeModel& ecsRuntimeModel,
    const glm::vec3& position, Data::CompanionType type, int grade, const glm::vec3& positionOffset) {
    const auto& weaponPreset = RequirePreset<Data::WeaponPreset>(weaponPresets, preset.WeaponId);
    if (preset.Template == nullptr) {
        throw std::logic_error("the companion preset \"" + preset.Id + "\" has no template");
    }
    if (preset.Template->GetComponent<CompanionView>() == nullptr ||
        preset.Template->GetComponentInChildren<engine::Animator>(true) == nullptr) {
        throw std::logic_error("the companion template '" + preset.Template->Name() +
                               "' needs a companion view and an animator");
    }

    const int unitEnt = world.NewEntity();
    const int weaponEnt = world.NewEntity();
    MovableComponent& movable = world.GetPool<MovableComponent>().Add(unitEnt);
    RotationComponent& rotation = world.GetPool<RotationComponent>().Add(unitEnt);
    UnitComponent& unit = world.GetPool<UnitComponent>().Add(unitEnt);
    CompanionComponent& companion = world.GetPool<CompanionComponent>().Add(unitEnt);
    HealthComponent& health = world.GetPool<HealthComponent>().Add(unitEnt);
    AnimationComponent& animation = world.GetPool<AnimationComponent>().Add(unitEnt);

    engine::GameObject& go = engine::Instantiate(*preset.Template, position, NO_ROTATION);
    statsService.CreateStats(unitEnt, preset.Stats);
    ecsRuntimeModel.AddUnit(world.PackEntity(unitEnt), &go);

    const CompanionView& view = go.RequireComponent<CompanionView>();
    movable.SetTransform(&go.GetTransform());
    movable.PhysicsBody = go.GetComponent<engine::Rigidbody>();
    rotation.Transform = &go.GetTransform();
    unit.Id = preset.Id;
    unit.Transform = &go.GetTransform();
    unit.Weapon = world.PackEntity(weaponEnt);
    if (view.ShotLaunchParticle != nullptr) {
        unit.ProjectileSpawnPoint = &view.ShotLaunchParticle->GetTransform();
        unit.ShotLaunchParticle = view.ShotLaunchParticle;
    }
    companion.PositionOffset = positionOffset;
    companion.CompanionType = type;
    companion.Grade = grade;
    companion.LevelUpParticle = view.LevelUpParticle;
    if (view.GradeLook != nullptr) {
        view.GradeLook->ShowGrade(grade);
    }
    animation.Animator = go.GetComponentInChildren<engine::Animator>();
    health.Health = statsService.Get(unitEnt, Data::StatType::MaxHealth);

    SetUpWeapon(world, unitEnt, weaponEnt, weaponPreset, Data::TargetType::Enemy, statsService,
                ecsRuntimeModel);
    return {unitEnt, &go};
}

std::pair<int, engine::GameObject*> CreateHelper::CreateEnemy(
    ecs::World& world, const Data::UnitPreset& preset, const Data::WeaponPresetsData& weaponPresets,
    Services::Core::StatsService& statsService, Models::EcsRuntimeModel& ecsRuntimeModel,
    const glm::vec3& point, bool showHealth, float amplifier) {
    // Checked first, so a bad preset leaves no half-built enemy behind.
    const auto& weaponPreset = RequirePreset<Data::WeaponPreset>(weaponPresets, preset.WeaponId);
    if (preset.Template == nullptr) {
        throw std::logic_error("the enemy preset \"" + preset.Id + "\" has no template");
    }
    if (preset.Template->GetComponentInChildren<engine::Animator>(true) == nullptr) {
        throw std::logic_error("the enemy template '" + preset.Template->Name() + "' has no animator");
    }

    const int unitEnt = world.NewEntity();
    const int weaponEnt = world.NewEntity();

    MovableComponent& movable = world.GetPool<MovableComponent>().Add(unitEnt);
    RotationComponent& rotation = world.GetPool<RotationComponent>().Add(unitEnt);
    UnitComponent& unit = world.GetPool<UnitComponent>().Add(unitEnt);
    HealthComponent& health = world.GetPool<HealthComponent>().Add(unitEnt);
    FollowUnitComponent& follow = world.GetPool<FollowUnitComponent>().Add(unitEnt);
    AnimationComponent& animation = world.GetPool<AnimationComponent>().Add(unitEnt);
    if (showHealth) {
        world.GetPool<ShowHealthComponent>().Add(unitEnt);
    }
    world.GetPool<EnemyComponent>().Add(unitEnt);

    statsService.CreateStats(unitEnt, preset.Stats);
    statsService.SetBaseStat(unitEnt, Data::StatType::Damage,
                             amplifier * statsService.Get(unitEnt, Data::StatType::Damage));
    statsService.SetBaseStat(unitEnt, Data::StatType::MaxHealth,
                             amplifier * statsService.Get(unitEnt, Data::StatType::MaxHealth));

    const float templateY = preset.Template->GetTransform().GetPosition().y;
    engine::GameObject& go =
        engine::Instantiate(*preset.Template, glm::vec3(point.x, templateY, point.z), NO_ROTATION);
    const ecs::PackedEntity packedUnit = world.PackEntity(unitEnt);
    ecsRuntimeModel.AddEnemy(packedUnit, &go);

    follow.Target = ecsRuntimeModel.PlayerEntity();
    movable.SetTransform(&go.GetTransform());
    movable.PhysicsBody = go.GetComponent<engine::Rigidbody>();
    rotation.Transform = &go.GetTransform();
    unit.Id = preset.Id;
    unit.Transform = &go.GetTransform();
    unit.Weapon = world.PackEntity(weaponEnt);
    // Melee enemies never shoot, but a ranged one needs its muzzle like any other unit.
    if (const auto* view = go.GetComponent<UnitView>();
        view != nullptr && view->ShotLaunchParticle != nullptr) {
        unit.ProjectileSpawnPoint = &view->ShotLaunchParticle->GetTransform();
        unit.ShotLaunchParticle = view->ShotLaunchParticle;
    }
    animation.Animator = go.GetComponentInChildren<engine::Animator>();
    health.Health = statsService.Get(unitEnt, Data::StatType::MaxHealth);

    SetUpWeapon(world, unitEnt, weaponEnt, weaponPreset, Data::TargetType::Player, statsService,
                ecsRuntimeModel);
    return {unitEnt, &go};
}

int CreateHelper::CreateExperienceOrb(ecs::World& world, const engine::GameObject& orbTemplate,
                                      Models::EcsRuntimeModel& ecsRuntimeModel, const glm::vec3& position,
                                      float value) {
    const int orb = world.NewEntity();
    world.GetPool<ExperienceComponent>().Add(orb).Value = value;
    engine::GameObject& object = engine::Instantiate(orbTemplate, position, NO_ROTATION);
    ecsRuntimeModel.AddExp(world.PackEntity(orb), &object);
    return orb;
}

void CreateHelper::SetUpWeapon(ecs::World& world, int unitEnt, int weaponEnt,
                               const Data::WeaponPreset& weaponPreset, Data::TargetType targetType,
                               Services::Core::StatsService& statsService,
                               Models::EcsRuntimeModel& ecsRuntimeModel) {
    WeaponComponent& weapon = world.GetPool<WeaponComponent>().Add(weaponEnt);
    weapon.FillData(weaponPreset, targetType);
    weapon.Owner = world.PackEntity(unitEnt);
    weapon.ProjectileCount = Utils::TruncateToInt(statsService.Get(unitEnt, Data::StatType::ProjectileCount));
    // A burst's locks go here; room made now, while creating the unit allocates anyway, keeps the
    // first lock of a fight from allocating.
    weapon.TargetsTryToIgnore.reserve(
        static_cast<size_t>(std::clamp(weapon.ProjectileCount, 1, MAX_RESERVED_LOCKS)));
    ecsRuntimeModel.RegisterDeathDependency(world.PackEntity(unitEnt), world.PackEntity(weaponEnt), nullptr);
}

int CreateHelper::LaunchProjectile(ecs::Pool<UnitComponent>& unitPool, ecs::World& world,
                                   const Data::WeaponPreset& weaponPreset,
                                   Services::Core::StatsService& statsService, int ownerEnt, int targetEnt,
                                   ProjectilePool& projectilePool) {
    if (weaponPreset.ProjectileTemplate == nullptr) {
        throw std::logic_error("the weapon preset \"" + weaponPreset.Id + "\" has no ProjectileTemplate");
    }
    const engine::GameObject& original = *weaponPreset.ProjectileTemplate;
    const UnitComponent& owner = unitPool.Get(ownerEnt);
    if (owner.ShotLaunchParticle != nullptr) {
        owner.ShotLaunchParticle->Play(true);
    }
    // A unit model without a muzzle shoots from where it stands.
    const engine::Transform& spawnPoint =
        owner.ProjectileSpawnPoint != nullptr ? *owner.ProjectileSpawnPoint : *owner.Transform;
    const engine::Transform& pose = original.GetTransform();
    ProjectilePool::Handle object = projectilePool.Spawn(
        original, Utils::Vector3Extensions::WithY(spawnPoint.GetPosition(), pose.GetPosition().y),
        pose.GetRotation());
    engine::Transform& transform = object.Get()->GetTransform();
    const glm::vec3 forward = Utils::NavMeshCalculator::GetDirection(
        owner.Transform->GetPosition(), unitPool.Get(targetEnt).Transform->GetPosition());

    const int projectile = world.NewEntity();
    MovableComponent& movable = world.GetPool<MovableComponent>().Add(projectile);
    movable.SetTransform(&transform);
    movable.Direction = forward;
    DeathComponent& death = world.GetPool<DeathComponent>().Add(projectile);
    const float duration = statsService.Get(ownerEnt, Data::StatType::Duration);
    // An undefined lifetime (a Divide by 0) would never run out.
    death.TimeLeft = std::isnan(duration) ? 0.0f : duration;
    // The pooled object goes back to its pool with the entity instead of being destroyed.
    death.ObjectForDestroy = nullptr;

    const glm::vec3 angles = engine::EulerAngles(transform.GetRotation());
    const float yaw = engine::EulerAngles(engine::LookRotation(forward)).y;
    transform.SetRotation(engine::Euler(angles.x, yaw, angles.z));

    // Not below 0: a negative base would be stored as an unbounded speed.
    const float speed = std::max(0.0f, statsService.Get(ownerEnt, Data::StatType::ProjectileSpeed));
    statsService.SetBaseStat(projectile, Data::StatType::MovementSpeed, speed);
    world.GetPool<PooledObjectComponent>().Add(projectile).Object = std::move(object);
    return projectile;
}

float CreateHelper::ProjectileSize(const Services::Core::StatsService& statsService, int ownerEnt) {
    const float aoe = statsService.Get(ownerEnt, Data::StatType::AoE);
    if (!(aoe > 0.0f)) {
        return 0.0f;
    }
    return std::min(aoe, std::numeric_limits<float>::max());
}

int32_t CreateHelper::ProjectilePierce(const Services::Core::StatsService& statsService, int ownerEnt) {
    return std::max(0, Utils::TruncateToInt(statsService.Get(ownerEnt, Data::StatType::ProjectilePierce)));
}

} // namespace ECS::Systems
