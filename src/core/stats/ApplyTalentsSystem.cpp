/*
 * Gathers the squad's entities into one list, then hands each talent bonus to a stored visitor
 * that applies it to the whole list. It relies on the modifiers having been emptied earlier in the
 * frame; otherwise the bonuses would pile up.
 */
#include "core/stats/ApplyTalentsSystem.h"

#include <algorithm>

#include "core/auras/AuraComponents.h"
#include "core/world/UnitComponents.h"

namespace ECS::Systems {

using ECS::Components::AuraComponent;

ApplyTalentsSystem::ApplyTalentsSystem(Services::Core::StatsService& stats,
                                       const Models::EcsRuntimeModel& runtimeModel,
                                       const Services::Core::ITalentBonuses& talents)
    : _stats(stats), _runtimeModel(runtimeModel), _talents(talents),
      _apply([this](Data::StatType stat, const Data::StatModifier& modifier) {
          // Reads _entities when called, not when built, so one visitor made in the constructor
          // serves each frame's new list.
          for (const int entity : _entities) {
              _stats.ModifyStat(entity, stat, modifier);
          }
      }) {}

void ApplyTalentsSystem::Init(ecs::Systems& systems) {
    _world = &systems.GetWorld();
    _companions = &_world->Filter<ECS::Components::CompanionComponent>().End();
    _auras = &_world->Filter<AuraComponent>().End();
    _auraPool = &_world->GetPool<AuraComponent>();
}

void ApplyTalentsSystem::Run(ecs::Systems&) {
    // Has to come first, as the visitor works on whatever the list holds.
    CollectSquad();
    _talents.ForEachBonus(_apply);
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
    // Comes last because creators are looked up in the list built so far. An aura whose creator no
    // longer resolves is left out.
    for (const int aura : *_auras) {
        int creator = -1;
        if (_auraPool->Get(aura).Creator.Unpack(*_world, creator) &&
            std::find(_entities.begin(), _entities.end(), creator) != _entities.end()) {
            _entities.push_back(aura);
        }
    }
}

} // namespace ECS::Systems
