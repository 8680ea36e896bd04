/*
 * Checks that unit templates can be copied into units that carry the views, animator, body and
 * collider expected for their side. In the copying tests the resolver turns a name into a
 * template, engine::Instantiate copies it, and the copy is inspected rather than the template. A
 * wrong name must give a null pointer instead of an object. SetUp loads an empty scene before the
 * tests ask for a template.
 */
#include <gtest/gtest.h>
#include <string>

#include "core/world/UnitViews.h"
#include "engine/app/EngineState.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Visual.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "scenes/UnitTemplates.h"

namespace {

using ECS::Components::CompanionView;
using ECS::Components::PlayerView;
using ECS::Components::UnitView;
using Scenes::UnitTemplates;

// Three sides and not two, because companions share the "Player" tag and a kinematic body with the
// player but carry a view of their own.
enum class Side { Player, Companion, Enemy };

struct TemplateCase {
    std::string Name;
    Side Kind;
};

class UnitTemplatesTest : public ::testing::Test {
protected:
    // The builder must be registered before LoadScene asks for it by name. It adds nothing, so the
    // scene starts without objects.
    void SetUp() override {
        engine::SceneManager::RegisterBuilder("Level", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Level");
    }
    UnitTemplates _templates;
};

// True when the component exists and sits under the given root. A copied reference that still
// points into the template fails here, because the template's children are not below the copy; a
// null reference fails the same way.
bool BelongsTo(const engine::Component* component, const engine::GameObject& root) {
    return component != nullptr && component->GetTransform().IsChildOf(root.GetTransform());
}

// Runs one player, six companions and three enemies, ten templates in all, through the same
// checks, with the expectations chosen by side.
TEST_F(UnitTemplatesTest, EveryTemplateCopiesIntoAUnitWithItsViewAnimatorAndBody) {
    std::vector<TemplateCase> cases = {{"PlayerUnit", Side::Player}};
    for (const char* type : {"Knife", "MachineGun", "Rpg", "Famas", "LaserStrike", "Sniper"}) {
        cases.push_back({std::string("CompanionUnit_") + type, Side::Companion});
    }
    for (const char* kind : {"Grunt", "Runner", "Brute"}) {
        cases.push_back({std::string("EnemyUnit_") + kind, Side::Enemy});
    }

    for (const TemplateCase& testCase : cases) {
        SCOPED_TRACE(testCase.Name);
        const engine::GameObject* original = _templates.Resolver()(testCase.Name);
        // The ASSERTs end the whole test, not just this round, so templates after a failing one go
        // unchecked. The trace above names the one that failed.
        ASSERT_NE(original, nullptr);
        // glm::quat takes w first, so (1, 0, 0, 0) is the identity rotation.
        engine::GameObject& unit =
            engine::Instantiate(*original, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

        EXPECT_EQ(unit.Tag(), testCase.Kind == Side::Enemy ? "Enemy" : "Player");
        const auto* view = unit.GetComponent<UnitView>();
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(BelongsTo(view->ShotLaunchParticle, unit));
        // Comparing presence with the side works both ways: the player must have this view and the
        // others must not. It also keeps the block below from being skipped unnoticed for the
        // player.
        EXPECT_EQ(unit.GetComponent<PlayerView>() != nullptr, testCase.Kind == Side::Player);
        EXPECT_EQ(unit.GetComponent<CompanionView>() != nullptr, testCase.Kind == Side::Companion);
        if (const auto* player = unit.GetComponent<PlayerView>()) {
            EXPECT_TRUE(BelongsTo(player->BloodExplosion, unit));
            ASSERT_NE(player->AttackRadius, nullptr);
            const auto* ring = player->AttackRadius->GetGameObject().GetComponent<engine::Visual>();
            ASSERT_NE(ring, nullptr);
            // A width of 2 is the diameter of a circle of radius 1, so scaling the ring by r gives
            // it a radius of r.
            EXPECT_EQ(ring->Size().x, 2.0f);
        }
        if (const auto* companion = unit.GetComponent<CompanionView>()) {
            EXPECT_TRUE(BelongsTo(companion->LevelUpParticle, unit));
        }

        // Searched through the children too, so the animator need not sit on the root of the unit.
        const auto* animator = unit.GetComponentInChildren<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        // A negative index would mean that the animator has no layer of this name.
        EXPECT_GE(animator->GetLayerIndex("UpperBody"), 0);
        EXPECT_EQ(animator->MovingParameter(), "isMoving") << "the walking bob follows the animation system";
        const auto* body = unit.GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        // Enemies have non-kinematic bodies, while the player and the companions are kinematic.
        EXPECT_EQ(body->IsKinematic(), testCase.Kind != Side::Enemy);
        EXPECT_NE(unit.GetComponent<engine::CapsuleCollider>(), nullptr);
    }
}

// The second name differs from "PlayerUnit" in case alone, so the lookup must be case sensitive. A
// null result is the whole answer for an unknown name.
TEST_F(UnitTemplatesTest, AnUnknownNameResolvesToNothing) {
    EXPECT_EQ(_templates.Resolver()("EnemyUnit_Dragon"), nullptr);
    EXPECT_EQ(_templates.Find("playerunit"), nullptr);
}

// Repeats the enemy checks for a template that the table above leaves out, and adds one on where
// the muzzle sits.
TEST_F(UnitTemplatesTest, TheShooterCopiesIntoAnEnemyWithAMuzzleInFrontOfIt) {
    const engine::GameObject* original = _templates.Resolver()("EnemyUnit_Shooter");
    ASSERT_NE(original, nullptr);

    engine::GameObject& unit =
        engine::Instantiate(*original, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

    EXPECT_EQ(unit.Tag(), "Enemy");
    const auto* view = unit.GetComponent<ECS::Components::UnitView>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->ShotLaunchParticle, nullptr);
    EXPECT_TRUE(view->ShotLaunchParticle->GetTransform().IsChildOf(unit.GetTransform()));
    // The unit stands at the origin without rotation, so the muzzle's position is also its offset
    // from the unit, and a positive z lies in front.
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
