/*
 * Runs whole frames of the combat level and checks what a hit shows: a white emission flash on the
 * unit's visuals and, for the player, blood particles and a vibration pulse. Tests queue damage
 * with Hit, and the next StepFrame processes it, so results are read after the step. A flash is
 * visible in two places, the HitEmissionEffectComponent on the entity and the emission colour of
 * its visuals, and the tests expect them to agree. Some tests also move the global clock or the
 * time scale by hand.
 */
#include <gtest/gtest.h>
#include <vector>

#include "core/combat/CombatLevelFixture.h"
#include "core/combat/HitEmissionEffectComponent.h"
#include "engine/render/Visual.h"

namespace {

using ECS::Components::HitEmissionEffectComponent;
using ECS::Systems::EnemyHitEmissionSystem;

constexpr std::string_view EMISSION = engine::Visual::EMISSION_COLOR_PROPERTY;

class HitDisplayTest : public Tests::Combat::CombatLevelFixture {
protected:
    void SetUp() override {
        CombatLevelFixture::SetUp();
        AddFramePipeline();
        _player = CreateLevelPlayer();
    }

    // Searches the unit's object and its children. Inactive ones are included by default, because
    // a flash must reach visuals that are hidden when the hit lands.
    std::vector<engine::Visual*> VisualsOf(int unit, bool includeInactive = true) {
        std::vector<engine::Visual*> visuals;
        TransformOf(unit).GetGameObject().GetComponentsInChildren(visuals, includeInactive);
        return visuals;
    }

    bool IsFlashing(int enemy) { return _world.GetPool<HitEmissionEffectComponent>().Has(enemy); }

    void ExpectEmission(int unit, engine::Color color) {
        for (const engine::Visual* visual : VisualsOf(unit)) {
            EXPECT_EQ(visual->GetColor(EMISSION), color) << visual->GetGameObject().Name();
        }
    }

    // Reads the effect through the player's component, so it may be called only once SetUp has
    // created the player.
    engine::ParticleEffect& Blood() {
        return *_world.GetPool<ECS::Components::PlayerComponent>().Get(_player).BloodExplosion;
    }

