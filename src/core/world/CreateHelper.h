#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <string_view>
#include <utility>

#include "data/CompanionType.h"
#include "data/WeaponEnums.h"
#include "ecs/World.h"

namespace ECS::Components {
struct UnitComponent;
}

namespace engine {
class GameObject;
}

namespace Data {
class UnitPresetsData;
class WeaponPresetsData;
struct UnitPreset;
struct WeaponPreset;
} // namespace Data

namespace Models {
class EcsRuntimeModel;
}

namespace Services::Core {
class StatsService;
}

namespace ECS::Systems {

class ProjectilePool;

// Builds units and their weapon entities to the shapes every system relies on.
class CreateHelper {
public:
    CreateHelper() = delete;

    // The player's unit from the preset "Player", its scene object copied at the template's own pose, and
    // its weapon entity. Returns the unit entity and the object. A missing preset, template, player view
    // or animator throws std::logic_error before anything is created.
    static std::pair<int, engine::GameObject*> CreatePlayer(ecs::World& world,
                                                            const Data::UnitPresetsData& playerPresets,
                                                            const Data::WeaponPresetsData& weaponPresets,
                                                            Services::Core::StatsService& statsService,
                                                            Models::EcsRuntimeModel& ecsRuntimeModel);

    // A companion of `preset` and its weapon entity (target type Enemy): its object copied from the
    // preset's template at `position` with no rotation, registered as a unit, at full health, standing
    // in formation slot `positionOffset` of the player. Returns the unit entity and the object. A missing
    // weapon preset, template, companion view or animator throws std::logic_error before anything is
    // created. The squad's bookkeeping around it (slots, the player's heal, the appear effect) is the
    // caller's.
    static std::pair<int, engine::GameObject*>
    CreateCompanion(ecs::World& world, const Data::UnitPreset& preset,
                    const Data::WeaponPresetsData& weaponPresets, Services::Core::StatsService& statsService,
                    Models::EcsRuntimeModel& ecsRuntimeModel, const glm::vec3& position,
                    Data::CompanionType type, int grade, const glm::vec3& positionOffset);

    // An enemy of `preset` and its weapon entity (target type Player): its object copied from the preset's
    // template at (point.x, the template's own y, point.z) with no rotation, registered as a living enemy,
    // chasing the player registered in `ecsRuntimeModel`, with its base Damage and then its base MaxHealth
    // multiplied by `amplifier`, at full health; ShowHealthComponent when `showHealth`. Returns the unit
    // entity and the object. A missing weapon preset, template or animator throws std::logic_error before
    // anything is created.
    static std::pair<int, engine::GameObject*> CreateEnemy(ecs::World& world, const Data::UnitPreset& preset,
                                                           const Data::WeaponPresetsData& weaponPresets,
                                                           Services::Core::StatsService& statsService,
                                                           Models::EcsRuntimeModel& ecsRuntimeModel,
                                                           const glm::vec3& point, bool showHealth,
                                                           float amplifier);

    // An experience orb worth `value`: its object copied from `orbTemplate` at `position` with no rotation,
    // registered as an orb lying on the ground. Returns the orb entity.
    static int CreateExperienceOrb(ecs::World& world, const engine::GameObject& orbTemplate,
                                   Models::EcsRuntimeModel& ecsRuntimeModel, const glm::vec3& position,
                                   float value);

    // Turns `weaponEnt` into the weapon of `unitEnt`: a WeaponComponent filled from the preset, owned by
    // the unit, with the unit's effective ProjectileCount, dying with the unit.
    static void SetUpWeapon(ecs::World& world, int unitEnt, int weaponEnt,
                            const Data::WeaponPreset& weaponPreset, Data::TargetType targetType,
                            Services::Core::StatsService& statsService,
                            Models::EcsRuntimeModel& ecsRuntimeModel);

    // Launches a projectile of `weaponPreset` from `ownerEnt` at `targetEnt`, both living units: plays the
    // owner's launch effect, takes a copy of the preset's ProjectileTemplate from `projectilePool` at the
    // owner's spawn point (at the template's own height), turns it to the navigation direction toward the
    // target and makes the entity that flies it that way for the owner's Duration at the owner's
    // ProjectileSpeed. T, the kind component, is added empty for the caller to fill. Returns the
    // projectile entity. A preset without a template throws std::logic_error before anything is made.
    template <class T>
    static int CreateProjectile(ecs::Pool<ECS::Components::UnitComponent>& unitPool, ecs::World& world,
                                const Data::WeaponPreset& weaponPreset,
                                Services::Core::StatsService& statsService, int ownerEnt, int targetEnt,
                                ProjectilePool& projectilePool) {
        const int projectile = LaunchProjectile(unitPool, world, weaponPreset, statsService, ownerEnt,
                                                targetEnt, projectilePool);
        world.GetPool<T>().Add(projectile);
        return projectile;
    }

    // A projectile's contact radius from its owner's effective AoE; a negative or undefined value (from
    // Minus or Divide modifiers) gives 0, since the overlap query refuses it.
    static float ProjectileSize(const Services::Core::StatsService& statsService, int ownerEnt);
    // The objects a projectile may pass through: the owner's effective ProjectilePierce truncated toward
    // zero; a negative value means none, never endless piercing.
    static int32_t ProjectilePierce(const Services::Core::StatsService& statsService, int ownerEnt);

    static constexpr std::string_view PLAYER_PRESET_ID = "Player";

private:
    // The end of every unit's recipe: full health from its effective MaxHealth, then its weapon.
    static void FinishUnit(ecs::World& world, int unitEnt, int weaponEnt, const Data::WeaponPreset& weapon,
                           Data::TargetType targetType, Services::Core::StatsService& statsService,
                           Models::EcsRuntimeModel& ecsRuntimeModel);
    static int LaunchProjectile(ecs::Pool<ECS::Components::UnitComponent>& unitPool, ecs::World& world,
                                const Data::WeaponPreset& weaponPreset,
                                Services::Core::StatsService& statsService, int ownerEnt, int targetEnt,
                                ProjectilePool& projectilePool);
};

} // namespace ECS::Systems
