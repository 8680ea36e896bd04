/*
 * Checks when a weapon locks a target, which target it takes and how bursts and cooldowns pace the
 * locks. SetUp installs the attack chain and a recorder; tests place units around a player at the
 * origin, arm them, step frames and compare the recorded attacks. Two ranges matter: the
 * attacker's own reach and the player's extended reach, which limits both sides. A burst spends
 * ProjectileCount one lock at a time and remembers its targets in TargetsTryToIgnore; its last
 * lock refills the count, empties that list and starts the full cooldown.
 */
#include <cstdint>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

#include "core/combat/CombatFixture.h"

namespace {

using Data::TargetType;
using ECS::Components::CooldownComponent;
using Tests::Combat::FiredAttack;
using Tests::Movement::ExpectNear;

// The system extends this reach to 5.5, so the tests put enemies at 5 to be inside it and at 7, 9
// or 20 to be outside.
constexpr float PLAYER_ATTACK_DISTANCE = 5.0f;
// Frames of STEP in a cooldown of 1 s.
constexpr float LONG_COOLDOWN = 1.0f;

class WeaponDistanceCheckSystemTest : public Tests::Combat::CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        AddAttackChain();
        // The recorder joins after the attack chain. The tests expect a lock made in a frame to be
        // recorded with that same frame's number.
        _systems.Add(_recorder);
        InitSystems();
        _player = CreatePlayer({0.0f, 0.0f, 0.0f}, 5.0f, PLAYER_ATTACK_DISTANCE);
    }

    // The count and the cooldown are float stats of the weapon's owner. The weapon is watched at
    // once, so its first attack is already recorded.
    int ArmPlayer(float projectileCount, float cooldown = LONG_COOLDOWN, const char* preset = GUN) {
        const int weapon = Arm(_player, preset, TargetType::Enemy, cooldown, projectileCount);
        _recorder.Watch(weapon);
        return weapon;
    }

    // Takes the enemies and the weapon of one case off the level and forgets what was fired.
    void EndCase(const std::vector<int>& enemies, int weapon) {
        for (const int enemy : enemies) {
            // The weapon is looked up through its enemy, so it has to go while the enemy still
            // exists.
            _world.DelEntity(WeaponOf(enemy));
            _world.DelEntity(enemy);
        }
        _world.DelEntity(weapon);
        _recorder.Clear();
    }

    int _player = -1;
};

