/*
 * Checks how an Animator keeps named bools and one state per layer, and how these drive the
 * Visuals below it. The fixture builds a unit, a model under it that carries the Animator, and a
 * body under the model that carries a Visual. Step moves the clock and the unit and then updates
 * the animators, so a test sets a parameter or plays a state, steps some frames and reads the
 * pose, offset, phase or scale from the Visual.
 */
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/Visual.h"
#include "engine/scene/SceneFixture.h"

namespace engine::testing {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

class AnimatorTest : public SceneFixture {
protected:
    void SetUp() override {
        GameObject& unit = scene->CreateObject("unit");
        GameObject& model = unit.CreateChild("model");
        // The order of the names fixes the indices that the layer tests expect: "Base Layer" is 0
        // and "UpperBody" is 1.
        animator = &model.AddComponent<Animator>(std::vector<std::string>{"Base Layer", "UpperBody"});
        body = &model.CreateChild("body").AddComponent<Visual>();
    }

    // Frames of time; the unit walks `speed` world units a second along x meanwhile.
    void Step(int frames, float speed = WALK_SPEED) {
        for (int i = 0; i < frames; ++i) {
            // Time and position change before the update, so the animator sees this frame's clock
            // and the ground covered in it. The parent moves, not the animator's own object; at
            // the default speed that is 3 / 60 = 0.05 units a frame.
            Time::Advance(FRAME);
            Transform& unit = *animator->GetTransform().GetParent();
            unit.SetPosition(unit.GetPosition() + glm::vec3(speed * FRAME, 0.0f, 0.0f));
            Animator::UpdateAll();
        }
    }

    static constexpr float WALK_SPEED = 3.0f;

