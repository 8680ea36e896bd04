/*
 * Checks which entities a filter holds and which filter object a mask gives. MaskCases pairs
 * filter builders with the type combinations they should match, and AddEveryCombination fills a
 * world with those combinations and returns the expected ids. The first test compares both for a
 * filter built before the entities exist and one built after. The other tests use the fixture's
 * world and pools to follow a single entity through component changes, to compare filter
 * addresses, and to check the errors for contradictory masks.
 */
#include <algorithm>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

#include "WorldFixture.h"

namespace ecs::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// One bit per type, so a sum names a combination: 5 = 1 + 4 is an entity with Position and Frozen
// but no Velocity.
constexpr int HAS_POSITION = 1;
constexpr int HAS_VELOCITY = 2;
constexpr int HAS_FROZEN = 4;

using FilterMembership = WorldFixture;

struct MaskCase {
    const char* Name;
    std::function<Filter&(World&)> Build;
    // Bit sums of the entities the built filter must hold. For "position, not frozen" these are 1
    // (position alone) and 3 (position and velocity); 5 and 7 drop out because they contain the
    // Frozen bit.
    std::vector<int> Combinations;
};

const std::vector<MaskCase>& MaskCases() {
    static const std::vector<MaskCase> cases = {
        {"position", [](World& w) -> Filter& { return w.Filter<Position>().End(); }, {1, 3, 5, 7}},
        {"position and velocity",
         [](World& w) -> Filter& { return w.Filter<Position>().Inc<Velocity>().End(); },
         {3, 7}},
        {"position, not frozen",
         [](World& w) -> Filter& { return w.Filter<Position>().Exc<Frozen>().End(); },
         {1, 3}},
        {"velocity, neither position nor frozen",
         [](World& w) -> Filter& { return w.Filter<Velocity>().Exc<Position>().Exc<Frozen>().End(); },
         {2}},
        {"all three",
         [](World& w) -> Filter& { return w.Filter<Frozen>().Inc<Velocity>().Inc<Position>().End(); },
         {7}},
    };
    return cases;
}

// Adds one entity per non-empty combination of the three types; returns those the case expects.
std::vector<int> AddEveryCombination(World& world, const MaskCase& testCase) {
    // Ids are collected in creation order and the caller compares them with sorted filter
    // contents, so the world passed in must be fresh and hand out ascending ids.
    std::vector<int> expected;
    for (int combination = 1; combination < 8; ++combination) {
        const int entity = world.NewEntity();
        if ((combination & HAS_POSITION) != 0) {
            world.GetPool<Position>().Add(entity);
        }
        if ((combination & HAS_VELOCITY) != 0) {
            world.GetPool<Velocity>().Add(entity);
        }
        if ((combination & HAS_FROZEN) != 0) {
            world.GetPool<Frozen>().Add(entity);
        }
        // Matching is decided by the bit sum alone, never by asking the world, so the expectation
        // stays independent of the filter code under test.
        if (std::find(testCase.Combinations.begin(), testCase.Combinations.end(), combination) !=
            testCase.Combinations.end()) {
            expected.push_back(entity);
        }
    }
    return expected;
}

TEST(FilterContents, HoldEntitiesWithAllIncludedAndNoExcludedTypesWhenBuiltBeforeOrAfter) {
    for (const MaskCase& testCase : MaskCases()) {
        // Two worlds keep the two orders apart: the early filter has to follow every Add, while
        // the late one has to collect entities that already exist. With "position, not frozen",
        // combination 5 gets Position first and Frozen second, so the early filter must take that
        // entity in and then drop it again.
        World early;
        Filter& builtEarly = testCase.Build(early);
        const std::vector<int> expectedEarly = AddEveryCombination(early, testCase);
        World late;
        const std::vector<int> expectedLate = AddEveryCombination(late, testCase);
        Filter& builtLate = testCase.Build(late);

        // Sorting leaves the iteration order of a filter out of what is checked.
        EXPECT_THAT(WorldFixture::Sorted(WorldFixture::Entities(builtEarly)), ElementsAreArray(expectedEarly))
            << testCase.Name;
        EXPECT_THAT(WorldFixture::Sorted(WorldFixture::Entities(builtLate)), ElementsAreArray(expectedLate))
            << testCase.Name;
        EXPECT_EQ(builtLate.GetEntitiesCount(), static_cast<int>(expectedLate.size())) << testCase.Name;
        early.Validate();
        late.Validate();
    }
}

