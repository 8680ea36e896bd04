#include "core/stats/ApplyTalentsSystem.h"

#include <algorithm>

#include "core/auras/AuraComponents.h"
#include "core/world/UnitComponents.h"

namespace ECS::Systems {

using ECS::Components::AuraComponent;

ApplyTalentsSystem::ApplyTalentsSystem(Services::Core::StatsService& stats,
                                       const Models::EcsRuntimeModel& runtimeModel,
                                       const Models::TalentsModel& talentsModel)
    : _stats(stats), _runtimeModel(runtimeModel), _talentsModel(talentsModel) {}

void ApplyTalentsSystem::Init(ecs::Systems& systems) {
    _world = &systems.GetWorld();
    _companions = &_world->Filter<ECS::Components::CompanionComponent>().End();
    _auras = &_world->Filter<AuraComponent>().End();
    _auraPool = &_world->GetPool<AuraComponent>();
}

void ApplyTalentsSystem::Run(ecs::Systems&) {
    CollectSquad();
    for (const auto& [stat, upgrade] : _talentsModel.TalentUpgrades()) {
        if (upgrade.Level < 1) {
            continue;
        }
        const Data::StatModifier modifier = upgrade.Modifier();
        for (const int entity : _entities) {
            _stats.ModifyStat(entity, stat, modifier);
        }
    }
}

// The player, the companions, then the auras whose creator is one of them: enemies' auras stay out.
void ApplyTalentsSystem::CollectSquad() {
    _entities.clear();
    int player = -1;
    if (_runtimeModel.PlayerEntity().Unpack(*_world, player)) {
        _entities.push_back(player);
    }
    for (const int companion : *_companions) {
        _entities.push_back(companion);
    }
    for (const int aura : *_auras) {
        int creator = -1;
        if (_auraPool->Get(aura).Creator.Unpack(*_world, creator) &&
            std::find(_entities.begin(), _entities.end(), creator) != _entities.end()) {
            _entities.push_back(aura);
        }
    }
}

} // namespace ECS::Systems
