#pragma once

#include "core/stats/StatsService.h"
#include "core/waves/WavesRuntimeModel.h"
#include "core/world/UnitComponents.h"
#include "ecs/Filter.h"
#include "ecs/Systems.h"

namespace ECS::Systems {

// While the wave's remaining enemies must be killed (FinishThem), every unit moves RAGE_FACTOR times as
// fast and the squad, player and companions, deals RAGE_FACTOR times the damage; enemies get faster but
// not stronger. Projectiles and auras are not units and keep their speed.
class RageAuraSystem final : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    static constexpr float RAGE_FACTOR = 2.0f;

    RageAuraSystem(const Models::WavesRuntimeModel& wavesRuntimeModel, Services::Core::StatsService& stats);

    void Init(ecs::Systems& systems) override;
    void Run(ecs::Systems& systems) override;

private:
    void Multiply(ecs::Filter& filter, Data::StatType statType);

    const Models::WavesRuntimeModel& _wavesRuntimeModel;
    Services::Core::StatsService& _stats;
    ecs::Filter* _units = nullptr;
    ecs::Filter* _companions = nullptr;
    ecs::Filter* _players = nullptr;
};

} // namespace ECS::Systems