TEST_F(FilterMembership, FollowsComponentChanges) {
    Filter& moving = world.Filter<Position>().Inc<Velocity>().Exc<Frozen>().End();
    const int entity = NewEntityWith(1.0f);
    // The entity has Position but still lacks the included Velocity.
    EXPECT_THAT(Entities(moving), IsEmpty());

    velocities.Add(entity);
    EXPECT_THAT(Entities(moving), ElementsAre(entity));

    frozen.Add(entity);
    EXPECT_THAT(Entities(moving), IsEmpty());

    // Removing an excluded type can make an entity match again, so Del has to add to filters as
    // well as remove from them.
    frozen.Del(entity);
    EXPECT_THAT(Entities(moving), ElementsAre(entity));

    world.DelEntity(entity);
    EXPECT_THAT(Entities(moving), IsEmpty());
}

TEST_F(FilterMembership, DoesNotBringBackEntityBeingDeleted) {
    Filter& unfrozen = world.Filter<Position>().Exc<Frozen>().End();
    const int entity = NewEntityWith(1.0f);
    frozen.Add(entity);

    // The entity is outside the filter only because of Frozen. If deletion strips Frozen while
    // Position is still present, the mask matches for a moment, and the dying entity must not be
    // left in the filter because of that.
    world.DelEntity(entity);

    EXPECT_THAT(Entities(unfrozen), IsEmpty());
}

using FilterCache = WorldFixture;

TEST_F(FilterCache, SameMaskGivesSameFilterWhateverTheOrder) {
    Filter& first = world.Filter<Position>().Inc<Velocity>().Exc<Frozen>().End();

    // Velocity is named first here and Position last, yet both chains include Position and
    // Velocity and exclude Frozen. Comparing addresses shows that the existing filter is returned,
    // not an equal second one.
    EXPECT_EQ(&world.Filter<Velocity>().Exc<Frozen>().Inc<Position>().End(), &first);
    EXPECT_EQ(&first.GetWorld(), &world);
}

TEST_F(FilterCache, DifferentMasksGiveDifferentFilters) {
    Filter& included = world.Filter<Position>().Inc<Velocity>().End();
    Filter& excluded = world.Filter<Position>().Exc<Velocity>().End();
    Filter& single = world.Filter<Position>().End();

    EXPECT_NE(&included, &excluded);
    EXPECT_NE(&included, &single);
    EXPECT_NE(&excluded, &single);
    // Both masks name the same two types with the roles swapped, so a lookup that ignored which
    // side a type is on would fail here.
    EXPECT_NE(&world.Filter<Velocity>().Exc<Position>().End(), &excluded);
}

using FilterMaskErrors = WorldFixture;

TEST_F(FilterMaskErrors, RejectsRepeatedOrContradictoryTypes) {
    const struct {
        const char* Name;
        std::function<void()> Build;
        const char* Message;
    } cases[] = {
        {"included twice", [this] { world.Filter<Position>().Inc<Position>().End(); }, "Position twice"},
        {"excluded twice", [this] { world.Filter<Position>().Exc<Frozen>().Exc<Frozen>().End(); },
         "Frozen twice"},
        {"included and excluded", [this] { world.Filter<Position>().Exc<Position>().End(); },
         "both includes and excludes the component type ecs::test::Position"},
    };
    for (const auto& testCase : cases) {
        // The exception is caught by hand because its text matters, not just its type. Build runs
        // the whole chain, so it makes no difference which call in the chain throws.
        try {
            testCase.Build();
            // This failure is not fatal, so the remaining cases still run.
            ADD_FAILURE() << testCase.Name << ": accepted";
        } catch (const std::logic_error& error) {
            EXPECT_THAT(error.what(), HasSubstr(testCase.Message)) << testCase.Name;
        }
    }
}

} // namespace
} // namespace ecs::test
