/*
 * Checks the small Animator helpers on a prefab's animator: Walk and Idle set and clear one flag,
 * and Do plays a state on layer 0.
 */
#include <gtest/gtest.h>

#include "core/movement/AnimatorExtensions.h"
#include "engine/render/Animator.h"
#include "engine/scene/ObjectContainer.h"

namespace {

using Utils::AnimatorExtensions;

class AnimatorExtensionsTest : public ::testing::Test {
protected:
    // The prefab must be declared before the animator reference, because members are initialised
    // in declaration order and the reference is bound to a component on the prefab's root.
    engine::Prefab _character{"Character"};
    engine::Animator& _animator =
        _character.Root().AddComponent<engine::Animator>(std::vector<std::string>{"Base Layer", "UpperBody"});
};

TEST_F(AnimatorExtensionsTest, WalkAndIdleSwitchTheWalkFlag) {
    AnimatorExtensions::Walk(_animator);
    EXPECT_TRUE(_animator.GetBool("walk"));
    AnimatorExtensions::Idle(_animator);
    EXPECT_FALSE(_animator.GetBool("walk"));
}

TEST_F(AnimatorExtensionsTest, DoPlaysTheStateOnTheFirstLayerByNameOrHash) {
    AnimatorExtensions::Do(_animator, "Attack");
    EXPECT_EQ(_animator.CurrentState(0), engine::Animator::StringToHash("Attack"));
    EXPECT_EQ(_animator.CurrentState(1), 0);

    // The hash overload has to replace the state that the name overload left on the layer.
    AnimatorExtensions::Do(_animator, engine::Animator::StringToHash("Dance"));
    EXPECT_EQ(_animator.CurrentState(0), engine::Animator::StringToHash("Dance"));
}

} // namespace
