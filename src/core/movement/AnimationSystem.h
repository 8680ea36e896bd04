#pragma once

#include "core/world/UnitComponents.h"
#include "ecs/Filter.h"
#include "ecs/Pool.h"
#include "ecs/Systems.h"

namespace ECS::Systems {

// Plays pending one-shot animations and tells each animator whether its unit is walking.
class AnimationSystem final : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    // The animator parameter that tells a unit's model it walks.
    static constexpr const char* IS_MOVING_PARAMETER = "isMoving";

    AnimationSystem();

    void Init(ecs::Systems& systems) override;
    void Run(ecs::Systems& systems) override;

private:
    void PlayOneShot(ECS::Components::AnimationComponent& animation) const;
    bool IsMoving(int entity) const;

    int _isMovingHash = 0;
    ecs::Pool<ECS::Components::AnimationComponent>* _animations = nullptr;
    ecs::Pool<ECS::Components::MovableComponent>* _movables = nullptr;
    ecs::Filter* _filter = nullptr;
};

} // namespace ECS::Systems
