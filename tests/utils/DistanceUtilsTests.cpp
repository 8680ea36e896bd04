/*
 * Checks range queries around a point over a map from entity to position. The collect call fills a
 * static result that is read back through the cached accessors, while the closest and random
 * queries return an entity directly, or -1 when there is none. Results depend on the map's order,
 * which settles ties, and on the ignore list, which is applied in its own order.
 */
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "utils/DistanceUtils.h"

namespace {

using Utils::DistanceUtils;

constexpr glm::vec3 ORIGIN{0.0f};

class DistanceUtilsTest : public ::testing::Test {
protected:
    // A fixed seed makes the random picks repeat from run to run.
    void SetUp() override { engine::Random::InitState(3); }

    DistanceUtils::PositionMap _targets;
    const std::vector<int> _noIgnore;
};

TEST_F(DistanceUtilsTest, NoTargetsGiveNoEntity) {
    EXPECT_EQ(DistanceUtils::ClosestTo(ORIGIN, _targets, _noIgnore, 10.0f), -1);
    EXPECT_EQ(DistanceUtils::RandomInDistance(ORIGIN, _targets, 10.0f), -1);
}

TEST_F(DistanceUtilsTest, ATargetExactlyAtTheDistanceIsCollectedButNeverTheClosest) {
    // A 3-4-5 triangle puts the target at exactly 5. Collecting and random picking include that
    // limit, while the closest search needs a distance strictly below it.
    _targets.Set(7, {3.0f, 0.0f, 4.0f});

    DistanceUtils::CollectInDistance(ORIGIN, _targets, 5.0f, true);
    EXPECT_EQ(DistanceUtils::InDistanceCached(), std::vector<int>{7});
    EXPECT_EQ(DistanceUtils::RandomInDistance(ORIGIN, _targets, 5.0f), 7);
    EXPECT_EQ(DistanceUtils::ClosestTo(ORIGIN, _targets, _noIgnore, 5.0f), -1);
    EXPECT_EQ(DistanceUtils::ClosestTo(ORIGIN, _targets, _noIgnore, 5.01f), 7);
}

TEST_F(DistanceUtilsTest, DistanceIsThreeDimensional) {
    _targets.Set(1, {0.0f, 5.0f, 0.0f});
    EXPECT_EQ(DistanceUtils::ClosestTo(ORIGIN, _targets, _noIgnore, 4.99f), -1);
    EXPECT_EQ(DistanceUtils::ClosestTo(ORIGIN, _targets, _noIgnore, 5.01f), 1);
}

TEST_F(DistanceUtilsTest, MapModeRecordsSquaredDistancesInTheMapsOrder) {
    _targets.Set(5, {0.0f, 0.0f, 2.0f});
    _targets.Set(2, {9.0f, 0.0f, 0.0f});
    _targets.Set(8, {1.0f, 1.0f, 1.0f});

    // Passing false fills the map of squared distances instead of the plain list. The squares are
    // 4, 81 and 3 against a limit of 9, so 2 drops out, and 5 stays ahead of 8 although 8 is
    // nearer.
    DistanceUtils::CollectInDistance(ORIGIN, _targets, 3.0f, false);

    std::vector<int> order;
    for (const auto& [entity, q] : DistanceUtils::InDistanceWithMagnitudeCached()) {
        order.push_back(entity);
    }
    EXPECT_EQ(order, (std::vector<int>{5, 8}));
    EXPECT_FLOAT_EQ(DistanceUtils::InDistanceWithMagnitudeCached().At(5), 4.0f);
    EXPECT_FLOAT_EQ(DistanceUtils::InDistanceWithMagnitudeCached().At(8), 3.0f);
}

TEST_F(DistanceUtilsTest, OnEqualDistancesTheLaterInTheMapsOrderWins) {
    _targets.Set(1, {2.0f, 0.0f, 0.0f});
    _targets.Set(2, {0.0f, 0.0f, 2.0f});
    // Both squared distances are 4, so the tie is settled by map order alone.
    EXPECT_EQ(DistanceUtils::ClosestTo(ORIGIN, _targets, _noIgnore, 5.0f), 2);

    // 3 takes the slot 1 left, so it now comes before 2.
    _targets.Remove(1);
    _targets.Set(3, {-2.0f, 0.0f, 0.0f});
    // Entity 3 was added last but comes first in the map, so 2 still wins: the slot decides, not
    // the time of insertion.
    EXPECT_EQ(DistanceUtils::ClosestTo(ORIGIN, _targets, _noIgnore, 5.0f), 2);
}

TEST_F(DistanceUtilsTest, IgnoringNeverRemovesTheLastCandidate) {
    const int a = 1;
    const int b = 2;
    const int c = 3;
    _targets.Set(a, {2.0f, 0.0f, 0.0f});
    _targets.Set(b, {3.0f, 0.0f, 0.0f});
    _targets.Set(c, {4.0f, 0.0f, 0.0f});
    struct Case {
        const char* name;
        float distance;
        std::vector<int> ignore;
        int expected;
    };
    // Ignored entities are dropped one by one until a single candidate is left. With {a, b} at
    // 3.5, a and b are in range; dropping a leaves only b, so b is returned although it is ignored
    // too. With {c, a}, c is out of range and drops nothing, so a can still go.
    const Case cases[] = {
        {"the nearest is ignored", 10.0f, {a}, b},
        {"ignored in order", 10.0f, {a, b}, c},
        {"all ignored keeps the last", 10.0f, {a, b, c}, c},
        {"only one in range", 2.5f, {a}, a},
        {"an ignored entity out of range uses up nothing", 3.5f, {c, a}, b},
        {"a stop leaves the later ones", 3.5f, {a, b}, b},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(DistanceUtils::ClosestTo(ORIGIN, _targets, test.ignore, test.distance), test.expected);
    }
}

TEST_F(DistanceUtilsTest, RandomInDistanceOnlyPicksEntitiesInRange) {
    _targets.Set(1, {1.0f, 0.0f, 0.0f});
    _targets.Set(2, {0.0f, 0.0f, -2.0f});
    _targets.Set(3, {6.0f, 0.0f, 0.0f});
    std::set<int> picked;
    // Entity 2 lies exactly at the limit and must be picked at least once, while 3 must not appear
    // in 100 draws.
    for (int i = 0; i < 100; ++i) {
        picked.insert(DistanceUtils::RandomInDistance(ORIGIN, _targets, 2.0f));
    }
    EXPECT_EQ(picked, (std::set<int>{1, 2}));
}

} // namespace
