#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/combat/CombatComponents.h"
#include "core/combat/WeaponComponent.h"
#include "core/stats/StatsService.h"
#include "core/world/UnitComponents.h"
#include "ecs/Filter.h"
#include "ecs/Pool.h"
#include "ecs/Systems.h"

namespace ECS::Systems {

// Turns a locked target into an attack start once the weapon's previous start has fired: the attack
// takes effect after the weapon's animation delay, capped by the owner's cooldown, and the owner plays
// the weapon's attack clip on its upper body.
class StartAttackSystem final : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    static constexpr std::string_view ATTACK_ANIMATION_LAYER = "UpperBody";

    explicit StartAttackSystem(Services::Core::StatsService& stats);

    void Init(ecs::Systems& systems) override;
    void Run(ecs::Systems& systems) override;

private:
    void StartOwnerAttack(int owner, const ECS::Components::WeaponComponent& weapon,
                          ECS::Components::StartAttackComponent& start);
    // One request per clip name, shared by every owner: the animation system only reads a request and
    // drops it, so sharing spares an allocation per attack.
    const std::shared_ptr<ECS::Components::OneShotAnimation>& AnimationRequest(std::string_view clipName);

    Services::Core::StatsService& _stats;
    ecs::World* _world = nullptr;
    ecs::Pool<ECS::Components::WeaponComponent>* _weapons = nullptr;
    ecs::Pool<ECS::Components::CanAttackComponent>* _canAttacks = nullptr;
    ecs::Pool<ECS::Components::StartAttackComponent>* _startAttacks = nullptr;
    ecs::Pool<ECS::Components::AnimationComponent>* _animations = nullptr;
    ecs::Filter* _filter = nullptr;
    std::vector<std::shared_ptr<ECS::Components::OneShotAnimation>> _animationRequests;
};

} // namespace ECS::Systems
