/*
 * Applies one capped multiplier to three groups of entities through a shared helper, and leaves
 * all stats alone outside the FinishThem state. The wave state is read afresh in each run from a
 * model held by reference, so no flag of its own has to be kept in step with it.
 */
#include "core/auras/RageAuraSystem.h"

#include "core/auras/AuraLimits.h"
#include "ecs/World.h"

namespace ECS::Systems {

using ECS::Components::CompanionComponent;
using ECS::Components::PlayerComponent;
using ECS::Components::UnitComponent;

RageAuraSystem::RageAuraSystem(const Models::WavesRuntimeModel& wavesRuntimeModel,
                               Services::Core::StatsService& stats)
    : _wavesRuntimeModel(wavesRuntimeModel), _stats(stats) {}

void RageAuraSystem::Init(ecs::Systems& systems) {
    ecs::World& world = systems.GetWorld();
    _units = &world.Filter<UnitComponent>().End();
    _companions = &world.Filter<CompanionComponent>().End();
    _players = &world.Filter<PlayerComponent>().End();
}

void RageAuraSystem::Run(ecs::Systems&) {
    if (_wavesRuntimeModel.WaveState != Data::WaveState::FinishThem) {
        return;
    }
    Multiply(*_units, Data::StatType::MovementSpeed);
    // Damage is raised through two separate filters, so an entity must not carry both components:
    // it would be multiplied twice.
    Multiply(*_companions, Data::StatType::Damage);
    Multiply(*_players, Data::StatType::Damage);
}

void RageAuraSystem::Multiply(ecs::Filter& filter, Data::StatType statType) {
    for (const int ent : filter) {
        // Saturating: a speed or damage at the float ceiling (a negative base is stored there) times 2
        // would be infinite.
        const float factor = Utils::AuraLimits::SaturatingFactor(_stats.Get(ent, statType), RAGE_FACTOR);
        _stats.ModifyStat(ent, statType, {Data::ModifyType::Multiply, factor});
    }
}

} // namespace ECS::Systems
