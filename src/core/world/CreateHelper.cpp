/*
 * Builds the level's entities together with their scene objects: units, experience orbs and
 * projectiles. The three unit kinds share one path: CheckRecipe validates presets and template,
 * BeginUnit makes the entities and the object, the kind adds its own parts, and FinishUnit
 * completes health and weapon. The player has to be created before the enemies that are to follow
 * it. Projectiles instead borrow their object from a pool and take lifetime and speed from their
 * owner's stats.
 */
#include "core/world/CreateHelper.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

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

// A null from GetPreset becomes an exception here, so callers can hold a reference and need no
// check. Weapon presets are looked up this way too, and the quoted id in the message tells which
// one is meant.
template <class Preset, class Table> const Preset& RequirePreset(const Table& presets, std::string_view id) {
    const Preset* preset = presets.GetPreset(id);
    if (preset == nullptr) {
        throw std::logic_error("cannot create a unit without the preset \"" + std::string(id) + "\"");
    }
    return *preset;
}

} // namespace

namespace {

// What every unit is made of, checked before anything is made: its preset, its weapon's preset, a
// template with an animator and, where the kind needs one, a view.
struct UnitRecipe {
    // Both presets are held by reference and must outlive the recipe, which is used only within
    // the Create call that made it.
    const Data::UnitPreset& Preset;
    const Data::WeaponPreset& Weapon;
    const char* Kind;
};

// View is the component the kind reads from its object after creation. Finding it on the template
// now means that a preset with the wrong model is rejected before any entity exists, not halfway
// through building the unit.
template <class View>
UnitRecipe CheckRecipe(const Data::UnitPreset& preset, const Data::WeaponPresetsData& weaponPresets,
                       const char* kind) {
    const auto& weapon = RequirePreset<Data::WeaponPreset>(weaponPresets, preset.WeaponId);
    if (preset.Template == nullptr) {
        throw std::logic_error(std::string("the ") + kind + " preset \"" + preset.Id + "\" has no template");
    }
    if (preset.Template->GetComponentInChildren<engine::Animator>(true) == nullptr) {
        throw std::logic_error(std::string("the ") + kind + " template '" + preset.Template->Name() +
                               "' has no animator");
    }
    // UnitView is exempt: a model without it is still accepted, and BeginUnit tests for null
    // before it reads the muzzle from the view.
    if constexpr (!std::is_same_v<View, UnitView>) {
        if (preset.Template->GetComponent<View>() == nullptr) {
            throw std::logic_error(std::string("the ") + kind + " template '" + preset.Template->Name() +
                                   "' has no view of its kind");
        }
    }
    return {preset, weapon, kind};
}

// Carries what BeginUnit made to the steps of the kind. The weapon entity is still empty at that
// point; SetUpWeapon gives it its component.
struct UnitBody {
    int Unit = -1;
    int Weapon = -1;
    engine::GameObject* Object = nullptr;
};

// The unit and weapon entities, the components every unit has, its object copied from the template at
// the pose, its preset's stats. The kind adds its own components and registers the unit, then
// FinishUnit fills its health and arms it.
UnitBody BeginUnit(ecs::World& world, const UnitRecipe& recipe, Services::Core::StatsService& statsService,
                   const glm::vec3& position, const glm::quat& rotation) {
    UnitBody body;
    body.Unit = world.NewEntity();
    body.Weapon = world.NewEntity();
    MovableComponent& movable = world.GetPool<MovableComponent>().Add(body.Unit);
    RotationComponent& turning = world.GetPool<RotationComponent>().Add(body.Unit);
    UnitComponent& unit = world.GetPool<UnitComponent>().Add(body.Unit);
    // No value is set here: FinishUnit fills health later, after the kind has had the chance to
    // change MaxHealth.
    world.GetPool<HealthComponent>().Add(body.Unit);
    AnimationComponent& animation = world.GetPool<AnimationComponent>().Add(body.Unit);

    engine::GameObject& go = engine::Instantiate(*recipe.Preset.Template, position, rotation);
    body.Object = &go;
    // The stats must exist before the kind's own steps, because CreateEnemy reads Damage and
    // MaxHealth back in order to scale them.
    statsService.CreateStats(body.Unit, recipe.Preset.Stats);

    movable.SetTransform(&go.GetTransform());
    turning.Transform = &go.GetTransform();
    unit.Id = recipe.Preset.Id;
    unit.Transform = &go.GetTransform();
    unit.Weapon = world.PackEntity(body.Weapon);
    // A unit model without a muzzle shoots from where it stands.
    if (const auto* view = go.GetComponent<UnitView>();
        view != nullptr && view->ShotLaunchParticle != nullptr) {
        unit.ProjectileSpawnPoint = &view->ShotLaunchParticle->GetTransform();
        unit.ShotLaunchParticle = view->ShotLaunchParticle;
    }
    animation.Animator = go.GetComponentInChildren<engine::Animator>();
    return body;
}

// Units that are pushed about keep their body, whose velocities following zeroes; the player is only
// steered.
void KeepPhysicsBody(ecs::World& world, const UnitBody& body) {
    world.GetPool<MovableComponent>().Get(body.Unit).PhysicsBody =
        body.Object->GetComponent<engine::Rigidbody>();
}

} // namespace

