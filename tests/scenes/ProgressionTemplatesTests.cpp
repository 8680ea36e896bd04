/*
 * Places clones of the experience orb and effect templates in an empty scene and checks them by
 * running physics and frames by hand. Placement goes through the fixture's template set, and the
 * frame helper then advances the shared game clock, behaviours and particles in that order.
 * Physics has no part in that helper, so the orb test queries and steps it directly. Setting the
 * time scale to zero separates what follows game time (the gem's bob, a companion's appear effect)
 * from what goes on during a pause (the level-up ring).
 */
#include <array>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

#include "core/progression/ProgressionComponents.h"
#include "engine/app/EngineState.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Visual.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "scenes/ProgressionTemplates.h"
#include "scenes/UnitTemplates.h"

namespace {

const glm::quat NO_ROTATION{1.0f, 0.0f, 0.0f, 0.0f};
// The frame counts below read as seconds at this step: 60 frames are 1 s, 90 are 1.5 s and 120 are
// 2 s.
constexpr float FRAME = 1.0f / 60.0f;

// GoogleTest builds a new fixture for each test, so the template set is made afresh every time,
// and made before SetUp loads the scene.
class ProgressionTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The builder does nothing, so the scene holds just what a test places in it and the
        // physics queries meet no other objects.
        engine::SceneManager::RegisterBuilder("Level", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Level");
    }
    // Clones the named template into the loaded scene, unrotated. An unknown name throws, which
    // GoogleTest reports as a failure of the running test, instead of dereferencing null.
    engine::GameObject& Place(std::string_view name, const glm::vec3& position) {
        const engine::GameObject* original = _templates.Find(name);
        if (original == nullptr) {
            throw std::logic_error("no template " + std::string(name));
        }
        return engine::Instantiate(*original, position, NO_ROTATION);
    }

    // Behaviours, then particles, as a frame runs them.
    static void StepFrames(int frames) {
        // The clock has to move first, because behaviours and particles read the time of the frame
        // being run. With a time scale of zero the loop still runs all its passes, which is how
        // the pause tests tell the two kinds of time apart.
        for (int i = 0; i < frames; ++i) {
            engine::Time::Advance(FRAME);
            engine::SceneManager::UpdateBehaviours();
            engine::ParticleEffect::UpdateAll();
        }
    }

    // Leaves out the argument that asks for inactive objects too, so hidden parts are not counted.
    // The effect tests lean on this: zero means nothing of the effect shows, though its visuals
    // still exist.
    static size_t VisibleVisuals(const engine::GameObject& object) {
        std::vector<engine::Visual*> visuals;
        object.GetComponentsInChildren(visuals);
        return visuals.size();
    }

    Scenes::UnitTemplates _templates;
};

TEST_F(ProgressionTemplatesTest, AnOrbIsFoundByTheCollectQueryUnderItsTagAndPushesNobody) {
    engine::GameObject& orb = Place(Scenes::EXPERIENCE_ORB_TEMPLATE, {4.0f, 0.0f, 0.0f});
    // The enemy stands 0.1 from the orb, close enough for the two to overlap, so a solid orb would
    // shift it in the physics step below.
    engine::GameObject& enemy =
        Place(std::string(Scenes::UnitTemplates::ENEMY_UNIT_PREFIX) + "Grunt", {4.0f, 0.0f, 0.1f});
    std::array<engine::Collider*, 8> found{};

    EXPECT_TRUE(orb.CompareTag(ECS::Components::EXPERIENCE_TAG));
    // The player's collect sphere, centred at the player's feet 2.5 to the side.
    const int count = engine::Physics::OverlapSphere({1.5f, 0.0f, -1.0f}, 2.5f, found);
    // The enemy may be among the hits as well, so the orb is searched for in the whole list
    // instead of being expected in a fixed slot. Copying the hits out also frees the array for the
    // second query.
    std::vector<engine::GameObject*> hits;
    for (int i = 0; i < count; ++i) {
        hits.push_back(&found[static_cast<size_t>(i)]->GetGameObject());
    }
    EXPECT_NE(std::find(hits.begin(), hits.end(), &orb), hits.end());
    // The orb is 4 from this centre and the radius is 3, so the query stays empty as long as
    // neither the orb nor the enemy reaches a full unit towards the origin.
    EXPECT_EQ(engine::Physics::OverlapSphere({0.0f, 0.0f, 0.0f}, 3.0f, found), 0) << "too far";

    const glm::vec3 before = enemy.GetTransform().GetPosition();
    engine::Physics::Step(FRAME);
    EXPECT_EQ(enemy.GetTransform().GetPosition(), before) << "an orb under a unit leaves it where it is";
    // Passing true searches inactive children too, so a body hidden on a part of the orb would
    // also be caught.
    EXPECT_EQ(orb.GetComponentInChildren<engine::Rigidbody>(true), nullptr);
}

