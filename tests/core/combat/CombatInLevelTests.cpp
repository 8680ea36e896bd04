/*
 * Runs a whole level through LevelFixture and checks what one recorded hit leads to at each end of
 * combat. An enemy's death must remove it from the registry, raise the tally and switch on one
 * pooled effect, while a hit on the player must reach the haptic device. Both tests step frames
 * until the level is ready, write the hit directly with RecordHit, step exactly one more frame and
 * then read the level's own models.
 */
#include <gtest/gtest.h>
#include <memory>

#include "container/Scope.h"
#include "core/combat/ApplyDamageComponent.h"
#include "core/combat/CombatTally.h"
#include "core/world/EcsRuntimeModel.h"
#include "core/world/UnitComponents.h"
#include "ecs/EcsFilterExtensions.h"
#include "ecs/World.h"
#include "engine/core/Time.h"
#include "engine/haptics/Haptics.h"
#include "engine/haptics/RecordingHaptics.h"
#include "engine/scene/GameObject.h"
#include "services/vibration/VibratorService.h"
#include "support/LevelFixture.h"

namespace {

using Tests::Support::LevelFixture;

// Bounds the wait, so a level that never brings out an enemy fails an assertion instead of looping
// forever.
constexpr int MAX_FRAMES_TO_FIRST_ENEMY = 600;

// Counts direct children by their own active flag, so pooled copies waiting unused under the node
// add nothing.
int ActiveChildren(const engine::GameObject& node) {
    int active = 0;
    for (const engine::Transform* child : node.GetTransform().Children()) {
        active += child->GetGameObject().ActiveSelf() ? 1 : 0;
    }
    return active;
}

// GetOrAdd lets several hits share one component on the target. The dealer is the player in every
// case, even when the player is also the target.
void RecordHit(LevelFixture& level, int target, float damage) {
    ecs::World& world = level.World();
    auto& pending =
        ecs::EcsFilterExtensions::GetOrAdd(world.GetPool<ECS::Components::ApplyDamageComponent>(), target);
    pending.Damages.push_back({world.PackEntity(level.PlayerEntity()), damage});
}

TEST(CombatInLevel, AKillInTheLevelIsCountedAndPlaysADeathEffectFromThePool) {
    LevelFixture level;
    const engine::GameObject* node = engine::GameObject::Find("DeathParticles");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetTransform().Children().size(), 20u);
    EXPECT_EQ(ActiveChildren(*node), 0);
    for (int frame = 0; frame < MAX_FRAMES_TO_FIRST_ENEMY && level.RuntimeModel().EnemiesCountLeft() == 0;
         ++frame) {
        level.StepFrames(1);
    }
    ASSERT_GT(level.RuntimeModel().EnemiesCountLeft(), 0);
    // Copies: the registry forgets the enemy.
    engine::GameObject* const enemyObject = level.RuntimeModel().Enemies().begin()->Key;
    const ecs::PackedEntity packed = level.RuntimeModel().Enemies().begin()->Value;
    int enemy = -1;
    ASSERT_TRUE(packed.Unpack(level.World(), enemy));
    const int enemiesBefore = level.RuntimeModel().EnemiesCountLeft();
    // The amount has to exceed the enemy's health, because the single frame below must complete
    // the kill.
    RecordHit(level, enemy, 1.0e6f);

    level.StepFrames(1);

    EXPECT_FALSE(packed.Unpack(level.World(), enemy));
    EXPECT_EQ(level.RuntimeModel().GetUnitEntity(enemyObject), ecs::PackedEntity{});
    EXPECT_EQ(level.RuntimeModel().EnemiesCountLeft(), enemiesBefore - 1);
    EXPECT_EQ(level.LevelScope().Resolve<Models::CombatTally>().Kills, 1);
    EXPECT_EQ(ActiveChildren(*node), 1);
}

TEST(CombatInLevel, AHitOnThePlayerVibratesThroughTheLevelsVibrator) {
    LevelFixture level;
    auto device = std::make_unique<engine::RecordingHaptics>();
    // Taken before the move: ownership passes to the backend, but the object keeps its address, so
    // the pulses can still be read here.
    const engine::RecordingHaptics& haptics = *device;
    engine::Haptics::SetBackend(std::move(device));
    // Past the vibrator's first interval of game time.
    while (engine::Time::TimeSinceStart() < 2.0 * Services::Core::VibratorService::VIBRATE_INTERVAL) {
        level.StepFrames(1);
    }
    RecordHit(level, level.PlayerEntity(), 1.0f);

    level.StepFrames(1);

    EXPECT_EQ(haptics.Pulses(), 1);
    EXPECT_GT(level.LevelScope().Resolve<Models::CombatTally>().DamageTaken, 0.0);
}

} // namespace