TEST_F(WeaponDistanceCheckSystemTest, AnEnemyAttacksOnlyWithinTheExtendedReachOfThePlayer) {
    struct Case {
        const char* name;
        glm::vec3 companion;
        glm::vec3 enemy;
        bool attacks;
    };
    // The enemy's own reach of 2 always covers the companion; the player's extended reach is 5.5.
    const Case cases[] = {
        {"inside the player's reach", {6.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}, true},
        {"beyond the player's reach", {8.0f, 0.0f, 0.0f}, {7.0f, 0.0f, 0.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The companion stands 1 away from the enemy in both cases, while the player is 5 or 7
        // away and beyond the enemy's own reach. The enemy therefore has a squad unit in range
        // each time, and the player's extended reach alone decides.
        const int companion = CreateCompanion(c.companion, c.companion);
        const int enemy = CreateEnemy(c.enemy, _player, 0.0f, 2.0f);
        _recorder.Watch(ArmEnemy(enemy, LONG_COOLDOWN));
        // The recorder is not cleared between these cases, so a case compares the count before and
        // after its own steps.
        const size_t before = _recorder.Fired().size();

        Step(4);

        EXPECT_EQ(_recorder.Fired().size() > before, c.attacks);
        _world.DelEntity(WeaponOf(enemy));
        _world.DelEntity(enemy);
        _world.DelEntity(companion);
    }
}

TEST_F(WeaponDistanceCheckSystemTest, AnEnemyNearACompanionLocksThePlayersUnitAndTurnsToIt) {
    CreateCompanion({4.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f});
    // With a reach of 1.5 the enemy has the companion in range, 1 away, but not the player, 5
    // away. The lock still names the player.
    const int enemy = CreateEnemy({5.0f, 0.0f, 0.0f}, _player, 0.0f, 1.5f);
    const int weapon = ArmEnemy(enemy, LONG_COOLDOWN);

    Step();

    ASSERT_TRUE(Has<ECS::Components::StartAttackComponent>(weapon));
    int target = -1;
    ASSERT_TRUE(Get<ECS::Components::StartAttackComponent>(weapon).AttackTarget.Unpack(_world, target));
    EXPECT_EQ(target, _player);
    ExpectNear(TransformOf(enemy).Forward(), {-1.0f, 0.0f, 0.0f}, 1e-3f);
    ExpectNear(Rotation(enemy).Direction, {-1.0f, 0.0f, 0.0f}, 1e-3f);
}

TEST_F(WeaponDistanceCheckSystemTest, AnEnemyWithNoSquadUnitInItsOwnRangeLocksNothing) {
    // At 3 the enemy is inside the player's extended reach, so its own range of 1.5 is what stops
    // it here.
    const int enemy = CreateEnemy({3.0f, 0.0f, 0.0f}, _player, 0.0f, 1.5f);
    const int weapon = ArmEnemy(enemy, LONG_COOLDOWN);

    Step(3);

    // A cooldown begins with a lock, so its absence shows that no lock was made in any of the
    // three frames.
    EXPECT_FALSE(Has<CooldownComponent>(weapon));
    EXPECT_FALSE(Has<ECS::Components::StartAttackComponent>(weapon));
}

TEST_F(WeaponDistanceCheckSystemTest, ASquadWeaponConsidersOnlyEnemiesWithinThePlayersExtendedReach) {
    struct Case {
        const char* name;
        glm::vec3 enemy;
        bool locked;
    };
    // The companion reaches 20; the player's extended reach is 5.5.
    const Case cases[] = {
        {"near the player", {5.0f, 0.0f, 0.0f}, true},
        {"in the companion's range only", {9.0f, 0.0f, 0.0f}, false},
    };
    const int companion = CreateCompanion({4.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}, 5.0f, 20.0f);
    // A cooldown of one STEP has the weapon, which both cases share, ready again for the second
    // case.
    const int weapon = Arm(companion, GUN, TargetType::Enemy, STEP);
    _recorder.Watch(weapon);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int enemy = CreateTarget(c.enemy, _player);
        const size_t before = _recorder.Fired().size();

        Step(2);

        EXPECT_EQ(_recorder.Fired().size() > before, c.locked);
        _world.DelEntity(WeaponOf(enemy));
        _world.DelEntity(enemy);
    }
}

TEST_F(WeaponDistanceCheckSystemTest, ABurstLocksOneTargetPerFrameNearestFirstThenCoolsDown) {
    struct Case {
        const char* name;
        std::vector<glm::vec3> enemies;
        // Indices into `enemies` of the targets of the first burst and of the next burst's first lock.
        std::vector<size_t> targets;
    };
    const Case cases[] = {
        {"three enemies", {{3.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {-2.0f, 0.0f, 0.0f}}, {1, 2, 0, 1}},
        {"one enemy", {{0.0f, 0.0f, 2.0f}}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> enemies;
        for (const glm::vec3& position : c.enemies) {
            enemies.push_back(CreateTarget(position, _player));
        }
        const int weapon = ArmPlayer(3.0f);
        const long long start = engine::Time::FrameCount();

        // The last lock of the burst starts the full cooldown of eight frames.
        Step(11);

        std::vector<FiredAttack> expected;
        // The three locks of the burst fall on frames 1 to 3. The cooldown starts at frame 3 and
        // lasts eight frames, so the next burst opens at 3 + 8 = 11.
        const long long frames[] = {1, 2, 3, 11};
        for (size_t i = 0; i < c.targets.size(); ++i) {
            expected.push_back({start + frames[i], enemies[c.targets[i]]});
        }
        EXPECT_EQ(_recorder.Fired(), expected);
        // The lock in frame 3 refilled the count to 3, and the lock in frame 11 spent one of them.
        EXPECT_EQ(Weapon(weapon).ProjectileCount, 2);
        EndCase(enemies, weapon);
    }
}

TEST_F(WeaponDistanceCheckSystemTest, RandomPicksMayLockOneEnemyTwiceInABurstClosestPicksNever) {
    struct Case {
        const char* preset;
        bool repeats;
    };
    const Case cases[] = {{SCATTER_GUN, true}, {GUN, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        const int first = CreateTarget({2.0f, 0.0f, 0.0f}, _player);
        const int second = CreateTarget({0.0f, 0.0f, 3.0f}, _player);
        const int weapon = ArmPlayer(2.0f, STEP, c.preset);

        // With two locks per burst and a cooldown of one frame there is a lock in every frame: 60
        // locks, or 30 bursts. That many pairs make it very unlikely that random picks show just
        // repeats or just changes.
        Step(60);

        const std::vector<int> targets = _recorder.Targets();
        // The loop below reads the targets in pairs, one pair per burst. An odd number would make
        // targets[i + 1] run past the end.
        ASSERT_EQ(targets.size() % 2, 0u);
        bool repeated = false;
        bool varied = false;
        for (size_t i = 0; i < targets.size(); i += 2) {
            EXPECT_TRUE(targets[i] == first || targets[i] == second);
            (targets[i] == targets[i + 1] ? repeated : varied) = true;
        }
        EXPECT_EQ(repeated, c.repeats);
        EXPECT_TRUE(varied);
        EndCase({first, second}, weapon);
    }
}

TEST_F(WeaponDistanceCheckSystemTest, ProjectileCountsOfZeroAndOneBothStartTheFullCooldownAtEveryLock) {
    for (const float count : {0.0f, 1.0f}) {
        SCOPED_TRACE(count);
        const int enemy = CreateTarget({0.0f, 0.0f, 2.0f}, _player);
        const int weapon = ArmPlayer(count, 0.5f);
        const long long start = engine::Time::FrameCount();

        Step();

        ASSERT_TRUE(Has<CooldownComponent>(weapon));
        // The full value is still there after the locking frame, so the cooldown does not begin to
        // run down until the next frame.
        EXPECT_EQ(Get<CooldownComponent>(weapon).TimeLeft, 0.5f);
        Step(8);

        // Half a second is four frames, which puts the locks at 1, 5 and 9. A count of zero does
        // not stop the weapon from firing.
        EXPECT_EQ(_recorder.Fired(),
                  (std::vector<FiredAttack>{{start + 1, enemy}, {start + 5, enemy}, {start + 9, enemy}}));
        EXPECT_EQ(Weapon(weapon).ProjectileCount, static_cast<int32_t>(count));
        EndCase({enemy}, weapon);
    }
}

TEST_F(WeaponDistanceCheckSystemTest, TheBurstRefillsFromTheStatTruncatedAndSaturated) {
    struct Case {
        const char* name;
        float stat;
        int32_t refilled;
    };
    const Case cases[] = {
        {"2.9", 2.9f, 2},
        {"beyond the int range", 3.0e9f, std::numeric_limits<int32_t>::max()},
        {"the largest float", std::numeric_limits<float>::max(), std::numeric_limits<int32_t>::max()},
    };
    CreateTarget({0.0f, 0.0f, 2.0f}, _player);
    const int weapon = ArmPlayer(1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With one lock left, the next lock ends the burst and triggers the refill from the stat.
        Weapon(weapon).ProjectileCount = 1;
        _stats.SetBaseStat(_player, Data::StatType::ProjectileCount, c.stat);
        // A running cooldown from the previous case would keep the weapon from locking in the
        // single step below.
        _world.GetPool<CooldownComponent>().Del(weapon);

        Step();

        // The stat 2.9 gives 2. A float above 2147483647 has no int32_t value and converting it
        // directly is undefined in C++, so the expected result is the largest int32_t.
        EXPECT_EQ(Weapon(weapon).ProjectileCount, c.refilled);
        EXPECT_TRUE(Weapon(weapon).TargetsTryToIgnore.empty());
    }
}

TEST_F(WeaponDistanceCheckSystemTest, WithNoTargetMidBurstTheBurstWaitsAndGoesOnWithTheNextTarget) {
    const int first = CreateTarget({0.0f, 0.0f, 2.0f}, _player);
    const int weapon = ArmPlayer(3.0f);
    Step();
    ASSERT_EQ(_recorder.Targets(), std::vector<int>{first});

    // At 20 the enemy is far outside the extended reach, and the weapon is left without a target
    // after one of its three locks.
    TransformOf(first).SetPosition({0.0f, 0.0f, 20.0f});
    Step(5);

    EXPECT_EQ(_recorder.Targets(), std::vector<int>{first});
    // The five idle frames neither spend the rest of the burst nor forget whom it has already hit.
    EXPECT_EQ(Weapon(weapon).ProjectileCount, 2);
    EXPECT_EQ(Weapon(weapon).TargetsTryToIgnore, std::vector<int>{first});

    const int second = CreateTarget({1.0f, 0.0f, 1.0f}, _player);
    // One frame is enough for the new enemy to be locked, because an interrupted burst has no full
    // cooldown to wait for.
    Step();

    EXPECT_EQ(_recorder.Targets(), (std::vector<int>{first, second}));
    EXPECT_EQ(Weapon(weapon).ProjectileCount, 1);
    EXPECT_EQ(Weapon(weapon).TargetsTryToIgnore, (std::vector<int>{first, second}));
}

TEST_F(WeaponDistanceCheckSystemTest, AWeaponWithoutASideOrALivingOwnerNeverLocks) {
    struct Case {
        const char* name;
        // Lambdas without captures convert to this plain function pointer, so a case can carry its
        // own change to the weapon.
        void (*spoil)(ECS::Components::WeaponComponent&);
    };
    const Case cases[] = {
        {"TargetType None", [](ECS::Components::WeaponComponent& w) { w.TargetType = TargetType::None; }},
        {"no owner", [](ECS::Components::WeaponComponent& w) { w.Owner = {}; }},
    };
    // The enemy stands well within reach, so nothing but the change made to the weapon can keep it
    // from locking.
    CreateTarget({0.0f, 0.0f, 2.0f}, _player);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int weapon = ArmPlayer(1.0f, STEP);
        c.spoil(Weapon(weapon));

        Step(3);

        EXPECT_TRUE(_recorder.Fired().empty());
        EXPECT_FALSE(Has<CooldownComponent>(weapon));
        _world.DelEntity(weapon);
    }
}

TEST_F(WeaponDistanceCheckSystemTest, ALockTurnsTheOwnerToItsTargetAtOnce) {
    // The player must start out facing +z; otherwise the turn to +x checked below could pass
    // without any turn.
    ASSERT_GT(glm::dot(TransformOf(_player).Forward(), glm::vec3(0.0f, 0.0f, 1.0f)), 0.99f);
    CreateTarget({3.0f, 0.0f, 0.0f}, _player);
    ArmPlayer(1.0f);

    Step();

    ExpectNear(TransformOf(_player).Forward(), {1.0f, 0.0f, 0.0f}, 1e-3f);
    ExpectNear(Rotation(_player).Direction, {1.0f, 0.0f, 0.0f}, 1e-3f);
}

} // namespace
