/*
 * Settles the pending hits of each unit in one pass: health is lowered, the hit record is deleted,
 * the unit is marked dead if needed and the tally is updated. Systems that change or read the hits
 * have to run earlier, because the records are gone afterwards.
 */
#include "core/combat/ApplyDamageSystem.h"

#include <algorithm>

#include "ecs/World.h"

namespace ECS::Systems {

using namespace ECS::Components;

ApplyDamageSystem::ApplyDamageSystem(Models::CombatTally& tally) : _tally(tally) {}

void ApplyDamageSystem::Init(ecs::Systems& systems) {
    ecs::World& world = systems.GetWorld();
    _damages = &world.GetPool<ApplyDamageComponent>();
    _healths = &world.GetPool<HealthComponent>();
    _deaths = &world.GetPool<DeathComponent>();
    _enemies = &world.GetPool<EnemyComponent>();
    _players = &world.GetPool<PlayerComponent>();
    _companions = &world.GetPool<CompanionComponent>();
    _filter = &world.Filter<ApplyDamageComponent>().End();
}

void ApplyDamageSystem::Run(ecs::Systems&) {
    for (const int unit : *_filter) {
        // Something without health has nothing to lose; its hits are consumed all the same.
        if (!_healths->Has(unit)) {
            _damages->Del(unit);
            continue;
        }
        // ApplyHits reads the record by reference, so the record is deleted only after it returns.
        const float healthTaken = ApplyHits(unit, _damages->Get(unit));
        _damages->Del(unit);
        // Taken before MarkDeadIfOutOfHealth can add the mark, so hits on a unit that is already
        // dying do not count as another kill.
        const bool alreadyDying = _deaths->Has(unit);
        MarkDeadIfOutOfHealth(unit);
        Count(unit, healthTaken, !alreadyDying && _deaths->Has(unit));
    }
}

float ApplyDamageSystem::ApplyHits(int unit, const ApplyDamageComponent& hits) {
    float& health = _healths->Get(unit).Health;
    const float before = health;
    for (const ApplyDamageItem& item : hits.Damages) {
        health -= item.Damage;
    }
    // Both ends are floored at 0 to leave out overkill: health 30 hit for 20 and 25 ends at -15,
    // and 30 is returned.
    return std::max(before, 0.0f) - std::max(health, 0.0f);
}

void ApplyDamageSystem::MarkDeadIfOutOfHealth(int unit) {
    float& health = _healths->Get(unit).Health;
    // Written so that a health that is not a number counts as none left.
    if (health > 0.0f) {
        return;
    }
    health = 0.0f;
    // A mark that is already there keeps its own remaining time.
    if (!_deaths->Has(unit)) {
        _deaths->Add(unit) = DeathComponent{0.0f, nullptr};
    }
}

void ApplyDamageSystem::Count(int unit, float healthTaken, bool killed) {
    if (_enemies->Has(unit)) {
        _tally.DamageDealt += static_cast<double>(healthTaken);
        _tally.Kills += killed ? 1 : 0;
    } else if (_players->Has(unit) || _companions->Has(unit)) {
        _tally.DamageTaken += static_cast<double>(healthTaken);
    }
}

} // namespace ECS::Systems
