/*
 * Checks which units the collection system records each frame: the player with its companions in
 * one map, enemies near the player in the other. SetUp places the player; each test adds units
 * around it, runs a frame and compares the maps' keys and positions. The reach is 1.1 times the
 * player's current attack distance, so 11 for the base value of 10.
 */
#include <gtest/gtest.h>
#include <vector>

#include "core/combat/CollectUnitsToDamageSystem.h"
#include "core/movement/MovementLevelFixture.h"

namespace {

using Models::UnitsToDamageModel;

// Keeps the map's iteration order, so comparing the result with a list checks order as well as
// content.
std::vector<int> Entities(const UnitsToDamageModel::PositionMap& map) {
    std::vector<int> entities;
    for (const auto& entry : map) {
        entities.push_back(entry.Key);
    }
    return entities;
}

class CollectUnitsToDamageSystemTest : public Tests::Movement::MovementLevelFixture {
protected:
    static constexpr float PLAYER_ATTACK_DISTANCE = 10.0f;

    void SetUp() override {
        MovementLevelFixture::SetUp();
        _systems.Add(_collect);
        InitSystems();
        // Placed off the origin so that a distance measured from the world's centre would show: an
        // enemy 11 away on x stands at x = 12.
        _player = CreatePlayer({1.0f, 0.0f, 1.0f}, 5.0f, PLAYER_ATTACK_DISTANCE);
    }

    ECS::Systems::CollectUnitsToDamageSystem _collect{_stats, _runtimeModel, _unitsToDamage};
    int _player = -1;
};

TEST_F(CollectUnitsToDamageSystemTest, TheSquadIsRecordedWithItsPositions) {
    const int first = CreateCompanion({2.0f, 0.0f, 1.0f}, {1.5f, 0.0f, 0.0f});
    const int second = CreateCompanion({-1.0f, 0.0f, 4.0f}, {-1.5f, 0.0f, 0.0f});

    StepFrame();

    EXPECT_EQ(Entities(_unitsToDamage.PlayersToDamage), (std::vector<int>{_player, first, second}));
    EXPECT_EQ(_unitsToDamage.PlayersToDamage.At(second), glm::vec3(-1.0f, 0.0f, 4.0f));
}

TEST_F(CollectUnitsToDamageSystemTest, EnemiesWithinElevenTenthsOfThePlayersAttackDistanceIn3DAreRecorded) {
    const glm::vec3 player = PositionOf(_player);
    const int atReach = CreateEnemy(player + glm::vec3(11.0f, 0.0f, 0.0f), _player);
    const int beyond = CreateEnemy(player + glm::vec3(0.0f, 0.0f, -11.01f), _player);
    // The full distance is the root of 128, about 11.31, so it is out of reach, while its 8 units
    // along the ground alone would be within it.
    const int highAbove = CreateEnemy(player + glm::vec3(8.0f, 8.0f, 0.0f), _player);
    const int near = CreateEnemy(player + glm::vec3(-3.0f, 0.0f, 4.0f), _player);

    StepFrame();

    EXPECT_EQ(Entities(_unitsToDamage.EnemiesToDamage), (std::vector<int>{atReach, near}));
    EXPECT_EQ(_unitsToDamage.EnemiesToDamage.At(near), player + glm::vec3(-3.0f, 0.0f, 4.0f));
    EXPECT_FALSE(_unitsToDamage.EnemiesToDamage.Contains(beyond));
    EXPECT_FALSE(_unitsToDamage.EnemiesToDamage.Contains(highAbove));
}

TEST_F(CollectUnitsToDamageSystemTest, TheReachFollowsTheEffectiveAttackDistanceAndIsRebuiltEveryFrame) {
    const int enemy = CreateEnemy(PositionOf(_player) + glm::vec3(15.0f, 0.0f, 0.0f), _player);
    StepFrame();
    EXPECT_FALSE(_unitsToDamage.EnemiesToDamage.Contains(enemy));

    // 10 + 5 gives a reach of 16.5, which takes in the enemy at 15.
    _stats.ModifyStat(_player, Data::StatType::AttackDistance, {Data::ModifyType::Plus, 5.0f});
    StepFrame();
    EXPECT_TRUE(_unitsToDamage.EnemiesToDamage.Contains(enemy));

    TransformOf(enemy).SetPosition({40.0f, 0.0f, 0.0f});
    StepFrame();
    EXPECT_TRUE(_unitsToDamage.EnemiesToDamage.Empty());
}

TEST_F(CollectUnitsToDamageSystemTest, BothMapsStayEmptyWhileThePlayerIsDead) {
    CreateCompanion({2.0f, 0.0f, 1.0f}, {1.5f, 0.0f, 0.0f});
    CreateEnemy({2.0f, 0.0f, 2.0f}, _player);
    StepFrame();
    // Both maps must be filled first, or the final checks would pass without anything having been
    // cleared.
    ASSERT_FALSE(_unitsToDamage.PlayersToDamage.Empty());
    ASSERT_FALSE(_unitsToDamage.EnemiesToDamage.Empty());

    _world.DelEntity(_player);
    StepFrame();

    EXPECT_TRUE(_unitsToDamage.PlayersToDamage.Empty());
    EXPECT_TRUE(_unitsToDamage.EnemiesToDamage.Empty());
}

} // namespace