// Must run after the last change to the unit's stats at creation, since health is filled from the
// effective MaxHealth and the weapon reads ProjectileCount. An enemy with MaxHealth 100 and
// amplifier 1.5 starts at 150 because CreateEnemy scales the stat before calling this.
void CreateHelper::FinishUnit(ecs::World& world, int unitEnt, int weaponEnt, const Data::WeaponPreset& weapon,
                              Data::TargetType targetType, Services::Core::StatsService& statsService,
                              Models::EcsRuntimeModel& ecsRuntimeModel) {
    world.GetPool<HealthComponent>().Get(unitEnt).Health =
        statsService.Get(unitEnt, Data::StatType::MaxHealth);
    SetUpWeapon(world, unitEnt, weaponEnt, weapon, targetType, statsService, ecsRuntimeModel);
}

// Places the player at the template's own position and rotation, whereas companions and enemies
// are placed by the caller. The weapon entity is not returned; it is reached through the Weapon
// field of UnitComponent.
std::pair<int, engine::GameObject*> CreateHelper::CreatePlayer(ecs::World& world,
                                                               const Data::UnitPresetsData& playerPresets,
                                                               const Data::WeaponPresetsData& weaponPresets,
                                                               Services::Core::StatsService& statsService,
                                                               Models::EcsRuntimeModel& ecsRuntimeModel) {
    const auto& preset = RequirePreset<Data::UnitPreset>(playerPresets, PLAYER_PRESET_ID);
    const UnitRecipe recipe = CheckRecipe<PlayerView>(preset, weaponPresets, "player");
    const engine::Transform& pose = preset.Template->GetTransform();
    const UnitBody body = BeginUnit(world, recipe, statsService, pose.GetPosition(), pose.GetRotation());

    const PlayerView& view = body.Object->RequireComponent<PlayerView>();
    PlayerComponent& player = world.GetPool<PlayerComponent>().Add(body.Unit);
    player.BloodExplosion = view.BloodExplosion;
    player.AttackRadius = view.AttackRadius;
    // FinishUnit fills health to the maximum known now. This pending heal also covers a maximum
    // that modifiers have raised by the time healing first runs.
    statsService.HealEnt(body.Unit, FULL_HEAL);

    const ecs::PackedEntity packedUnit = world.PackEntity(body.Unit);
    ecsRuntimeModel.AddUnit(packedUnit, body.Object);
    // CreateEnemy copies this entity into the follow target of each enemy, so it has to be set
    // before the first enemy is made.
    ecsRuntimeModel.SetPlayerEntity(packedUnit);
    FinishUnit(world, body.Unit, body.Weapon, recipe.Weapon, Data::TargetType::Enemy, statsService,
               ecsRuntimeModel);
    return {body.Unit, body.Object};
}

