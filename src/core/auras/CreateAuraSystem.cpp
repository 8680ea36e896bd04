/*
 * Turns queued aura requests into aura entities, each with its own scene object. Run passes an
 * owner's requests to CreateAura in queue order. CreateAura validates a request, lets
 * CanCreateAura weigh it against the owner's live auras, and only then builds the entity and sets
 * up its end and its movement. Init must run first, since it fills the pools and filters used by
 * the rest.
 */
#include "core/auras/CreateAuraSystem.h"

#include <cmath>

#include "core/auras/AuraLimits.h"
#include "ecs/EcsFilterExtensions.h"
#include "ecs/World.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace ECS::Systems {

namespace {

// The quaternion constructor takes w first, so this is the identity.
const glm::quat NO_ROTATION{1.0f, 0.0f, 0.0f, 0.0f};

} // namespace

using ECS::Components::AuraComponent;
using ECS::Components::CreateAuraComponent;
using ECS::Components::CreateAuraItem;
using ECS::Components::DeathComponent;
using ECS::Components::FollowUnitComponent;
using ECS::Components::MovableComponent;
using ECS::Components::UnitComponent;

CreateAuraSystem::CreateAuraSystem(const Data::AuraPresetData& auraPresets,
                                   Services::Core::StatsService& stats, Models::EcsRuntimeModel& runtimeModel)
    : _auraPresets(auraPresets), _stats(stats), _runtimeModel(runtimeModel) {}

void CreateAuraSystem::Init(ecs::Systems& systems) {
    _world = &systems.GetWorld();
    _requests = &_world->GetPool<CreateAuraComponent>();
    _auraPool = &_world->GetPool<AuraComponent>();
    _deaths = &_world->GetPool<DeathComponent>();
    _units = &_world->GetPool<UnitComponent>();
    _follows = &_world->GetPool<FollowUnitComponent>();
    _movables = &_world->GetPool<MovableComponent>();
    _owners = &_world->Filter<CreateAuraComponent>().End();
    _auras = &_world->Filter<AuraComponent>().End();
}

void CreateAuraSystem::Run(ecs::Systems&) {
    for (const int owner : *_owners) {
        for (CreateAuraItem& item : _requests->Get(owner).Auras) {
            CreateAura(owner, item);
        }
        // Deleted only after the loop, because the items handed out by reference live in this
        // component. Refused requests go with it and are not retried.
        _requests->Del(owner);
    }
}

void CreateAuraSystem::CreateAura(int ownerEnt, CreateAuraItem& createAura) {
    // Looked up before the slot test, so a missing preset (logged by the lookup) does not end the
    // owner's current aura.
    const Data::AuraPreset* preset = _auraPresets.GetPreset(createAura.Id);
    if (preset == nullptr) {
        return;
    }
    if (preset->Template == nullptr) {
        engine::Log::Error("Aura preset has no template. Id: [" + createAura.Id + "]");
        return;
    }
    // A NaN position would reach the area test and, through the follow offset, the aura's every move.
    const glm::vec3& position = createAura.Position;
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) {
        engine::Log::Error("Aura position is not finite");
        return;
    }
    // A NaN factor would pass the strength test against any aura and reach every damage roll inside.
    if (std::isnan(createAura.Value)) {
        engine::Log::Error("Aura value is not a number");
        return;
    }
    // Bounded before the comparison, so a capped value meets an equal recast and is dropped.
    createAura.Value = Utils::AuraLimits::Value(createAura.Value);
    // Kept as the last check because it may already have marked the owner's current aura for
    // death; a refusal after it would cost the old aura without giving a new one.
    if (!CanCreateAura(ownerEnt, createAura)) {
        return;
    }
    const int auraEnt = _world->NewEntity();
    AuraComponent& aura = _auraPool->Add(auraEnt);
    engine::GameObject& instance =
        engine::Instantiate(*preset->Template, glm::vec3(position.x, AURA_HEIGHT, position.z), NO_ROTATION);
    aura.Id = createAura.Id;
    aura.Creator = _world->PackEntity(ownerEnt);
    aura.BaseRadius = preset->BaseRadius;
    aura.Transform = &instance.GetTransform();
    aura.AffectType = createAura.AffectType;
    aura.AuraType = createAura.AuraType;
    aura.Value = createAura.Value;
    // Set at creation so the aura has a radius before its first update: a base of 4 with an AoE of
    // 1.5 gives 6, while 600 times 2 is held at 1000.
    aura.Radius = Utils::AuraLimits::Radius(aura.BaseRadius, _stats.Get(ownerEnt, Data::StatType::AoE));
    aura.Transform->SetLocalScale(glm::vec3(aura.Radius));
    CreateLifeTime(ownerEnt, createAura, auraEnt, instance);
    CreateFollowing(ownerEnt, createAura, auraEnt, instance);
}

