/*
 * Checks the life of entities and of the world that owns them. The entity tests cover creation,
 * reuse of ids under a new generation, deletion directly or through the last component, and ids
 * out of range. The destroy tests check that a dead world refuses new work and that a world cannot
 * be destroyed while one of its filters is being iterated.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>

#include "WorldFixture.h"

namespace ecs::test {
namespace {

using ::testing::HasSubstr;

using WorldEntities = WorldFixture;

TEST_F(WorldEntities, FreshEntityWithoutComponentsStaysAlive) {
    const int entity = world.NewEntity();

    EXPECT_GE(entity, 0);
    EXPECT_TRUE(world.IsEntityAliveInternal(entity));
    EXPECT_GT(world.GetEntityGen(entity), 0);
    // Having no components does not kill a new entity; only removing its last one does.
    EXPECT_EQ(world.GetComponentsCount(entity), 0);
    EXPECT_EQ(world.GetEntitiesCount(), 1);
}

TEST_F(WorldEntities, DeletedIdentifierIsReusedWithNewGeneration) {
    const int first = world.NewEntity();
    const int firstGen = world.GetEntityGen(first);
    world.DelEntity(first);
    // The sign of the generation tells living from dead: above zero while alive, zero or below
    // after deletion.
    EXPECT_LE(world.GetEntityGen(first), 0);

    const int second = world.NewEntity();

    EXPECT_EQ(second, first);
    // The id alone cannot tell the two entities apart, so the generation has to grow with each
    // reuse.
    EXPECT_GT(world.GetEntityGen(second), firstGen);
}

TEST_F(WorldEntities, DeletingLastComponentDeletesEntity) {
    const int entity = world.NewEntity();
    positions.Add(entity);
    velocities.Add(entity);

    positions.Del(entity);
    // One of two components is gone, so the entity must live on until the second Del.
    EXPECT_TRUE(world.IsEntityAliveInternal(entity));
    EXPECT_EQ(world.GetComponentsCount(entity), 1);

    velocities.Del(entity);
    EXPECT_FALSE(world.IsEntityAliveInternal(entity));
    EXPECT_EQ(world.GetEntitiesCount(), 0);
}

TEST_F(WorldEntities, DelEntityRemovesAllComponents) {
    const int entity = world.NewEntity();
    // A bystander whose record has to survive, which shows that the deletion touches one entity
    // only.
    const int other = NewEntityWith(5.0f);
    positions.Add(entity);
    velocities.Add(entity);
    frozen.Add(entity);

    world.DelEntity(entity);

    EXPECT_FALSE(world.IsEntityAliveInternal(entity));
    EXPECT_FALSE(positions.Has(entity));
    EXPECT_FALSE(velocities.Has(entity));
    EXPECT_FALSE(frozen.Has(entity));
    EXPECT_EQ(positions.Count(), 1);
    EXPECT_EQ(velocities.Count(), 0);
    EXPECT_EQ(positions.Get(other).X, 5.0f);
}

TEST_F(WorldEntities, DeletingDeletedEntityAgainFreesItsIdentifierOnce) {
    const int entity = NewEntityWith(1.0f);
    world.DelEntity(entity);
    // If this second call freed the id again, the two entities created below would both receive
    // it.
    world.DelEntity(entity);

    const int first = world.NewEntity();
    const int second = world.NewEntity();

    EXPECT_NE(first, second);
    EXPECT_EQ(world.GetEntitiesCount(), 2);
}

TEST_F(WorldEntities, EntityOutsideRangeIsRejected) {
    const int entity = world.NewEntity();

    // The next id has not been handed out yet. Asking whether it is alive just gives false, while
    // calls that need an existing entity throw.
    EXPECT_FALSE(world.IsEntityAliveInternal(entity + 1));
    EXPECT_FALSE(world.IsEntityAliveInternal(-1));
    EXPECT_THROW(world.DelEntity(entity + 1), std::out_of_range);
    EXPECT_THROW(world.GetEntityGen(-1), std::out_of_range);
    EXPECT_THROW(world.PackEntity(entity + 1), std::out_of_range);
}

TEST_F(WorldEntities, PoolIsCreatedOncePerType) {
    // The fixture already asked for this pool, so the second request must find that one and not
    // make another.
    EXPECT_EQ(&world.GetPool<Position>(), &positions);
    EXPECT_EQ(&positions.GetWorld(), &world);
}

using WorldDestroy = WorldFixture;

TEST_F(WorldDestroy, DeletesEverythingAndRefusesFurtherUse) {
    NewEntityWith(1.0f);
    world.Destroy();

    EXPECT_FALSE(world.IsAlive());
    EXPECT_EQ(world.GetEntitiesCount(), 0);
    EXPECT_FALSE(world.IsEntityAliveInternal(0));
    EXPECT_THROW(world.NewEntity(), std::logic_error);
    EXPECT_THROW(world.GetPool<Position>(), std::logic_error);
    // A repeated Destroy is accepted, unlike the other calls on a dead world.
    EXPECT_NO_THROW(world.Destroy());
}

TEST_F(WorldDestroy, IsRefusedDuringIteration) {
    // The filter needs at least one entity, otherwise the loop body would never run and Destroy
    // would not be called.
    NewEntityWith(1.0f);
    Filter& filter = world.Filter<Position>().End();

    try {
        for ([[maybe_unused]] const int entity : filter) {
            world.Destroy();
        }
        FAIL() << "Destroy during iteration did not throw";
    } catch (const std::logic_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("iterated"));
    }
    // The refused call must leave the world usable. The exception also leaves the loop early, and
    // the fixture then validates the world as usual.
    EXPECT_TRUE(world.IsAlive());
}

} // namespace
} // namespace ecs::test
