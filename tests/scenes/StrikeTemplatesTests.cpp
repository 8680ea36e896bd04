/*
 * Spawns the laser strike effect through the same kind of pool the game's projectiles use and
 * follows one copy through its life. Frames are stepped by hand, and the number of copies in use
 * shows when the flash has given itself back. The tests cover its parts and place, its reuse after
 * the lifetime ends, and its standing still while time is stopped. The step is a power of two, so
 * the summed frame times are exact.
 */
#include <gtest/gtest.h>

#include "core/combat/ProjectilePool.h"
#include "engine/app/EngineState.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Visual.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "scenes/StrikeTemplates.h"
#include "scenes/UnitTemplates.h"

namespace {

using Scenes::StrikeFlash;

// 1/16 s: the flash's lifetime of 0.45 s ends within the eighth frame.
constexpr float FRAME = 0.0625f;

class StrikeTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The effect is the only thing this scene will hold, as the builder adds nothing.
        engine::SceneManager::RegisterBuilder("Level", [](engine::Scene&) {});
        _scene = &engine::SceneManager::LoadScene("Level");
    }

    // The pool files its copies under the original, so spawning and counting both go through here
    // to name the same one.
    const engine::GameObject& Original() const {
        const engine::GameObject* original = _templates.Resolver()(Scenes::LASER_STRIKE_EFFECT);
        EXPECT_NE(original, nullptr);
        return *original;
    }

    engine::GameObject& Spawn(const glm::vec3& position) {
        return _effects.SpawnEffect(Original(), position, Original().GetTransform().GetRotation());
    }

    // Copies in use are those made less those lying free. With one copy made, this is 1 while it
    // flashes and 0 once it is back.
    int Showing() const { return _effects.CountAll(Original()) - _effects.CountFree(Original()); }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Time::Advance(FRAME);
            engine::SceneManager::UpdateBehaviours();
            engine::ParticleEffect::UpdateAll();
            // Destruction is put off until the end of the frame, after behaviours and particles
            // have run, so neither loses an object in the middle of its pass.
            engine::SceneManager::FlushDestroys();
        }
    }

    Scenes::UnitTemplates _templates;
    engine::Scene* _scene = nullptr;
    // Declared after the templates, and therefore destroyed before them, while the originals it
    // refers to still exist.
    ECS::Systems::ProjectilePool _effects;
};

TEST_F(StrikeTemplatesTest, AStrikeFlashAtASpotShowsABeamThereAndSparks) {
    engine::GameObject& strike = Spawn({3.0f, 0.0f, -2.0f});
    const auto* flash = strike.GetComponent<StrikeFlash>();
    ASSERT_NE(flash, nullptr);
    // The parts have different types, so they are cast to their common base to be checked in one
    // loop.
    for (const engine::Component* part : {static_cast<const engine::Component*>(flash->Beam),
                                          static_cast<const engine::Component*>(flash->BeamCore),
                                          static_cast<const engine::Component*>(flash->GroundFlash),
                                          static_cast<const engine::Component*>(flash->Sparks)}) {
        ASSERT_NE(part, nullptr);
        EXPECT_TRUE(part->GetGameObject().GetTransform().IsChildOf(strike.GetTransform()) ||
                    &part->GetGameObject() == &strike);
    }
    // Checked before any frame has run: the beam must stand at the spot as soon as it is spawned.
    EXPECT_EQ(flash->Beam->GetTransform().GetPosition(), glm::vec3(3.0f, 0.0f, -2.0f));
    EXPECT_GT(flash->Beam->Size().y, 10.0f) << "a beam from above leaves the top of the screen";

    Frames(1);

    EXPECT_TRUE(flash->Sparks->IsPlaying());
}

TEST_F(StrikeTemplatesTest, AStrikeFlashHandsItsCopyBackWhenItsLifetimeIsOverAndPlaysAfreshWhenReused) {
    engine::GameObject& first = Spawn({0.0f, 0.0f, 0.0f});

    // Seven frames make 0.4375 s, just short of the lifetime of 0.45 s; the eighth brings it to
    // 0.5 s and ends it.
    Frames(7);
    EXPECT_EQ(Showing(), 1);

    Frames(1);
    EXPECT_EQ(Showing(), 0);
    EXPECT_FALSE(first.ActiveSelf());

    engine::GameObject& again = Spawn({1.0f, 0.0f, 1.0f});
    EXPECT_EQ(&again, &first) << "the pooled copy is reused";
    // The age must start again from zero. Left at its old value, the reused flash would end on its
    // first frame.
    EXPECT_EQ(again.GetComponent<StrikeFlash>()->Age(), 0.0f);
    Frames(1);
    EXPECT_TRUE(again.GetComponent<StrikeFlash>()->Sparks->IsPlaying());
    // Still one copy in total, so the second strike made no new object.
    EXPECT_EQ(_effects.CountAll(Original()), 1);
}

TEST_F(StrikeTemplatesTest, AStrikeFlashWaitsWhileTimeIsStopped) {
    const auto& flash = *Spawn({0.0f, 0.0f, 0.0f}).GetComponent<StrikeFlash>();
    engine::Time::SetTimeScale(0.0f);

    // Thirty frames would be 1.875 s at normal speed, over four lifetimes, so a flash on unscaled
    // time would be long gone.
    Frames(30);

    ASSERT_EQ(Showing(), 1);
    EXPECT_EQ(flash.Age(), 0.0f);
    engine::Time::SetTimeScale(1.0f);
    // The full eight frames are needed after the pause, since none of the stopped ones counted.
    Frames(8);
    EXPECT_EQ(Showing(), 0);
}

} // namespace
