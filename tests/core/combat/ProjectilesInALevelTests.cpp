#include <gtest/gtest.h>

#include "container/Scope.h"
#include "core/combat/ApplyDamageComponent.h"
#include "core/combat/CombatComponents.h"
#include "core/combat/ProjectileComponents.h"
#include "core/stats/StatsService.h"
#include "core/world/CreateHelper.h"
#include "core/world/UnitComponents.h"
#include "ecs/World.h"
#include "engine/scene/Transform.h"
#include "scenes/GameContent.h"
#include "support/LevelFixture.h"

namespace {

using namespace ECS::Components;

// The shipped level with its pipeline and content: the player's gun is fired by hand at an enemy beyond
// its attack distance, whom the bullet reaches before the player could lock it itself. A brute, so one
// bullet leaves it standing.
TEST(ProjectilesInALevel, ThePlayersGunHitsAnEnemyAheadThroughTheLevelsPipeline) {
    Tests::Support::LevelFixture level;
    ecs::World& world = level.World();
    const int player = level.PlayerEntity();
    const UnitComponent& playerUnit = world.GetPool<UnitComponent>().Get(player);
    const glm::vec3 ahead = playerUnit.Transform->GetPosition() + glm::vec3(0.0f, 0.0f, 8.0f);
    const int enemy =
        ECS::Systems::CreateHelper::CreateEnemy(world, *level.Content().EnemyPresets.GetPreset("Brute"),
                                                level.Content().WeaponPresets, level.Stats(),
                                                level.RuntimeModel(), ahead, false, 1.0f)
            .first;
    int weapon = -1;
    ASSERT_TRUE(playerUnit.Weapon.Unpack(world, weapon));
    world.GetPool<CreateSimpleProjectileComponent>().Add(weapon).AttackTarget = world.PackEntity(enemy);
    level.ForgetSounds();

    level.StepFrames(1);
    ASSERT_EQ(world.GetPool<SimpleProjectileComponent>().Count(), 1);
    EXPECT_EQ(level.SoundPlays("BulletShot"), 1);
    level.StepFrames(40);

    // Pending, or already taken off its health by the damage phase.
    const bool hitPending = world.GetPool<ApplyDamageComponent>().Has(enemy);
    const float maxHealth = level.Stats().Get(enemy, Data::StatType::MaxHealth);
    EXPECT_TRUE(hitPending || world.GetPool<HealthComponent>().Get(enemy).Health < maxHealth);
    if (hitPending) {
        EXPECT_EQ(world.GetPool<ApplyDamageComponent>().Get(enemy).Damages[0].DamageDealer,
                  world.PackEntity(player));
    }
}

} // namespace
