/*
 * Exercises two helpers that sit on top of filters and component pools. First hands back the
 * component record of the entity at the front of a filter, and GetOrAdd returns an entity's
 * record, creating it when absent. Because First must not leave the filter locked, tests add an
 * entity afterwards and check that the filter's count changes at once.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>

#include "WorldFixture.h"
#include "ecs/EcsFilterExtensions.h"

namespace ecs::test {
namespace {

using EcsFilterExtensionsFirst = WorldFixture;

TEST_F(EcsFilterExtensionsFirst, ReturnsRecordOfFirstEntityInFilterOrder) {
    const int lowest = NewEntityWith(0.0f);
    NewEntityWith(1.0f);
    NewEntityWith(2.0f);
    // A second component keeps the entity alive once its Position is removed.
    velocities.Add(lowest);
    Filter& placed = world.Filter<Position>().End();
    // Removing the front entity reorders the filter. With identifiers 0, 1 and 2, dropping 0 must
    // leave 2 in front of 1, so picking the lowest identifier would give the wrong answer.
    positions.Del(lowest);
    const int first = Entities(placed).front();
    ASSERT_NE(first, 1) << "set up so that filter order differs from identifier order";

    // Comparing addresses proves that the pool's own record is returned, not a copy.
    EXPECT_EQ(&EcsFilterExtensions::First(placed, positions), &positions.Get(first));
}

TEST_F(EcsFilterExtensionsFirst, ReleasesTheFilter) {
    NewEntityWith(1.0f);
    Filter& placed = world.Filter<Position>().End();

    EcsFilterExtensions::First(placed, positions).X = 5.0f;
    NewEntityWith(2.0f);

    // A filter still locked would hold back the second entity and report 1.
    EXPECT_EQ(placed.GetEntitiesCount(), 2);
}

TEST_F(EcsFilterExtensionsFirst, ThrowsEmptyFilterWhenEmpty) {
    Filter& placed = world.Filter<Position>().End();

    // Caught by hand because the message is checked as well as the type.
    try {
        EcsFilterExtensions::First(placed, positions);
        FAIL() << "no exception";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "Empty filter");
    }
    // The lock must be released on the throwing path too, or this entity would not be counted.
    NewEntityWith(1.0f);
    EXPECT_EQ(placed.GetEntitiesCount(), 1) << "the filter stayed locked";
}

using EcsFilterExtensionsGetOrAdd = WorldFixture;

TEST_F(EcsFilterExtensionsGetOrAdd, ReturnsSameRecordSoContributionsAccumulate) {
    Pool<Damage>& damages = world.GetPool<Damage>();
    const int entity = NewEntityWith(1.0f);

    Damage& first = EcsFilterExtensions::GetOrAdd(damages, entity);
    first.Amount += 3;
    Damage& second = EcsFilterExtensions::GetOrAdd(damages, entity);
    second.Amount += 4;

    // The same address twice means the second call found the existing record, so 3 and 4 add up to
    // 7 and the pool holds one entry.
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(damages.Get(entity).Amount, 7);
    EXPECT_EQ(damages.Count(), 1);
}

} // namespace
} // namespace ecs::test