// Makes an unrotated companion whose weapon targets enemies. The positionOffset is only stored on
// the component and not added to position, so the caller has to pass a starting point that already
// includes it if that is wanted.
std::pair<int, engine::GameObject*> CreateHelper::CreateCompanion(
    ecs::World& world, const Data::UnitPreset& preset, const Data::WeaponPresetsData& weaponPresets,
    Services::Core::StatsService& statsService, Models::EcsRuntimeModel& ecsRuntimeModel,
    const glm::vec3& position, Data::CompanionType type, int grade, const glm::vec3& positionOffset) {
    const UnitRecipe recipe = CheckRecipe<CompanionView>(preset, weaponPresets, "companion");
    const UnitBody body = BeginUnit(world, recipe, statsService, position, NO_ROTATION);
    ecsRuntimeModel.AddUnit(world.PackEntity(body.Unit), body.Object);
    KeepPhysicsBody(world, body);

    const CompanionView& view = body.Object->RequireComponent<CompanionView>();
    CompanionComponent& companion = world.GetPool<CompanionComponent>().Add(body.Unit);
    companion.PositionOffset = positionOffset;
    companion.CompanionType = type;
    companion.Grade = grade;
    companion.LevelUpParticle = view.LevelUpParticle;
    // The graded look is optional; without one the grade is still recorded on the component.
    if (view.GradeLook != nullptr) {
        view.GradeLook->ShowGrade(grade);
    }
    FinishUnit(world, body.Unit, body.Weapon, recipe.Weapon, Data::TargetType::Enemy, statsService,
               ecsRuntimeModel);
    return {body.Unit, body.Object};
}

// Makes an enemy that follows the player and whose weapon targets the player, where the other two
// kinds target enemies. The amplifier scales Damage and MaxHealth only; the other stats keep their
// preset values.
std::pair<int, engine::GameObject*> CreateHelper::CreateEnemy(
    ecs::World& world, const Data::UnitPreset& preset, const Data::WeaponPresetsData& weaponPresets,
    Services::Core::StatsService& statsService, Models::EcsRuntimeModel& ecsRuntimeModel,
    const glm::vec3& point, bool showHealth, float amplifier) {
    const UnitRecipe recipe = CheckRecipe<UnitView>(preset, weaponPresets, "enemy");
    // Only x and z are taken from the point, while the height is the template's: a point at (4,
    // 0.3, 7) and a template at y = 1 put the enemy at (4, 1, 7).
    const float templateY = preset.Template->GetTransform().GetPosition().y;
    const UnitBody body =
        BeginUnit(world, recipe, statsService, glm::vec3(point.x, templateY, point.z), NO_ROTATION);

    KeepPhysicsBody(world, body);
    world.GetPool<FollowUnitComponent>().Add(body.Unit).Target = ecsRuntimeModel.PlayerEntity();
    // The filter in CollectHealthSystem requires this component, so an enemy without it gets no
    // entry among the shown health bars.
    if (showHealth) {
        world.GetPool<ShowHealthComponent>().Add(body.Unit);
    }
    world.GetPool<EnemyComponent>().Add(body.Unit);
    // No modifier has been added yet, so Get gives the preset's value and the product becomes the
    // new base: 10 with amplifier 1.5 is stored as 15. A stat the preset lacks reads as 0 and is
    // created at base 0.
    statsService.SetBaseStat(body.Unit, Data::StatType::Damage,
                             amplifier * statsService.Get(body.Unit, Data::StatType::Damage));
    statsService.SetBaseStat(body.Unit, Data::StatType::MaxHealth,
                             amplifier * statsService.Get(body.Unit, Data::StatType::MaxHealth));
    ecsRuntimeModel.AddEnemy(world.PackEntity(body.Unit), body.Object);
    FinishUnit(world, body.Unit, body.Weapon, recipe.Weapon, Data::TargetType::Player, statsService,
               ecsRuntimeModel);
    return {body.Unit, body.Object};
}

// An orb is an entity with just its experience value, without stats, health or weapon. The caller
// gets the entity number, while the scene object is handed to the runtime model together with the
// packed entity.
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
    // Kept packed, so a reader has to unpack it first and learns there whether the unit still
    // exists.
    weapon.Owner = world.PackEntity(unitEnt);
    // A snapshot taken at creation: a ProjectileCount modifier added later doesn't change this
    // field by itself. The fraction is dropped, so 2.9 gives 2.
    weapon.ProjectileCount = Utils::TruncateToInt(statsService.Get(unitEnt, Data::StatType::ProjectileCount));
    // A burst's locks go here; room made now, while creating the unit allocates anyway, keeps the
    // first lock of a fight from allocating.
    weapon.TargetsTryToIgnore.reserve(
        static_cast<size_t>(std::clamp(weapon.ProjectileCount, 1, MAX_RESERVED_LOCKS)));
    // The weapon entity was made without a scene object, hence the null in last place.
    ecsRuntimeModel.RegisterDeathDependency(world.PackEntity(unitEnt), world.PackEntity(weaponEnt), nullptr);
}

