/*
 * Checks what happens when entities or components change while a filter is being iterated. The
 * iterated filter must keep showing the set it had at the start, and pending changes must land
 * when the outermost loop ends, whether normally, by break or by exception. A table of changes
 * runs against a fresh world per case, and the fixture tests cover nesting, other filters and
 * early exits. Results are compared with a direct scan of the world that does not use filters.
 */
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

#include "WorldFixture.h"

namespace ecs::test {
namespace {

using ::testing::ElementsAreArray;

constexpr int ENTITIES = 8;
// Inclusive upper bound of the scan. Tests must keep their identifiers at or below it, or the scan
// would miss entities that the filter holds.
constexpr int HIGHEST_ENTITY = 64;

// The entities that should be in a Position filter, found the slow way.
std::vector<int> EntitiesWithPosition(World& world) {
    std::vector<int> entities;
    Pool<Position>& positions = world.GetPool<Position>();
    for (int entity = 0; entity <= HIGHEST_ENTITY; ++entity) {
        // Aliveness is tested first, so the pool is asked only about living entities.
        if (world.IsEntityAliveInternal(entity) && positions.Has(entity)) {
            entities.push_back(entity);
        }
    }
    return entities;
}

// One kind of change made during iteration, with the filter size expected once the loop is over.
struct ChangeCase {
    const char* Name;
    // Called at every step of the iteration with the step's index and the set as it was at the start.
    std::function<void(World&, int step, const std::vector<int>& before)> Change;
    int CountAfter;
};

const std::vector<ChangeCase>& ChangeCases() {
    static const std::vector<ChangeCase> cases = {
        {"delete entities not visited yet",
         [](World& world, int step, const std::vector<int>& before) {
             if (step == 0) {
                 // Five of the eight entities go at the first step, yet the loop must still visit
                 // them; three remain afterwards.
                 for (int i = 3; i < ENTITIES; ++i) {
                     world.DelEntity(before[i]);
                 }
             }
         },
         3},
        {"remove the component from the visited entity",
         [](World& world, int step, const std::vector<int>& before) {
             // Velocity keeps the entity alive, so this case tests losing the component apart from
             // losing the entity.
             world.GetPool<Position>().Del(before[step]);
         },
         0},
        {"delete the visited entity",
         [](World& world, int step, const std::vector<int>& before) { world.DelEntity(before[step]); }, 0},
        {"add the component to new entities",
         [](World& world, int step, const std::vector<int>&) {
             // Steps 0 to 3 add one entity each, giving 8 + 4 = 12. The limit also keeps the
             // additions finite should new entities be visited by mistake.
             if (step < 4) {
                 world.GetPool<Position>().Add(world.NewEntity());
             }
         },
         ENTITIES + 4},
        {"remove and re-add on an entity not visited yet",
         [](World& world, int step, const std::vector<int>& before) {
             if (step == 0) {
                 // Two opposite changes are pending for one entity. They must cancel out, leaving
                 // it in the filter once and still visited once.
                 world.GetPool<Position>().Del(before[5]);
                 world.GetPool<Position>().Add(before[5]);
             }
         },
         ENTITIES},
        {"remove and re-add on an entity already visited",
         [](World& world, int step, const std::vector<int>& before) {
             // By step 4, before[1] has been visited. Re-adding it at once could put it back ahead
             // of the loop and cause a second visit.
             if (step == 4) {
                 world.GetPool<Position>().Del(before[1]);
                 world.GetPool<Position>().Add(before[1]);
             }
         },
         ENTITIES},
        {"delete an entity not visited yet and reuse its identifier",
         [](World& world, int step, const std::vector<int>& before) {
             if (step == 0) {
                 // Deleting first frees the identifier for NewEntity to take, so a removal and an
                 // addition for the same number are pending together.
                 world.DelEntity(before[6]);
                 world.GetPool<Position>().Add(world.NewEntity());
             }
         },
         ENTITIES},
    };
    return cases;
}

// Entities with Position and Velocity, so removing Position alone keeps them alive.
class FilterIteration : public WorldFixture {
protected:
    // The filter member is initialized during construction, before this runs, so it has to pick up
    // these entities as they are added.
    void SetUp() override {
        for (int i = 0; i < ENTITIES; ++i) {
            velocities.Add(NewEntityWith(static_cast<float>(i)));
        }
    }

