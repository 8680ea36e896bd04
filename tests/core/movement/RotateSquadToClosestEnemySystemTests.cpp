/*
 * Checks how squad units turn toward enemies while they walk elsewhere. The first fixture runs the
 * whole chain: units within reach are recorded, input and companion movement set directions, and
 * the squad rotation then replaces the facing where an enemy is in range. The second fixture fills
 * the record by hand and calls the rotation method directly, so that recorded and real positions
 * can differ.
 */
#include <gtest/gtest.h>

#include "core/combat/CollectUnitsToDamageSystem.h"
#include "core/movement/CompanionMoveSystem.h"
#include "core/movement/MovementLevelFixture.h"
#include "core/movement/PlayerInputSystem.h"
#include "core/movement/RotateSquadToClosestEnemySystem.h"

namespace {

using Tests::Movement::ExpectNear;

constexpr glm::vec3 FORWARD{0.0f, 0.0f, 1.0f};

class RotateSquadToClosestEnemySystemTest : public Tests::Movement::MovementLevelFixture {
protected:
    void SetUp() override {
        MovementLevelFixture::SetUp();
        // The squad rotation must come last: the systems before it write the walking direction
        // into the facing and would overwrite the turn toward an enemy. Collection comes before it
        // because it supplies the record being read. Init is left to the tests.
        _systems.Add(_collect).Add(_playerInput).Add(_companionMove).Add(_rotateSquad);
    }

    ECS::Systems::CollectUnitsToDamageSystem _collect{_stats, _runtimeModel, _unitsToDamage};
    ECS::Systems::PlayerInputSystem _playerInput{_playerRuntimeData};
    ECS::Systems::CompanionMoveSystem _companionMove;
    ECS::Systems::RotateSquadToClosestEnemySystem _rotateSquad{_stats, _unitsToDamage};
};

TEST_F(RotateSquadToClosestEnemySystemTest, EachSquadUnitFacesTheClosestEnemyInItsOwnRangeWhileWalking) {
    const int player = CreatePlayer({0.0f, 0.0f, 0.0f}, 5.0f, 5.0f);
    // Starts 3 units behind its slot, so it walks along +z, the same way as the player.
    const int companion = CreateCompanion({1.5f, 0.0f, -3.0f}, {1.5f, 0.0f, 0.0f}, 5.0f, 4.0f);
    Input().InputDirection = {0.0f, 1.0f};
    InitSystems();

    // With no enemy yet, both units simply face where they walk.
    StepFrame();
    ExpectNear(Rotation(player).Direction, FORWARD);
    ExpectNear(Rotation(companion).Direction, FORWARD);

    // 3 from the companion, about 5.4 from the player: inside the player's reach but not its range.
    const int enemy = CreateEnemy({4.5f, 0.0f, -3.0f}, player);
    StepFrame();

    ExpectNear(Rotation(companion).Direction, {1.0f, 0.0f, 0.0f});
    // Only the facing turned to the enemy; the companion keeps walking forward.
    ExpectNear(Movable(companion).Direction, FORWARD);
    ExpectNear(Rotation(player).Direction, FORWARD);
    // The enemy is on record, so the player's unchanged facing comes from its own range: the
    // distance is about 5.41 against 5.
    EXPECT_TRUE(_unitsToDamage.EnemiesToDamage.Contains(enemy));
}

TEST_F(RotateSquadToClosestEnemySystemTest, AnEnemyExactlyAtTheAttackDistanceIsNotFaced) {
    const int player = CreatePlayer({0.0f, 0.0f, 0.0f}, 5.0f, 3.0f);
    CreateEnemy({3.0f, 0.0f, 0.0f}, player);
    Input().InputDirection = {0.0f, 1.0f};
    InitSystems();

    StepFrame();
    ExpectNear(Rotation(player).Direction, FORWARD);

    // At distance 3 a range of 3 was not enough, as the comparison is strict; 3.01 is.
    _stats.SetBaseStat(player, Data::StatType::AttackDistance, 3.01f);
    StepFrame();
    ExpectNear(Rotation(player).Direction, {1.0f, 0.0f, 0.0f});
}

class TryRotateToClosestTargetTest : public Tests::Movement::MovementLevelFixture {
protected:
    void SetUp() override {
        MovementLevelFixture::SetUp();
        _systems.Add(_rotateSquad);
        InitSystems();
        _player = CreatePlayer({0.0f, 0.0f, 0.0f}, 5.0f, 5.0f);
        // A known facing to start from, so that a call which changes nothing can be recognised.
        Rotation(_player).Direction = FORWARD;
    }

    ECS::Systems::RotateSquadToClosestEnemySystem _rotateSquad{_stats, _unitsToDamage};
    int _player = -1;
};

TEST_F(TryRotateToClosestTargetTest, FacesTheEnemysCurrentPositionNotTheRecordedOne) {
    const int enemy = CreateEnemy({0.0f, 0.0f, -2.0f}, _player);
    _unitsToDamage.PlayersToDamage.Set(_player, {0.0f, 0.0f, 0.0f});
    // Using this recorded spot would give (1, 0, 0); the enemy really stands at z = -2, which
    // gives (0, 0, -1).
    _unitsToDamage.EnemiesToDamage.Set(enemy, {2.0f, 0.0f, 0.0f});

    _rotateSquad.TryRotateToClosestTarget(_player);

    ExpectNear(Rotation(_player).Direction, {0.0f, 0.0f, -1.0f});
}

TEST_F(TryRotateToClosestTargetTest, TheFacingIsFlatAndZeroForAnEnemyOnTheSameSpot) {
    const int above = CreateEnemy({1.5f, 2.0f, 0.0f}, _player);
    _unitsToDamage.PlayersToDamage.Set(_player, {0.0f, 0.0f, 0.0f});
    _unitsToDamage.EnemiesToDamage.Set(above, PositionOf(above));
    _rotateSquad.TryRotateToClosestTarget(_player);
    // The offset (1.5, 2, 0) has length 2.5 and normalises to (0.6, 0.8, 0). The height is then
    // dropped without normalising again, so the facing is shorter than 1.
    ExpectNear(Rotation(_player).Direction, {0.6f, 0.0f, 0.0f});

    // Only 0.05 away on the ground, under a tenth, so the facing becomes zero and the earlier one
    // is not kept.
    TransformOf(above).SetPosition({0.05f, 2.0f, 0.0f});
    _rotateSquad.TryRotateToClosestTarget(_player);
    EXPECT_EQ(Rotation(_player).Direction, glm::vec3(0.0f));
}

TEST_F(TryRotateToClosestTargetTest, AUnitNotRecordedThisFrameKeepsItsFacing) {
    const int enemy = CreateEnemy({1.0f, 0.0f, 0.0f}, _player);
    // Only the enemy is recorded. It is 1 unit away and well within range 5, so the missing player
    // entry alone prevents the turn.
    _unitsToDamage.EnemiesToDamage.Set(enemy, PositionOf(enemy));

    _rotateSquad.TryRotateToClosestTarget(_player);

    EXPECT_EQ(Rotation(_player).Direction, FORWARD);
}

} // namespace