// Fires one projectile from the owner at the target and returns its entity. Both must be living
// units with a transform, because their components are read without a check. Lifetime and speed
// are copied at launch, so a later change to the owner's stats doesn't alter a shot in flight.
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
    // The muzzle gives x and z, the template gives height and rotation, so shots start at the same
    // level whatever the height of the muzzle: one at (2, 1.8, 5) and a template at y = 1 give (2,
    // 1, 5).
    ProjectilePool::Handle object = projectilePool.Spawn(
        original, Utils::Vector3Extensions::WithY(spawnPoint.GetPosition(), pose.GetPosition().y),
        pose.GetRotation());
    engine::Transform& transform = object.Get()->GetTransform();
    // Measured between the two units, not from the muzzle, so a muzzle off to one side shifts the
    // path sideways without turning it.
    const glm::vec3 forward = Utils::NavMeshCalculator::GetDirection(
        owner.Transform->GetPosition(), unitPool.Get(targetEnt).Transform->GetPosition());

    const int projectile = world.NewEntity();
    MovableComponent& movable = world.GetPool<MovableComponent>().Add(projectile);
    movable.SetTransform(&transform);
    movable.Direction = forward;
    DeathComponent& death = world.GetPool<DeathComponent>().Add(projectile);
    // An owner without a Duration stat reads as 0, which gives the same lifetime as the undefined
    // case below.
    const float duration = statsService.Get(ownerEnt, Data::StatType::Duration);
    // An undefined lifetime (a Divide by 0) would never run out.
    death.TimeLeft = std::isnan(duration) ? 0.0f : duration;
    // The pooled object goes back to its pool with the entity instead of being destroyed.
    death.ObjectForDestroy = nullptr;

    // Only the yaw turns to the flight direction; pitch and roll stay as the template has them, so
    // a tilted model keeps its tilt. Angles of (30, 0, 0) and a flight yaw of 45 give (30, 45, 0).
    const glm::vec3 angles = engine::EulerAngles(transform.GetRotation());
    const float yaw = engine::EulerAngles(engine::LookRotation(forward)).y;
    transform.SetRotation(engine::Euler(angles.x, yaw, angles.z));

    // Not below 0: a negative base would be stored as an unbounded speed.
    const float speed = std::max(0.0f, statsService.Get(ownerEnt, Data::StatType::ProjectileSpeed));
    // The owner's ProjectileSpeed becomes the projectile's own MovementSpeed base. An undefined
    // speed arrives here as 0, because std::max returns its first argument when the comparison
    // with NaN is false.
    statsService.SetBaseStat(projectile, Data::StatType::MovementSpeed, speed);
    // Hands the pooled object over to the entity. This comes last because the local handle must
    // not be used after the move.
    world.GetPool<PooledObjectComponent>().Add(projectile).Object = std::move(object);
    return projectile;
}

// Gives a finite size of at least 0 from the owner's AoE: 3.5 stays 3.5, and infinity is cut to
// the largest finite float.
float CreateHelper::ProjectileSize(const Services::Core::StatsService& statsService, int ownerEnt) {
    const float aoe = statsService.Get(ownerEnt, Data::StatType::AoE);
    // Written as a negation so that NaN, which fails every ordered comparison, ends here along
    // with 0 and negative values.
    if (!(aoe > 0.0f)) {
        return 0.0f;
    }
    return std::min(aoe, std::numeric_limits<float>::max());
}

// Gives a whole number of at least 0: 2.9 becomes 2, -1 becomes 0, and an owner without the stat
// gets 0.
int32_t CreateHelper::ProjectilePierce(const Services::Core::StatsService& statsService, int ownerEnt) {
    return std::max(0, Utils::TruncateToInt(statsService.Get(ownerEnt, Data::StatType::ProjectilePierce)));
}

} // namespace ECS::Systems
