/*
 * Steers boomerangs and lets them hit along the way, with the remaining time in DeathComponent
 * serving as the flight clock. Run updates the direction first and then hands the position and
 * that same clock to the shared contact helper. The return is started by attaching a follow
 * component; the movement itself is not done here.
 */
#include "core/combat/BoomerangAttackSystem.h"

#include "ecs/World.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "utils/Vector3Extensions.h"

namespace ECS::Systems {

using ECS::Components::BoomerangComponent;
using ECS::Components::DeathComponent;
using ECS::Components::FollowUnitComponent;
using ECS::Components::MovableComponent;

BoomerangAttackSystem::BoomerangAttackSystem(Services::Core::StatsService& stats,
                                             Models::EcsRuntimeModel& runtimeModel)
    : _contacts(stats, runtimeModel) {}

void BoomerangAttackSystem::Init(ecs::Systems& systems) {
    _world = &systems.GetWorld();
    _contacts.Init(*_world);
    _boomerangs = &_world->GetPool<BoomerangComponent>();
    _movables = &_world->GetPool<MovableComponent>();
    _deaths = &_world->GetPool<DeathComponent>();
    _follows = &_world->GetPool<FollowUnitComponent>();
    // DeathComponent is part of the filter because it holds the remaining lifetime; its presence
    // does not mean that the flight is over.
    _filter = &_world->Filter<BoomerangComponent>().Inc<MovableComponent>().Inc<DeathComponent>().End();
}

void BoomerangAttackSystem::Run(ecs::Systems&) {
    for (const int boomerangEnt : *_filter) {
        BoomerangComponent& boomerang = _boomerangs->Get(boomerangEnt);
        int owner = -1;
        if (!boomerang.Owner.Unpack(*_world, owner)) {
            continue;
        }
        UpdateFlyDirection(boomerangEnt, boomerang, owner);
        const glm::vec3 position = _movables->Get(boomerangEnt).Transform()->GetPosition();
        _contacts.PierceThrough(boomerang, _deaths->Get(boomerangEnt), position);
    }
}

void BoomerangAttackSystem::UpdateFlyDirection(int boomerangEnt, const BoomerangComponent& boomerang,
                                               int owner) {
    DeathComponent& death = _deaths->Get(boomerangEnt);
    // With a ReturnTime of 1, a boomerang with 1.2 left is still on its way out, and it turns once
    // 1 or less is left.
    if (death.TimeLeft > boomerang.ReturnTime) {
        return;
    }
    // Added once and not removed here, since this point can be reached in many frames of the same
    // flight.
    if (!_follows->Has(boomerangEnt)) {
        FollowUnitComponent& follow = _follows->Add(boomerangEnt);
        follow.Target = boomerang.Owner;
        follow.Offset = glm::vec3(0.0f);
    }
    // Without a position for the owner there is no distance to measure, so the boomerang is
    // neither caught nor given more time.
    if (!_movables->Has(owner)) {
        return;
    }
    const glm::vec3 position = _movables->Get(boomerangEnt).Transform()->GetPosition();
    const glm::vec3 ownerPosition = _movables->Get(owner).Transform()->GetPosition();
    if (Utils::Vector3Extensions::ApproximatelyXZ(position, ownerPosition, CATCH_DISTANCE)) {
        // The catch only ends the lifetime and does not delete the entity, because Run still reads
        // its components after this call.
        death.TimeLeft = 0.0f;
    } else if (engine::Time::DeltaTime() > 0.0f) {
        // While time is stopped nothing of the flight may change, its lifetime included.
        death.TimeLeft += RETURN_LIFE_EXTENSION;
    }
}

} // namespace ECS::Systems