TEST_F(ProgressionTemplatesTest, AnOrbsGemBobsOnGameTimeOutOfStepWithItsNeighbour) {
    engine::GameObject& first = Place(Scenes::EXPERIENCE_ORB_TEMPLATE, {0.0f, 0.0f, 0.0f});
    // A different spot from the first orb, on both axes. Two orbs placed in the same frame must
    // still bob at different phases.
    engine::GameObject& second = Place(Scenes::EXPERIENCE_ORB_TEMPLATE, {1.3f, 0.0f, 0.6f});
    const auto gemHeight = [](const engine::GameObject& orb) {
        return orb.GetTransform().Children()[1]->GetPosition().y;
    };
    // The height helper picks the gem by child index 1. This assertion stops the test if the order
    // of the children changes, before the heights of some other part are measured.
    ASSERT_EQ(first.GetTransform().Children()[1]->GetGameObject().Name(), "Gem");
    StepFrames(1);

    std::set<float> heights;
    bool apart = false;
    // One second of game time. The gem has to stay within about 0.08 of height 0.4, for instance
    // between 0.32 and 0.48, while taking more than ten distinct heights; a gem at rest would
    // leave one value in the set.
    for (int frame = 0; frame < 60; ++frame) {
        StepFrames(1);
        heights.insert(gemHeight(first));
        apart = apart || gemHeight(first) != gemHeight(second);
        EXPECT_NEAR(gemHeight(first), 0.4f, 0.081f);
    }
    EXPECT_GT(heights.size(), 10u);
    EXPECT_TRUE(apart);

    // Stopped only after the bob has been seen moving, so an unchanged height over the next ten
    // frames shows that the gem follows scaled time.
    engine::Time::SetTimeScale(0.0f);
    const float held = gemHeight(first);
    StepFrames(10);
    EXPECT_EQ(gemHeight(first), held) << "the pick popup holds the orbs still";
}

TEST_F(ProgressionTemplatesTest, EffectsShowNothingUntilPlayedThenFlashAndEndByThemselvesAgainAndAgain) {
    const std::string_view effects[] = {
        Scenes::GRADE1_MERGE_PORTAL_TEMPLATE, Scenes::GRADE2_MERGE_PORTAL_TEMPLATE,
        Scenes::GRADE1_APPEAR_FX_TEMPLATE,    Scenes::GRADE2_APPEAR_FX_TEMPLATE,
        Scenes::GRADE3_APPEAR_FX_TEMPLATE,    Scenes::PLAYER_LEVEL_UP_RING_TEMPLATE,
    };
    for (const std::string_view name : effects) {
        SCOPED_TRACE(std::string(name));
        engine::GameObject& effect = Place(name, {2.0f, 0.05f, 3.0f});
        auto& particles = effect.RequireComponent<engine::ParticleEffect>();
        // A few frames pass without Play, so an effect that started by itself would have shown by
        // now.
        StepFrames(3);
        EXPECT_EQ(VisibleVisuals(effect), 0u) << "an instance waits unseen until it is played";

        // The second round shows that an effect which has ended can be played again on the same
        // instance, as reuse requires.
        for (int play = 0; play < 2; ++play) {
            SCOPED_TRACE(play);
            particles.Play(true);
            StepFrames(2);
            EXPECT_GT(VisibleVisuals(effect), 0u);
            EXPECT_FALSE(particles.Particles().empty());

            // With the two frames above this makes 92 frames, about 1.53 s, within which the
            // effect must have stopped and hidden its visuals with no call to stop it.
            StepFrames(90);
            EXPECT_EQ(VisibleVisuals(effect), 0u);
            EXPECT_FALSE(particles.IsPlaying());
        }
    }
}

TEST_F(ProgressionTemplatesTest, TheLevelUpRingPlaysOutWhileThePickPopupHoldsTheGame) {
    engine::GameObject& ring = Place(Scenes::PLAYER_LEVEL_UP_RING_TEMPLATE, {0.0f, 0.05f, 0.0f});
    engine::GameObject& appear = Place(Scenes::GRADE1_APPEAR_FX_TEMPLATE, {3.0f, 0.05f, 0.0f});
    StepFrames(1);
    // The pause begins before either effect is played, so no scaled time passes for them. The ring
    // can then finish only if it runs on unscaled time.
    engine::Time::SetTimeScale(0.0f);

    ring.RequireComponent<engine::ParticleEffect>().Play(true);
    appear.RequireComponent<engine::ParticleEffect>().Play(true);
    StepFrames(120);

    EXPECT_FALSE(ring.RequireComponent<engine::ParticleEffect>().IsPlaying());
    EXPECT_EQ(VisibleVisuals(ring), 0u);
    // This is the counterpart to the ring: after the same 120 frames the appear effect has not
    // ended, since its clock stood still.
    EXPECT_TRUE(appear.RequireComponent<engine::ParticleEffect>().IsPlaying())
        << "a companion appears on game time";
}

} // namespace
