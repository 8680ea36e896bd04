/*
 * Raises the player's maximum health by that of its companions, going through StatsService for
 * both reading and changing. If the player's handle does not resolve, no stat is touched.
 */
#include "core/stats/AddMaxHealthForCompanionsSystem.h"

#include "core/world/UnitComponents.h"

namespace ECS::Systems {

using Data::StatType;

AddMaxHealthForCompanionsSystem::AddMaxHealthForCompanionsSystem(Services::Core::StatsService& stats,
                                                                 const Models::EcsRuntimeModel& runtimeModel)
    : _stats(stats), _runtimeModel(runtimeModel) {}

void AddMaxHealthForCompanionsSystem::Init(ecs::Systems& systems) {
    _world = &systems.GetWorld();
    _companions = &_world->Filter<ECS::Components::CompanionComponent>().End();
}

void AddMaxHealthForCompanionsSystem::Run(ecs::Systems&) {
    int player = -1;
    if (!_runtimeModel.PlayerEntity().Unpack(*_world, player)) {
        return;
    }
    for (const int companion : *_companions) {
        const float companionMaxHealth = _stats.Get(companion, StatType::MaxHealth);
        // One Plus modification is issued per companion: two companions with 50 and 30 send the
        // player +50 and +30.
        _stats.ModifyStat(player, StatType::MaxHealth, {Data::ModifyType::Plus, companionMaxHealth});
    }
}

} // namespace ECS::Systems
