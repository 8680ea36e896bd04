#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/auras/AuraComponents.h"
#include "core/stats/StatsService.h"
#include "core/world/EcsRuntimeModel.h"
#include "core/world/UnitComponents.h"
#include "ecs/Filter.h"
#include "ecs/Pool.h"
#include "ecs/Systems.h"

namespace engine {
class Collider;
}

namespace ECS::Systems {

// Marks the units standing in each aura of their side with the aura's strength, unmarks those that left,
// then keeps each aura's radius in step with its creator's AoE. The area test uses the radius of the
// previous frame; a unit in several auras keeps the value of the last one in the aura filter's order.
class AuraSystem final : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    // Colliders one area query reports at most.
    static constexpr size_t HIT_COLLIDERS_COUNT = 150;

    AuraSystem(Services::Core::StatsService& stats, Models::EcsRuntimeModel& runtimeModel);

    void Init(ecs::Systems& systems) override;
    void Run(ecs::Systems& systems) override;

    void UpdateAddAuraComponent();
    void UpdateRemoveAuraComponent();
    // Ends at the first aura whose creator is gone: it and the auras after it keep their radius this frame.
    void UpdateAurasRadius();
    // Over the first hitsCount colliders of the last query.
    void TryAddAuraOnPlayer(int hitsCount, Data::AuraType auraType, float value);
    void TryAddAuraOnEnemies(int hitsCount, Data::AuraType auraType, float value);
    void AddAuraComponent(Data::AuraType auraType, int ent, float value);

private:
    // The living unit registered for the collider's object, or -1.
    int UnitOf(const engine::Collider* collider) const;

    // The units found inside any aura this frame: a mark per entity id that equals _frameMark, so clearing
    // the set is one increment and no frame allocates.
    void ClearEntitiesWithAura();
    void AddEntityWithAura(int ent);
    bool HasEntityWithAura(int ent) const;

    Services::Core::StatsService& _stats;
    Models::EcsRuntimeModel& _runtimeModel;
    ecs::World* _world = nullptr;
    ecs::Pool<ECS::Components::AuraComponent>* _auraPool = nullptr;
    ecs::Pool<ECS::Components::DamageIncreaseAuraComponent>* _damageIncreasePool = nullptr;
    ecs::Pool<ECS::Components::PlayerComponent>* _players = nullptr;
    ecs::Pool<ECS::Components::CompanionComponent>* _companions = nullptr;
    ecs::Pool<ECS::Components::EnemyComponent>* _enemies = nullptr;
    ecs::Filter* _auras = nullptr;
    ecs::Filter* _marked = nullptr;
    std::array<engine::Collider*, HIT_COLLIDERS_COUNT> _hitColliders{};
    std::vector<uint32_t> _entitiesWithAura;
    uint32_t _frameMark = 0;
};

} // namespace ECS::Systems
