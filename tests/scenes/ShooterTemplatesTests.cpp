/*
 * Looks up the "EnemyUnit_Shooter" template by name and checks that a copy of it is a complete
 * enemy. The fixture loads an empty scene, and the test resolves the template, instantiates it and
 * inspects the copy rather than the original. TearDown resets the engine's process-wide state, so
 * the scene doesn't reach the next test.
 */
#include <gtest/gtest.h>

#include "core/world/UnitViews.h"
#include "engine/app/EngineState.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "scenes/UnitTemplates.h"

namespace {

class ShooterTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::RegisterBuilder("Level", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Level");
    }
    void TearDown() override { engine::ResetEngineState(); }

    // Built with the fixture object, so before SetUp loads the scene, and destroyed after
    // TearDown.
    const Scenes::UnitTemplates _templates;
};

TEST_F(ShooterTemplatesTest, TheShooterCopiesIntoAnEnemyWithAMuzzleInFrontOfIt) {
    const engine::GameObject* original = _templates.Resolver()("EnemyUnit_Shooter");
    ASSERT_NE(original, nullptr);

    // Origin and identity rotation (glm's quaternion takes w first) make world positions equal to
    // offsets from the unit, which the z check below relies on.
    engine::GameObject& unit =
        engine::Instantiate(*original, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

    EXPECT_EQ(unit.Tag(), "Enemy");
    const auto* view = unit.GetComponent<ECS::Components::UnitView>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->ShotLaunchParticle, nullptr);
    EXPECT_TRUE(view->ShotLaunchParticle->GetTransform().IsChildOf(unit.GetTransform()));
    EXPECT_GT(view->ShotLaunchParticle->GetTransform().GetPosition().z, 0.5f);
    const auto* animator = unit.GetComponentInChildren<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_GE(animator->GetLayerIndex("UpperBody"), 0);
    EXPECT_EQ(animator->MovingParameter(), "isMoving");
    const auto* body = unit.GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->IsKinematic()) << "enemy crowds push each other apart";
    EXPECT_NE(unit.GetComponent<engine::CapsuleCollider>(), nullptr);
}

} // namespace