    Filter& placed = world.Filter<Position>().End();
};

TEST(FilterIterationChanges, VisitEveryEntityPresentAtStartOnceAndLandWhenIterationEnds) {
    for (const ChangeCase& testCase : ChangeCases()) {
        // A new world per case keeps changes from one case out of the next.
        World world;
        Pool<Position>& positions = world.GetPool<Position>();
        Pool<Velocity>& velocities = world.GetPool<Velocity>();
        Filter& filter = world.Filter<Position>().End();
        for (int i = 0; i < ENTITIES; ++i) {
            const int entity = world.NewEntity();
            positions.Add(entity);
            velocities.Add(entity);
        }
        const std::vector<int> before = WorldFixture::Entities(filter);

        std::vector<int> visited;
        for (const int entity : filter) {
            // The visited count doubles as the step index because the entity is recorded only
            // after the change: the first call gets 0.
            testCase.Change(world, static_cast<int>(visited.size()), before);
            visited.push_back(entity);
            // The reported size must stay at 8 inside the loop, whatever has been changed so far.
            EXPECT_EQ(filter.GetEntitiesCount(), ENTITIES) << testCase.Name;
        }

        // Compares order as well as content, so a skipped, repeated or moved entity fails.
        EXPECT_THAT(visited, ElementsAreArray(before)) << testCase.Name;
        EXPECT_EQ(filter.GetEntitiesCount(), testCase.CountAfter) << testCase.Name;
        // Sorted because landing changes may reorder the filter, while the scan yields ascending
        // identifiers.
        EXPECT_THAT(WorldFixture::Sorted(WorldFixture::Entities(filter)),
                    ElementsAreArray(EntitiesWithPosition(world)))
            << testCase.Name;
        world.Validate();
    }
}

TEST_F(FilterIteration, NestedIterationOfSameFilterDefersChangesUntilOutermostEnds) {
    const std::vector<int> before = Entities(placed);
    std::vector<int> outer;
    std::vector<int> inner;
    std::vector<int> added;

    for (const int entity : placed) {
        // The inner loop runs only during the first outer step, and its changes are made only at
        // its own first step.
        if (outer.empty()) {
            for (const int nested : placed) {
                if (inner.empty()) {
                    world.DelEntity(before[3]);
                    added.push_back(NewEntityWith(10.0f));
                    added.push_back(NewEntityWith(11.0f));
                }
                inner.push_back(nested);
            }
            // The inner loop is over here but the outer one still holds the filter, so the old set
            // must still show.
            EXPECT_THAT(Entities(placed), ElementsAreArray(before))
                << "changes landed before the outer loop ended";
        }
        outer.push_back(entity);
    }

    EXPECT_THAT(inner, ElementsAreArray(before));
    EXPECT_THAT(outer, ElementsAreArray(before));
    // One entity deleted and two added: 8 - 1 + 2 = 9.
    EXPECT_EQ(placed.GetEntitiesCount(), ENTITIES + 1);
    EXPECT_THAT(Sorted(Entities(placed)), ElementsAreArray(EntitiesWithPosition(world)));
}

TEST_F(FilterIteration, OtherFilterChangesAtOnce) {
    Filter& moving = world.Filter<Velocity>().End();
    const std::vector<int> before = Entities(placed);
    // Starts without before[0], which is about to lose its Velocity; the newcomer is appended
    // later, so eight entities are expected again.
    std::vector<int> expected(before.begin() + 1, before.end());
    std::vector<int> seenByOther;

    for (const int entity : placed) {
        if (entity == before[0]) {
            const int newcomer = world.NewEntity();
            velocities.Add(newcomer);
            velocities.Del(before[0]);
            expected.push_back(newcomer);
            // Taken while the loop over placed is still running. After the loop it could not tell
            // an immediate change from a deferred one.
            seenByOther = Entities(moving);
        }
    }

    EXPECT_THAT(Sorted(seenByOther), ElementsAreArray(Sorted(expected)));
}

TEST_F(FilterIteration, BreakLandsChangesAndUnlocks) {
    const std::vector<int> before = Entities(placed);

    for ([[maybe_unused]] const int entity : placed) {
        // One deletion and one addition cancel out, so the count after the loop is 8 again.
        world.DelEntity(before[5]);
        NewEntityWith(10.0f);
        // Skips the normal end of the loop, so unlocking must come from the destruction of the
        // loop's iterators.
        break;
    }
    EXPECT_EQ(placed.GetEntitiesCount(), ENTITIES);
    EXPECT_THAT(Sorted(Entities(placed)), ElementsAreArray(EntitiesWithPosition(world)));

    // Counted at once only if the filter is unlocked, bringing it to 9.
    NewEntityWith(11.0f);
    EXPECT_EQ(placed.GetEntitiesCount(), ENTITIES + 1);
}

TEST_F(FilterIteration, ExceptionLandsChangesAndUnlocks) {
    const std::vector<int> before = Entities(placed);

    EXPECT_THROW(
        {
            for ([[maybe_unused]] const int entity : placed) {
                // The change is pending when the exception leaves the loop, and unwinding must
                // still apply it: 8 - 1 = 7.
                world.DelEntity(before[2]);
                throw std::runtime_error("system failed");
            }
        },
        std::runtime_error);
    EXPECT_EQ(placed.GetEntitiesCount(), ENTITIES - 1);

    // An addition after the exception must show immediately, returning the count to 8.
    NewEntityWith(11.0f);
    EXPECT_EQ(placed.GetEntitiesCount(), ENTITIES);
}

} // namespace
} // namespace ecs::test
