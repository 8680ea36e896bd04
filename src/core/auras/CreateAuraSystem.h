#pragma once

#include "core/auras/AuraComponents.h"
#include "core/auras/CreateAuraComponent.h"
#include "core/combat/DeathComponent.h"
#include "core/stats/StatsService.h"
#include "core/world/EcsRuntimeModel.h"
#include "core/world/UnitComponents.h"
#include "data/AuraPresetData.h"
#include "ecs/Filter.h"
#include "ecs/Pool.h"
#include "ecs/Systems.h"

namespace engine {
class GameObject;
}

namespace ECS::Systems {

// Turns aura requests into aura entities, keeping one aura per owner, aura type and side: a stronger
// request replaces the current aura, a weaker or equal one is dropped. An aura lives for its LifeTime or,
// without one, until the frame after its owner's death; a following one moves with its owner.
class CreateAuraSystem final : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    // Auras lie on the ground whatever the height asked for.
    static constexpr float AURA_HEIGHT = 0.01f;

    CreateAuraSystem(const Data::AuraPresetData& auraPresets, Services::Core::StatsService& stats,
                     Models::EcsRuntimeModel& runtimeModel);

    void Init(ecs::Systems& systems) override;
    void Run(ecs::Systems& systems) override;

    // True when creatorEnt holds no aura of the item's type and side, or only a weaker one, which is then
    // marked to die in this frame. An aura already replaced in this frame no longer holds the slot.
    bool CanCreateAura(int creatorEnt, const ECS::Components::CreateAuraItem& createAura);
    // A positive LifeTime times the aura out; otherwise it dies one frame after its owner.
    void CreateLifeTime(int ownerEnt, const ECS::Components::CreateAuraItem& createAura, int auraEnt,
                        engine::GameObject& auraInstance);
    // A following aura keeps its offset from its owner's unit at the owner's current speed; an owner that
    // is not a unit logs an error and leaves the aura where it stands.
    void CreateFollowing(int ownerEnt, const ECS::Components::CreateAuraItem& createAura, int auraEnt,
                         engine::GameObject& auraInstance);

private:
    void CreateAura(int ownerEnt, ECS::Components::CreateAuraItem& createAura);
    bool IsReplacedThisFrame(int auraEnt) const;

    const Data::AuraPresetData& _auraPresets;
    Services::Core::StatsService& _stats;
    Models::EcsRuntimeModel& _runtimeModel;
    ecs::World* _world = nullptr;
    ecs::Pool<ECS::Components::CreateAuraComponent>* _requests = nullptr;
    ecs::Pool<ECS::Components::AuraComponent>* _auraPool = nullptr;
    ecs::Pool<ECS::Components::DeathComponent>* _deaths = nullptr;
    ecs::Pool<ECS::Components::UnitComponent>* _units = nullptr;
    ecs::Pool<ECS::Components::FollowUnitComponent>* _follows = nullptr;
    ecs::Pool<ECS::Components::MovableComponent>* _movables = nullptr;
    ecs::Filter* _owners = nullptr;
    ecs::Filter* _auras = nullptr;
};

} // namespace ECS::Systems