// Not a pure test: when it finds a weaker aura of the same creator, type and affect type, it
// schedules that aura's death before returning true.
bool CreateAuraSystem::CanCreateAura(int creatorEnt, const CreateAuraItem& createAura) {
    for (const int auraEnt : *_auras) {
        AuraComponent& aura = _auraPool->Get(auraEnt);
        int creator = -1;
        // A replaced aura stays in the filter until its death runs, so it must be skipped. With a
        // live aura of 2 and requests for 3 and 2.5 in one frame, the dying 2 could otherwise let
        // the 2.5 in beside the 3.
        if (!aura.Creator.Unpack(*_world, creator) || creator != creatorEnt ||
            aura.AuraType != createAura.AuraType || aura.AffectType != createAura.AffectType ||
            IsReplacedThisFrame(auraEnt)) {
            continue;
        }
        // Against a live aura of 1.5, a request for 1.5 is refused and one for 2 replaces it.
        if (aura.Value >= createAura.Value) {
            engine::Log::Debug("Can't add lowest or equal value aura");
            return false;
        }
        // A timed aura already carries this component and one bound to its owner does not, hence
        // get-or-add. The zero time also serves as the mark that IsReplacedThisFrame looks for.
        DeathComponent& death = ecs::EcsFilterExtensions::GetOrAdd(*_deaths, auraEnt);
        death.TimeLeft = 0.0f;
        death.ObjectForDestroy = &aura.Transform->GetGameObject();
        engine::Log::Debug("Replace aura with highest value");
        return true;
    }
    return true;
}

// Deaths of earlier frames have run by now, so a time of 0 or less was set in this frame: by a
// replacement.
bool CreateAuraSystem::IsReplacedThisFrame(int auraEnt) const {
    // Having the component is not enough: a timed aura with 3 seconds left has one too, and still
    // counts as live.
    return _deaths->Has(auraEnt) && _deaths->Get(auraEnt).TimeLeft <= 0.0f;
}

void CreateAuraSystem::CreateLifeTime(int ownerEnt, const CreateAuraItem& createAura, int auraEnt,
                                      engine::GameObject& auraInstance) {
    if (createAura.LifeTime > 0.0f) {
        DeathComponent& death = _deaths->Add(auraEnt);
        death.TimeLeft = createAura.LifeTime;
        death.ObjectForDestroy = &auraInstance;
        // Returning here leaves a timed aura out of the owner's death dependencies, so its timer
        // can outlast the owner.
        return;
    }
    _runtimeModel.RegisterDeathDependency(_world->PackEntity(ownerEnt), _world->PackEntity(auraEnt),
                                          &auraInstance);
}

void CreateAuraSystem::CreateFollowing(int ownerEnt, const CreateAuraItem& createAura, int auraEnt,
                                       engine::GameObject& auraInstance) {
    if (!createAura.IsFollowing) {
        return;
    }
    // The aura exists by now, so an owner that is no unit still gets one, standing where it was
    // placed.
    if (!_units->Has(ownerEnt)) {
        engine::Log::Error("Aura can follow only units");
        return;
    }
    FollowUnitComponent& follow = _follows->Add(auraEnt);
    follow.Target = _world->PackEntity(ownerEnt);
    // For a request at x = 5 and an owner at x = 3, the aura keeps an offset of 2 along x.
    follow.Offset = createAura.Position - _units->Get(ownerEnt).Transform->GetPosition();
    // The owner's speed is copied once, as the aura's own base stat; this system does not carry
    // later changes of the owner's speed over.
    _stats.SetBaseStat(auraEnt, Data::StatType::MovementSpeed,
                       Utils::AuraLimits::MovementSpeed(_stats.Get(ownerEnt, Data::StatType::MovementSpeed)));
    _movables->Add(auraEnt).SetTransform(&auraInstance.GetTransform());
}

} // namespace ECS::Systems
