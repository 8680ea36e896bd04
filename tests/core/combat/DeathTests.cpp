/*
 * Checks how entities leave the world while the frame pipeline runs: units killed by hits, things
 * with a DeathComponent timer, and dependents registered under a master. A killed enemy loses its
 * entity, its object and its entry in the runtime model in the frame of the hit, and a pooled
 * death effect plays in its place. Its weapon, a dependent, follows one frame later.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/combat/CombatLevelFixture.h"
#include "engine/render/Visual.h"

namespace {

using ECS::Components::DeathComponent;
using ECS::Components::DeathParticle;

class DeathTest : public Tests::Combat::CombatLevelFixture {
protected:
    void SetUp() override {
        CombatLevelFixture::SetUp();
        AddFramePipeline();
        _player = CreateLevelPlayer();
    }

    // Something that dies on its own time, as a projectile does, with a visual of its own.
    int CreateTimed(float timeLeft, engine::GameObject*& visual) {
        // Handed back through the reference parameter, so a test can still check the object once
        // the entity that pointed to it is gone.
        visual = &CreateObject("Projectile", glm::vec3(0.0f));
        const int entity = _world.NewEntity();
        _world.GetPool<ECS::Components::MovableComponent>().Add(entity);
        DeathComponent& death = _world.GetPool<DeathComponent>().Add(entity);
        death.TimeLeft = timeLeft;
        death.ObjectForDestroy = visual;
        return entity;
    }

    std::vector<DeathParticle*> PlayingDeathEffects() {
        std::vector<DeathParticle*> effects;
        // The search has to pass over idle effects: tests expect an empty list while the whole
        // pool is unused.
        _deathParticlesRoot->GetComponentsInChildren(effects);
        return effects;
    }

    int _player = -1;
};

TEST_F(DeathTest, AKilledEnemyGoesInTheFrameOfTheHitAndItsWeaponInTheNext) {
    const int enemy = CreateGrunt({3.0f, 0.0f, 0.0f}, _player);
    // The weapon, the packed handle and the object are fetched while the enemy lives, since they
    // cannot be reached through it after the frame.
    const int weapon = WeaponOf(enemy);
    const ecs::PackedEntity packedEnemy = _world.PackEntity(enemy);
    engine::GameObject& object = TransformOf(enemy).GetGameObject();
    ASSERT_EQ(_runtimeModel.EnemiesCountLeft(), 1);
    Hit(enemy, _player, ENEMY_MAX_HEALTH);

    StepFrame();

    EXPECT_FALSE(IsAlive(enemy));
    EXPECT_TRUE(object.IsDestroyed());
    EXPECT_EQ(_runtimeModel.EnemiesCountLeft(), 0);
    // An object that is no longer registered gives a default handle.
    EXPECT_EQ(_runtimeModel.GetUnitEntity(&object), ecs::PackedEntity{});
    EXPECT_TRUE(IsAlive(weapon));

    StepFrame();

    EXPECT_FALSE(IsAlive(weapon));
    // The master's entry goes together with its dependents, so dead masters do not gather in the
    // table.
    EXPECT_EQ(_runtimeModel.DeathDependencies().Find(packedEnemy), nullptr);
}

TEST_F(DeathTest, TimeLeftCountsDownInScaledTimeAndNoTimeLeftGoesEvenWhileTimeIsStopped) {
    engine::GameObject* visual = nullptr;
    const int projectile = CreateTimed(0.75f, visual);

    // 0.75 - 2 * 0.25 leaves 0.25, exact in binary, so the check below can use plain equality.
    StepFrames(2, 0.25f);
    EXPECT_TRUE(IsAlive(projectile));
    EXPECT_EQ(_world.GetPool<DeathComponent>().Get(projectile).TimeLeft, 0.25f);

    engine::Time::SetTimeScale(0.0f);
    StepFrames(10, 0.25f);
    EXPECT_TRUE(IsAlive(projectile));
    EXPECT_FALSE(visual->IsDestroyed());

    engine::GameObject* spent = nullptr;
    // With 0 left the entity is due at once, so it must go although the stopped clock subtracts
    // nothing. The projectile with 0.25 left stays through the same frame.
    const int contact = CreateTimed(0.0f, spent);
    StepFrame(0.25f);
    EXPECT_FALSE(IsAlive(contact));
    EXPECT_TRUE(spent->IsDestroyed());
    EXPECT_TRUE(IsAlive(projectile));

    engine::Time::SetTimeScale(1.0f);
    // The last 0.25 brings the timer to exactly 0, which is enough to end it.
    StepFrame(0.25f);
    EXPECT_FALSE(IsAlive(projectile));
    EXPECT_TRUE(visual->IsDestroyed());
}

TEST_F(DeathTest, ThePlayersDeathRaisesPlayerDeadBeforeUnitDead) {
    std::vector<std::string> events;
    // Both listeners write to one list, so a single comparison covers the order of the events as
    // well as how often they came.
    _runtimeModel.PlayerDead.Add([&events] { events.push_back("PlayerDead"); });
    _runtimeModel.UnitDead.Add([&events](ecs::PackedEntity) { events.push_back("UnitDead"); });
    const int companion = CreateCompanionUnit(10.0f, 10.0f);
    Hit(companion, _player, 10.0f);

    StepFrame();
    EXPECT_EQ(events, (std::vector<std::string>{"UnitDead"}));

    events.clear();
    Hit(_player, _player, PLAYER_MAX_HEALTH);
    StepFrame();
    EXPECT_EQ(events, (std::vector<std::string>{"PlayerDead", "UnitDead"}));
    EXPECT_FALSE(IsAlive(_player));
    // Neither death plays an enemy's death effect.
    EXPECT_TRUE(PlayingDeathEffects().empty());
}

TEST_F(DeathTest, DependentsOfAGoneMasterDieWithTheirObjectsAndTheGoneOnesAreSkipped) {
    const int master = _world.NewEntity();
    _world.GetPool<ECS::Components::MovableComponent>().Add(master);
    const int aura = _world.NewEntity();
    _world.GetPool<ECS::Components::MovableComponent>().Add(aura);
    const int goneEarlier = _world.NewEntity();
    _world.GetPool<ECS::Components::MovableComponent>().Add(goneEarlier);
    engine::GameObject& auraVisual = CreateObject("Aura", glm::vec3(0.0f));
    _runtimeModel.RegisterDeathDependency(_world.PackEntity(master), _world.PackEntity(aura), &auraVisual);
    _runtimeModel.RegisterDeathDependency(_world.PackEntity(master), _world.PackEntity(goneEarlier), nullptr);
    const ecs::PackedEntity packedMaster = _world.PackEntity(master);

    // While the master lives, a frame must leave its dependents alone.
    StepFrame();
    EXPECT_TRUE(IsAlive(aura));

    // Both are deleted straight from the world, without a DeathComponent, so the cleanup has to
    // notice by itself that the master is gone. It also meets a dependent that no longer exists
    // and has no object.
    _world.DelEntity(goneEarlier);
    _world.DelEntity(master);
    StepFrame();

    EXPECT_FALSE(IsAlive(aura));
    EXPECT_TRUE(auraVisual.IsDestroyed());
    EXPECT_EQ(_runtimeModel.DeathDependencies().Find(packedMaster), nullptr);
}

TEST_F(DeathTest, ThirtyKillsInOneFrameShowThirtyDeathEffectsInTheEnemiesColour) {
    ASSERT_EQ(_deathParticles->CountAll(), DEATH_PARTICLES_POOL_SIZE);
    ASSERT_TRUE(PlayingDeathEffects().empty());
    std::vector<glm::vec3> places;
    for (int i = 0; i < 30; ++i) {
        // Five rows of six, 2 apart, so that no two enemies share a spot: i = 7 gives x = 2 and z
        // = 5.
        const glm::vec3 place{static_cast<float>(i % 6) * 2.0f, 0.0f,
                              static_cast<float>(i / 6) * 2.0f + 3.0f};
        const int enemy = CreateGrunt(place, _player);
        places.push_back(PositionOf(enemy));
        Hit(enemy, _player, ENEMY_MAX_HEALTH);
    }
    // The colour is read from the template, because the dead grunts no longer exist after the
    // frame.
    const engine::Color grunt = _templates.Find("EnemyUnit_Grunt")
                                    ->GetComponentInChildren<engine::Visual>(true)
                                    ->GetColor(engine::Visual::COLOR_PROPERTY);

    StepFrame();

    EXPECT_EQ(_tally.Kills, 30);
    // With 30 in total and none idle, the ready-made effects were used up first and the pool grew
    // only by what was lacking.
    EXPECT_EQ(_deathParticles->CountAll(), 30);
    EXPECT_EQ(_deathParticles->CountInactive(), 0);
    const std::vector<DeathParticle*> playing = PlayingDeathEffects();
    ASSERT_EQ(playing.size(), 30u);
    for (const DeathParticle* effect : playing) {
        EXPECT_TRUE(effect->Effect().IsPlaying());
        EXPECT_EQ(effect->Effect().Settings().StartColor, DeathParticle::BurstColor(grunt));
        const glm::vec3 at = effect->GetTransform().GetPosition();
        // The effects come in no promised order, so each is looked up among the places instead of
        // matched by index.
        EXPECT_NE(std::find(places.begin(), places.end(), at), places.end());
    }
}

TEST_F(DeathTest, ADeathEffectReturnsToThePoolWhenItStopsAndIsUsedAgain) {
    Hit(CreateGrunt({3.0f, 0.0f, 0.0f}, _player), _player, ENEMY_MAX_HEALTH);
    StepFrame();
    ASSERT_EQ(PlayingDeathEffects().size(), 1u);

    // Long enough for the effect to stop, after which the whole pool has to be idle again.
    StepFrames(120);
    EXPECT_TRUE(PlayingDeathEffects().empty());
    EXPECT_EQ(_deathParticles->CountInactive(), DEATH_PARTICLES_POOL_SIZE);

    Hit(CreateGrunt({-3.0f, 0.0f, 0.0f}, _player), _player, ENEMY_MAX_HEALTH);
    StepFrame();
    EXPECT_EQ(PlayingDeathEffects().size(), 1u);
    // The total has not grown, so the second kill took an effect from the pool and made no new
    // one.
    EXPECT_EQ(_deathParticles->CountAll(), DEATH_PARTICLES_POOL_SIZE);
}

} // namespace