    // Loaded while the fixture is constructed, which is before SetUp runs and needs it.
    Scene* scene = &Load("Animators");
    Animator* animator = nullptr;
    Visual* body = nullptr;
};

TEST_F(AnimatorTest, BoolsByNameAndByHashAreTheSameParameter) {
    const int hash = Animator::StringToHash("isMoving");
    EXPECT_EQ(hash, Animator::StringToHash("isMoving"));
    EXPECT_NE(hash, Animator::StringToHash("walk"));
    EXPECT_FALSE(animator->GetBool(hash)) << "unset parameters read false";
    animator->SetBool("isMoving", true);
    EXPECT_TRUE(animator->GetBool(hash));
    animator->SetBool(hash, false);
    EXPECT_FALSE(animator->GetBool("isMoving"));
}

TEST_F(AnimatorTest, LayersAreFoundByNameAndPlayRecordsTheState) {
    EXPECT_EQ(animator->GetLayerIndex("Base Layer"), 0);
    EXPECT_EQ(animator->GetLayerIndex("UpperBody"), 1);
    EXPECT_EQ(animator->GetLayerIndex("Legs"), -1);
    animator->Play("Attack", 1);
    EXPECT_EQ(animator->CurrentState(1), Animator::StringToHash("Attack"));
    EXPECT_EQ(animator->CurrentState(0), 0);
}

TEST_F(AnimatorTest, PlayOnAnUnknownLayerUsesTheBaseLayerAndOtherIndicesAreErrors) {
    // GetLayerIndex gives -1 here, and Play takes -1 as the base layer. With two layers, 2 and -2
    // fit neither a layer nor that special value, so they throw.
    animator->Play("Attack", animator->GetLayerIndex("Legs"));
    EXPECT_EQ(animator->CurrentState(0), Animator::StringToHash("Attack"));
    EXPECT_THROW(animator->Play("Attack", 2), std::out_of_range);
    EXPECT_THROW(animator->Play("Attack", -2), std::out_of_range);
    EXPECT_THROW(animator->CurrentState(5), std::out_of_range);
}

TEST_F(AnimatorTest, VisualsBobWhileMovingAndSettleAfterwards) {
    animator->SetMovingParameter("isMoving");
    Step(10);
    EXPECT_EQ(body->AnimationOffset(), glm::vec3(0.0f));
    animator->SetBool("isMoving", true);
    float highest = 0.0f;
    // The bob rises and falls, so the test keeps the peak over half a second; a single frame could
    // catch it near zero.
    for (int i = 0; i < 30; ++i) {
        Step(1);
        highest = std::max(highest, body->AnimationOffset().y);
    }
    EXPECT_GT(highest, 0.05f);
    animator->SetBool("isMoving", false);
    Step(30);
    EXPECT_EQ(body->AnimationOffset(), glm::vec3(0.0f));
}

TEST_F(AnimatorTest, TheStrideFollowsTheGroundCoveredSoFasterUnitsStepFaster) {
    animator->SetMovingParameter("isMoving");
    animator->SetBool("isMoving", true);
    Step(1);
    const float start = body->WalkPhase();
    // 15 frames at 1 unit a second cover 0.25 units and the same frames at 2 cover 0.5, so the
    // phase gained should double.
    Step(15, 1.0f);
    const float slow = body->WalkPhase() - start;
    Step(15, 2.0f);
    const float fast = body->WalkPhase() - start - slow;
    EXPECT_GT(slow, 0.0f);
    EXPECT_NEAR(fast, 2.0f * slow, 0.02f) << "twice the speed, twice the steps";
    Step(10, 0.0f);
    EXPECT_EQ(body->WalkPhase(), start + slow + fast) << "standing still, the legs stop";
    animator->SetBool("isMoving", false);
    Step(1, 0.0f);
    EXPECT_EQ(body->WalkPhase(), 0.0f) << "and stand";
}

TEST_F(AnimatorTest, PlayingAStateShowsTheAttackPoseBriefly) {
    animator->Play("Attack", 1);
    // Two frames are about 0.03 s into the pose; the 30 after them bring it to about 0.53 s, by
    // which time it has ended.
    Step(2);
    EXPECT_TRUE(body->Attacking());
    Step(30);
    EXPECT_FALSE(body->Attacking());
}

TEST_F(AnimatorTest, VisualsAddedSwitchedOffOrRemovedBelowAWalkingUnitFollowAtOnce) {
    animator->SetMovingParameter("isMoving");
    animator->SetBool("isMoving", true);
    Step(5);
    ASSERT_GT(body->AnimationOffset().y, 0.0f);

    GameObject& weapon = body->GetGameObject().CreateChild("weapon");
    Visual& blade = weapon.AddComponent<Visual>();
    Step(1);
    EXPECT_EQ(blade.AnimationOffset(), body->AnimationOffset()) << "a new visual bobs with the unit";

    weapon.SetActive(false);
    const glm::vec3 heldWhenOff = blade.AnimationOffset();
    // The body's bob moves on during these frames, so the two checks together show that the
    // animator still runs while the blade keeps its old offset.
    Step(3);
    EXPECT_EQ(blade.AnimationOffset(), heldWhenOff) << "a switched-off visual is left alone";
    EXPECT_NE(body->AnimationOffset(), heldWhenOff);

    weapon.SetActive(true);
    Step(1);
    EXPECT_EQ(blade.AnimationOffset(), body->AnimationOffset());

    Destroy(weapon);
    // The flush completes the destroy before the next update, so the animator has to have let go
    // of the Visual by then. `blade` must not be used from here on.
    SceneManager::FlushDestroys();
    Step(3);
    EXPECT_GT(body->AnimationOffset().y, 0.0f) << "the remaining visual still bobs";
}

TEST_F(AnimatorTest, OnlyTheNamedMovingParameterMakesTheVisualBob) {
    animator->SetBool("isMoving", true);
    Step(5);
    EXPECT_EQ(body->AnimationOffset().y, 0.0f) << "no moving parameter is named by default";
    animator->SetMovingParameter("walk");
    Step(5);
    EXPECT_EQ(body->AnimationOffset().y, 0.0f);
    animator->SetBool("walk", true);
    Step(5);
    EXPECT_GT(body->AnimationOffset().y, 0.0f);
}

TEST_F(AnimatorTest, PlayingAStatePunchesBrieflyAndStoppedTimeHoldsIt) {
    animator->Play("Attack", 0);
    // Six frames are 0.1 s, inside the quarter second that the punch lasts. The 60 frames at time
    // scale 0 add nothing to that, and the last 15 bring it to 0.35 s, past the end.
    Step(6);
    EXPECT_GT(body->AnimationScale(), 1.0f);
    Time::SetTimeScale(0.0f);
    const float held = body->AnimationScale();
    Step(60);
    EXPECT_EQ(body->AnimationScale(), held);
    Time::SetTimeScale(1.0f);
    Step(15);
    EXPECT_EQ(body->AnimationScale(), 1.0f) << "the punch lasts a quarter of a second";
    EXPECT_EQ(body->AnimationOffset(), glm::vec3(0.0f));
}

} // namespace
} // namespace engine::testing
