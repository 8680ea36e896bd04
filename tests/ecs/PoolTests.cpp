/*
 * Checks how component pools create, reuse, count and protect their records. The record tests look
 * at what a reused slot contains and whether references survive growth and deletion; the error
 * tests check that a refused call throws and leaves the existing data alone. Entities come from
 * the fixture's world, so removing a component here can also delete its entity.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

#include "WorldFixture.h"
#include "ecs/detail/Validation.h"

namespace ecs::test {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

using PoolRecords = WorldFixture;

TEST_F(PoolRecords, AddHandsOutZeroFilledRecordAlsoWhenSlotIsReused) {
    Pool<RawRecord>& raw = world.GetPool<RawRecord>();
    const int first = world.NewEntity();
    RawRecord& dirty = raw.Add(first);
    // Every field gets a non-zero value, so anything left over in the slot would show up below.
    dirty = {7, 2.0f, &dirty};
    raw.Del(first);

    const int second = world.NewEntity();
    const RawRecord& fresh = raw.Add(second);

    // Only the address of the old reference is used. Without the same slot, the zero checks below
    // would say nothing about reuse.
    EXPECT_EQ(&fresh, &dirty) << "the freed slot should be reused";
    EXPECT_EQ(fresh.Value, 0);
    EXPECT_EQ(fresh.Scale, 0.0f);
    EXPECT_EQ(fresh.Pointer, nullptr);
}

TEST_F(PoolRecords, ReusedRecordDropsOwnedValues) {
    Pool<Inventory>& inventories = world.GetPool<Inventory>();
    const int first = world.NewEntity();
    inventories.Add(first) = {"first owner", {1, 2, 3}};
    // The record is released through the entity, not through Del on the pool, so this path has to
    // clear the string and the vector too.
    world.DelEntity(first);

    const Inventory& fresh = inventories.Add(world.NewEntity());

    EXPECT_THAT(fresh.Owner, IsEmpty());
    EXPECT_THAT(fresh.Items, IsEmpty());
}

TEST_F(PoolRecords, ReferencesStayValidWhileOthersComeAndGo) {
    const int kept = NewEntityWith(42.0f);
    Position& record = positions.Get(kept);
    std::vector<int> others;
    // Enough records to make the pool grow well past its first entries while the reference is
    // held.
    for (int i = 0; i < 5000; ++i) {
        others.push_back(NewEntityWith(static_cast<float>(i)));
    }
    for (int i = 0; i < 5000; i += 2) {
        world.DelEntity(others[i]);
    }
    // The loop above freed 2500 records, so 3000 new ones fill those and need 500 more. That
    // covers both reuse and further growth.
    for (int i = 0; i < 3000; ++i) {
        NewEntityWith(-1.0f);
    }

    EXPECT_EQ(&positions.Get(kept), &record);
    EXPECT_EQ(record.X, 42.0f);
    // Index 4999 is odd, so the loop that deletes even indices spared it, and its X is still the i
    // it was created with.
    EXPECT_EQ(positions.Get(others[4999]).X, 4999.0f);
}

TEST_F(PoolRecords, DelOfAbsentComponentIsNoOp) {
    const int entity = NewEntityWith(1.0f);

    velocities.Del(entity);
    // An id that was never handed out is ignored in the same way as a living entity without the
    // component.
    velocities.Del(entity + 100);

    EXPECT_TRUE(world.IsEntityAliveInternal(entity));
    EXPECT_EQ(world.GetComponentsCount(entity), 1);
    EXPECT_FALSE(velocities.Has(entity + 100));
    EXPECT_FALSE(velocities.Has(-1));
}

TEST_F(PoolRecords, CountFollowsAddsAndDeletes) {
    const int first = NewEntityWith(1.0f);
    NewEntityWith(2.0f);
    EXPECT_EQ(positions.Count(), 2);

    // Position is the only component of this entity, so the entity goes too; the pool must still
    // count one removal, not two.
    positions.Del(first);
    EXPECT_EQ(positions.Count(), 1);
}

using PoolErrors = WorldFixture;

TEST_F(PoolErrors, AddingSecondRecordThrows) {
    const int entity = NewEntityWith(1.0f);

    try {
        positions.Add(entity);
        FAIL() << "second Add did not throw";
    } catch (const std::logic_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("already has"));
        EXPECT_THAT(error.what(), HasSubstr("Position"));
    }
    // The refused Add must neither reset the record nor count the component a second time.
    EXPECT_EQ(positions.Get(entity).X, 1.0f);
    EXPECT_EQ(world.GetComponentsCount(entity), 1);
}

TEST_F(PoolErrors, AddingToDeadEntityThrows) {
    const int entity = NewEntityWith(1.0f);
    world.DelEntity(entity);

    EXPECT_THROW(positions.Add(entity), std::logic_error);
    // The first call used an id that has died, this one uses an id that never existed; both give
    // the same exception type.
    EXPECT_THROW(positions.Add(entity + 1), std::logic_error);
    EXPECT_EQ(positions.Count(), 0);
}

TEST_F(PoolErrors, GetOfMissingComponentThrowsInValidatedBuilds) {
    // GTEST_SKIP returns from the test, so the check below runs only when validation is compiled
    // in.
    if constexpr (!detail::VALIDATE) {
        GTEST_SKIP() << "only checked with GAME_VALIDATE";
    }
    const int entity = NewEntityWith(1.0f);

    EXPECT_THROW(velocities.Get(entity), std::logic_error);
}

} // namespace
} // namespace ecs::test
