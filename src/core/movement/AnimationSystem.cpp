/*
 * Per entity with an AnimationComponent, Run first hands any waiting one-shot request to
 * PlayOneShot and then writes the walking flag that IsMoving derives from the movement direction.
 * The request pointer in the component acts as a one-place queue: non-null means a clip is still
 * to be started. Init fills the pool and filter pointers that Run dereferences, so it has to come
 * first.
 */
#include "core/movement/AnimationSystem.h"

#include "ecs/World.h"
#include "engine/render/Animator.h"
#include "utils/Vector3Extensions.h"

namespace ECS::Systems {

namespace {

// On x and z: a direction shorter than this is standing still.
constexpr float MOVING_THRESHOLD = 0.1f;
constexpr float ONE_SHOT_START_TIME = 0.0f;

} // namespace

using ECS::Components::AnimationComponent;
using ECS::Components::MovableComponent;

AnimationSystem::AnimationSystem() : _isMovingHash(engine::Animator::StringToHash(IS_MOVING_PARAMETER)) {}

void AnimationSystem::Init(ecs::Systems& systems) {
    ecs::World& world = systems.GetWorld();
    _animations = &world.GetPool<AnimationComponent>();
    _movables = &world.GetPool<MovableComponent>();
    _filter = &world.Filter<AnimationComponent>().End();
}

void AnimationSystem::Run(ecs::Systems&) {
    for (const int entity : *_filter) {
        AnimationComponent& animation = _animations->Get(entity);
        if (animation.OneShotAnimation != nullptr) {
            PlayOneShot(animation);
        }
        animation.Animator->SetBool(_isMovingHash, IsMoving(entity));
    }
}

void AnimationSystem::PlayOneShot(AnimationComponent& animation) const {
    engine::Animator& animator = *animation.Animator;
    const ECS::Components::OneShotAnimation& request = *animation.OneShotAnimation;
    animator.Play(request.ClipName, animator.GetLayerIndex(request.AnimationLayer), ONE_SHOT_START_TIME);
    // Dropped only after Play, because `request` refers into the object released here. If it
    // stayed set, the clip would restart from its beginning on every frame.
    animation.OneShotAnimation.reset();
}

bool AnimationSystem::IsMoving(int entity) const {
    // The filter asks only for AnimationComponent, so an entity without movement can arrive here
    // and counts as standing.
    if (!_movables->Has(entity)) {
        return false;
    }
    return !Utils::Vector3Extensions::ApproximatelyXZ(_movables->Get(entity).Direction, glm::vec3(0.0f),
                                                      MOVING_THRESHOLD);
}

} // namespace ECS::Systems