    int _player = -1;
};

TEST_F(HitDisplayTest, TwoHitsInAFrameFlashEveryVisualOfTheEnemyOnce) {
    const int enemy = CreateGrunt({3.0f, 0.0f, 0.0f}, _player);
    engine::GameObject& object = TransformOf(enemy).GetGameObject();
    engine::GameObject& helmet = object.CreateChild("Helmet");
    helmet.AddComponent<engine::Visual>(engine::VisualShape::Sphere, engine::Color{}, glm::vec3(0.5f));
    engine::GameObject& hidden = object.CreateChild("Hidden");
    hidden.AddComponent<engine::Visual>(engine::VisualShape::Disc, engine::Color{}, glm::vec3(1.0f));
    // Hidden before the hit, so the later count of 3 (the grunt's own visual, the helmet and this
    // one) holds only if the flash collects inactive visuals too.
    hidden.SetActive(false);
    ASSERT_EQ(VisualsOf(enemy).size(), 3u);
    Hit(enemy, _player, 1.0f);
    Hit(enemy, _player, 2.0f);

    StepFrame();

    ASSERT_TRUE(IsFlashing(enemy));
    // The second hit must not list the visuals again, which would give 6.
    EXPECT_EQ(_world.GetPool<HitEmissionEffectComponent>().Get(enemy).Renderers.size(), 3u);
    ExpectEmission(enemy, EnemyHitEmissionSystem::WHITE);
    // The flash merges the two hits but the damage does not: both are recorded, and 1 + 2 = 3
    // comes off the health.
    EXPECT_EQ(_damageModel.Damages.size(), 2u);
    EXPECT_FLOAT_EQ(Health(enemy), ENEMY_MAX_HEALTH - 3.0f);
}

TEST_F(HitDisplayTest, AnEnemyHitEveryFrameFlashesAtLeastATenthThenStartsAgain) {
    const int enemy = CreateGrunt({3.0f, 0.0f, 0.0f}, _player);
    std::vector<double> starts;
    std::vector<double> ends;
    bool flashing = false;
    for (int frame = 0; frame < 40; ++frame) {
        // A hit of 0 still starts a flash but takes no health, so the enemy lasts through all 40
        // frames.
        Hit(enemy, _player, 0.0f);
        StepFrame();
        const bool white = VisualsOf(enemy)[0]->GetColor(EMISSION) == EnemyHitEmissionSystem::WHITE;
        // Only changes are recorded, so starts[i] and ends[i] belong to the same flash. A flash
        // still running after the last frame leaves one more start than ends.
        if (white && !flashing) {
            starts.push_back(engine::Time::TimeSinceStart());
        } else if (!white && flashing) {
            ends.push_back(engine::Time::TimeSinceStart());
        }
        flashing = white;
        ASSERT_EQ(IsFlashing(enemy), white) << "frame " << frame;
    }
    ASSERT_GE(starts.size(), 3u);
    for (size_t i = 0; i < ends.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(ends[i] - starts[i], static_cast<double>(EnemyHitEmissionSystem::FLASH_SECONDS));
        // Time moves in whole frames, so a flash may overrun its length by up to one frame; 1e-6
        // absorbs rounding.
        EXPECT_LT(ends[i] - starts[i], EnemyHitEmissionSystem::FLASH_SECONDS + FRAME + 1e-6);
        // The hit in the frame after the end starts the next flash.
        if (i + 1 < starts.size()) {
            EXPECT_NEAR(starts[i + 1] - ends[i], FRAME, 1e-6);
        }
    }
}

TEST_F(HitDisplayTest, AFlashEndsBlackAndStandsStillWhileTimeIsStopped) {
    const int enemy = CreateGrunt({3.0f, 0.0f, 0.0f}, _player);
    Hit(enemy, _player, 1.0f);
    StepFrame();
    // Stopped only after the frame that began the flash, so what is tested is a running flash and
    // not a hit in stopped time.
    engine::Time::SetTimeScale(0.0f);

    StepFrames(30);
    ExpectEmission(enemy, EnemyHitEmissionSystem::WHITE);

    engine::Time::SetTimeScale(1.0f);
    // Seven frames at normal speed are enough to end the flash, so it would not have lasted
    // through the thirty above had game time been running.
    StepFrames(7);
    EXPECT_FALSE(IsFlashing(enemy));
    ExpectEmission(enemy, EnemyHitEmissionSystem::BLACK);
}

TEST_F(HitDisplayTest, APlayerHitInAFrameVibratesOnceAndBleeds) {
    const int enemy = CreateGrunt({3.0f, 0.0f, 0.0f}, _player);
    ASSERT_FALSE(Blood().IsPlaying());
    // Past the vibrator's first interval of game time.
    engine::Time::Advance(2.0f * Services::Core::VibratorService::VIBRATE_INTERVAL);
    Hit(_player, enemy, 5.0f);
    Hit(_player, enemy, 5.0f);

    StepFrame();

    // Two hits in one frame give one pulse, while the health check below shows that both took
    // their 5.
    EXPECT_EQ(Pulses(), 1);
    EXPECT_TRUE(Blood().IsPlaying());
    std::vector<engine::ParticleEffect*> effects;
    Blood().GetGameObject().GetComponentsInChildren(effects);
    // More than one effect means that the blood has child effects, so the loop also proves that
    // playing the root plays the children.
    ASSERT_GT(effects.size(), 1u);
    for (const engine::ParticleEffect* effect : effects) {
        EXPECT_TRUE(effect->IsPlaying()) << effect->GetGameObject().Name();
    }
    EXPECT_FLOAT_EQ(Health(_player), PLAYER_MAX_HEALTH - 10.0f);
    EXPECT_TRUE(IsFlashing(_player)) << "the player flashes white as an enemy does";
}

TEST_F(HitDisplayTest, HitsOnACompanionOrAnEnemyShowNoBloodAndDoNotVibrate) {
    const int companion = CreateCompanionUnit(50.0f, 50.0f);
    const int enemy = CreateGrunt({3.0f, 0.0f, 0.0f}, _player);
    Hit(companion, enemy, 5.0f);
    Hit(enemy, _player, 5.0f);

    StepFrame();

    // 50 - 5 = 45 proves that the hit landed, so the missing blood, pulse and flash are not due to
    // a missed hit.
    EXPECT_FLOAT_EQ(Health(companion), 45.0f);
    EXPECT_EQ(Pulses(), 0);
    EXPECT_FALSE(Blood().IsPlaying());
    EXPECT_FALSE(IsFlashing(companion));
}

TEST_F(HitDisplayTest, HitsOnThePlayerInQuickSuccessionGiveOnePulsePerVibratorInterval) {
    const int enemy = CreateGrunt({3.0f, 0.0f, 0.0f}, _player);
    engine::Time::Advance(2.0f * Services::Core::VibratorService::VIBRATE_INTERVAL);
    // A hit every frame for 0.1 s, then one a frame after the interval has passed.
    for (int frame = 0; frame < 6; ++frame) {
        Hit(_player, enemy, 1.0f);
        StepFrame();
    }
    // The first of the six hits pulses and the other five fall inside the interval.
    EXPECT_EQ(Pulses(), 1);
    // With seven frames free of hits, the next hit comes 13 frames after the one that pulsed.
    StepFrames(7);
    Hit(_player, enemy, 1.0f);
    StepFrame();
    EXPECT_EQ(Pulses(), 2);
}

} // namespace
