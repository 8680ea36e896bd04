#pragma once

#include <string_view>
#include <utility>

#include "data/WeaponEnums.h"

namespace ecs {
class World;
}

namespace engine {
class GameObject;
}

namespace Data {
class UnitPresetsData;
class WeaponPresetsData;
struct WeaponPreset;
} // namespace Data

namespace Models {
class EcsRuntimeModel;
}

namespace Services::Core {
class StatsService;
}

namespace ECS::Systems {

// Builds units and their weapon entities to the shapes every system relies on.
class CreateHelper {
public:
    CreateHelper() = delete;

    // The player's unit from the preset "Player", its scene object, and its weapon entity. Returns the
    // unit entity and the object. A missing preset, view or animator throws std::logic_error.
    static std::pair<int, engine::GameObject*> CreatePlayer(ecs::World& world,
                                                            const Data::UnitPresetsData& playerPresets,
                                                            const Data::WeaponPresetsData& weaponPresets,
                                                            Services::Core::StatsService& statsService,
                                                            Models::EcsRuntimeModel& ecsRuntimeModel);

    // Turns `weaponEnt` into the weapon of `unitEnt`: a WeaponComponent filled from the preset, owned by
    // the unit, with the unit's effective ProjectileCount, dying with the unit.
    static void SetUpWeapon(ecs::World& world, int unitEnt, int weaponEnt,
                            const Data::WeaponPreset& weaponPreset, Data::TargetType targetType,
                            Services::Core::StatsService& statsService,
                            Models::EcsRuntimeModel& ecsRuntimeModel);

    static constexpr std::string_view PLAYER_PRESET_ID = "Player";
};

} // namespace ECS::Systems
