#pragma once

#include "core/combat/ApplyDamageComponent.h"
#include "core/combat/CombatTally.h"
#include "core/combat/DeathComponent.h"
#include "core/world/UnitComponents.h"
#include "ecs/Filter.h"
#include "ecs/Pool.h"
#include "ecs/Systems.h"

namespace ECS::Systems {

// Ends the damage phase: subtracts every pending hit from health in order, consumes the hits, and marks a
// unit whose health is no longer above 0 to die in this frame's death run, once, with its health shown
// as 0. Counts the fight in the tally: the health hits took from enemies and from the squad, and the
// enemies killed.
class ApplyDamageSystem final : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    explicit ApplyDamageSystem(Models::CombatTally& tally);

    void Init(ecs::Systems& systems) override;
    void Run(ecs::Systems& systems) override;

private:
    // Returns the health the hits took, at most what there was.
    float ApplyHits(int unit, const ECS::Components::ApplyDamageComponent& hits);
    void MarkDeadIfOutOfHealth(int unit);
    void Count(int unit, float healthTaken, bool killed);

    Models::CombatTally& _tally;
    ecs::Pool<ECS::Components::ApplyDamageComponent>* _damages = nullptr;
    ecs::Pool<ECS::Components::HealthComponent>* _healths = nullptr;
    ecs::Pool<ECS::Components::DeathComponent>* _deaths = nullptr;
    ecs::Pool<ECS::Components::EnemyComponent>* _enemies = nullptr;
    ecs::Pool<ECS::Components::PlayerComponent>* _players = nullptr;
    ecs::Pool<ECS::Components::CompanionComponent>* _companions = nullptr;
    ecs::Filter* _filter = nullptr;
};

} // namespace ECS::Systems
