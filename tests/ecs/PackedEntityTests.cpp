/*
 * Checks that a packed entity, an id together with a generation, unpacks only while that same
 * entity lives in the given world. The fixture's world supplies living, deleted and reused ids,
 * and some references are built by hand from values the world never gave out. A failed unpack must
 * also overwrite the output with -1.
 */
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "ecs/PackedEntity.h"

namespace ecs::test {
namespace {

using PackedEntityUnpack = WorldFixture;

TEST_F(PackedEntityUnpack, LivingEntityUnpacksToItself) {
    // Takes the first id, so the entity under test is not the first one in the world.
    world.NewEntity();
    const int entity = NewEntityWith(1.0f);
    int unpacked = -1;

    EXPECT_TRUE(world.PackEntity(entity).Unpack(world, unpacked));
    EXPECT_EQ(unpacked, entity);
}

TEST_F(PackedEntityUnpack, FailsForEveryStaleOrForeignReference) {
    const int zero = NewEntityWith(0.0f);
    ASSERT_EQ(zero, 0) << "the empty packed entity must not unpack even when entity 0 is alive";
    const int reused = NewEntityWith(1.0f);
    // Packed before the deletion, so it keeps the generation of the first owner of this id.
    const PackedEntity stale = world.PackEntity(reused);
    world.DelEntity(reused);
    // Without this reuse the stale case would only repeat the deleted one. Here the id is alive
    // again and the generation alone tells the two owners apart.
    ASSERT_EQ(NewEntityWith(2.0f), reused);
    // No entity is created after this one is deleted, so its id stays dead during the checks.
    const int deleted = NewEntityWith(3.0f);
    const PackedEntity dead = world.PackEntity(deleted);
    world.DelEntity(deleted);

    const struct {
        const char* Name;
        PackedEntity Packed;
    } cases[] = {
        {"empty", PackedEntity{}},
        {"earlier generation of a reused id", stale},
        {"deleted entity", dead},
        {"id beyond the world", PackedEntity{1000, 1}},
        {"negative id", PackedEntity{-1, 1}},
        {"generation never given", PackedEntity{zero, world.GetEntityGen(zero) + 1}},
    };
    for (const auto& testCase : cases) {
        // Any start value other than -1 works; it proves that the failing call itself wrote the
        // -1.
        int unpacked = 123;
        EXPECT_FALSE(testCase.Packed.Unpack(world, unpacked)) << testCase.Name;
        EXPECT_EQ(unpacked, -1) << testCase.Name;
    }
}

TEST_F(PackedEntityUnpack, FailsWithoutWorld) {
    const PackedEntity packed = world.PackEntity(NewEntityWith(1.0f));
    int unpacked = 0;

    // Shows that the pointer overload works with a real world, so the failure below is due to the
    // null pointer.
    EXPECT_TRUE(packed.Unpack(&world, unpacked));
    EXPECT_FALSE(packed.Unpack(static_cast<const World*>(nullptr), unpacked));
}

TEST_F(PackedEntityUnpack, FailsAfterWorldDestroy) {
    const PackedEntity packed = world.PackEntity(NewEntityWith(1.0f));
    world.Destroy();
    int unpacked = 0;

    EXPECT_FALSE(packed.Unpack(world, unpacked));
}

TEST(PackedEntityEquality, ComparesIdAndGeneration) {
    const PackedEntity packed{3, 2};

    EXPECT_TRUE(packed.EqualsTo(PackedEntity{3, 2}));
    // Same id with another generation; the next line has the same generation with another id. Each
    // half must be able to break equality by itself.
    EXPECT_FALSE(packed.EqualsTo(PackedEntity{3, 1}));
    EXPECT_FALSE(packed.EqualsTo(PackedEntity{2, 2}));
    EXPECT_EQ(packed, (PackedEntity{3, 2}));
}

} // namespace
} // namespace ecs::test
