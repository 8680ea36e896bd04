/*
 * Runs a long random sequence of entity and component changes and compares the world with a simple
 * map after each step. RandomChange applies each change to the world and the model together, and
 * every tenth step makes its changes while a filter is being iterated. Expected works out from the
 * model what each filter should hold. References to deleted entities are gathered on the way and
 * must all fail to unpack at the end.
 */
#include <algorithm>
#include <array>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <vector>

#include "WorldFixture.h"
#include "ecs/PackedEntity.h"

namespace ecs::test {
namespace {

using ::testing::ElementsAreArray;

constexpr int TYPES = 3;
constexpr int STEPS = 2000;

// Random structural changes, also in the middle of iterations, checked against a plain model of which
// entity has which components.
class WorldStress : public WorldFixture {
protected:
    struct MaskModel {
        std::array<bool, TYPES> Included{};
        std::array<bool, TYPES> Excluded{};
    };

    // Type numbers are 0 for Position, 1 for Velocity and anything else for Frozen. The model's
    // arrays and the masks use the same order, so the three have to change together.
    bool Has(int type, int entity) {
        switch (type) {
        case 0:
            return positions.Has(entity);
        case 1:
            return velocities.Has(entity);
        default:
            return frozen.Has(entity);
        }
    }

    // The entity must be alive and must not have the type yet, because the pools throw otherwise.
    void Add(int type, int entity) {
        switch (type) {
        case 0:
            positions.Add(entity);
            break;
        case 1:
            velocities.Add(entity);
            break;
        default:
            frozen.Add(entity);
            break;
        }
        model[entity][type] = true;
    }

    void Del(int type, int entity) {
        switch (type) {
        case 0:
            positions.Del(entity);
            break;
        case 1:
            velocities.Del(entity);
            break;
        default:
            frozen.Del(entity);
            break;
        }
        model[entity][type] = false;
        // Mirrors the world's rule that an entity dies with its last component. Without this the
        // model would keep an entity the world has already deleted.
        if (std::none_of(model[entity].begin(), model[entity].end(), [](bool has) { return has; })) {
            Forget(entity);
        }
    }

    // Called after the world has deleted the entity, so the reference is packed from a dead id. It
    // must stay invalid even when a later entity gets the same id.
    void Forget(int entity) {
        stale.push_back(world.PackEntity(entity));
        model.erase(entity);
    }

    // The model must not be empty, since the distribution would then get the range 0 to -1. The
    // map is ordered by id, so the same number always picks the same entity from the same model.
    int RandomAlive() {
        auto it = model.begin();
        std::advance(it, std::uniform_int_distribution<int>(0, static_cast<int>(model.size()) - 1)(random));
        return it->first;
    }

    void RandomChange() {
        // Of ten rolls, 0 to 2 create an entity, 9 deletes one, and 3 to 8 toggle a random
        // component on an existing one.
        const int roll = std::uniform_int_distribution<int>(0, 9)(random);
        // The empty check also protects RandomAlive below.
        if (model.empty() || roll < 3) {
            const int entity = world.NewEntity();
            model[entity] = {};
            // Each new entity gets a component at once, so the model never retains an entity
            // without any.
            Add(std::uniform_int_distribution<int>(0, TYPES - 1)(random), entity);
            return;
        }
        const int entity = RandomAlive();
        const int type = std::uniform_int_distribution<int>(0, TYPES - 1)(random);
        if (roll == 9) {
            world.DelEntity(entity);
            Forget(entity);
        } else if (Has(type, entity)) {
            Del(type, entity);
        } else {
            Add(type, entity);
        }
    }

    // The map is walked in ascending id order, so the result is already sorted and can be compared
    // with Sorted filter contents.
    std::vector<int> Expected(const MaskModel& mask) const {
        std::vector<int> entities;
        for (const auto& [entity, has] : model) {
            bool matches = true;
            for (int type = 0; type < TYPES; ++type) {
                // Each type can only rule an entity out. With Position included and Frozen
                // excluded, {true, true, false} passes because Velocity is in neither list, while
                // {true, false, true} fails on the third type.
                matches =
                    matches && (!mask.Included[type] || has[type]) && (!mask.Excluded[type] || !has[type]);
            }
            if (matches) {
                entities.push_back(entity);
            }
        }
        return entities;
    }

    // The loop must visit exactly what the filter held at its start, in the same order, even if
    // its body deletes those entities, changes their components or creates new matches.
    void IterateWithChanges(Filter& filter) {
        const std::vector<int> before = Entities(filter);
        std::vector<int> visited;
        for (const int entity : filter) {
            visited.push_back(entity);
            if (std::uniform_int_distribution<int>(0, 2)(random) == 0) {
                RandomChange();
            }
        }
        ASSERT_THAT(visited, ElementsAreArray(before));
    }

    // A fixed seed repeats the same sequence on every run with the same standard library, so a
    // failing step can be reproduced.
    std::mt19937 random{20240611u};
    std::map<int, std::array<bool, TYPES>> model;
    std::vector<PackedEntity> stale;
};

TEST_F(WorldStress, FiltersPoolsAndGenerationsAgreeWithModel) {
    const std::vector<std::pair<std::reference_wrapper<Filter>, MaskModel>> filters = {
        {world.Filter<Position>().End(), {{true, false, false}, {}}},
        {world.Filter<Position>().Inc<Velocity>().End(), {{true, true, false}, {}}},
        {world.Filter<Position>().Exc<Frozen>().End(), {{true, false, false}, {false, false, true}}},
        {world.Filter<Velocity>().Exc<Position>().Exc<Frozen>().End(),
         {{false, true, false}, {true, false, true}}},
    };

    for (int step = 0; step < STEPS; ++step) {
        if (step % 10 == 0) {
            // Evaluated from left to right, so the filters take turns: step 50 gives 5 % 4 = 1,
            // the second filter.
            IterateWithChanges(filters[step / 10 % filters.size()].first);
        } else {
            RandomChange();
        }
        // This runs after the iteration has ended, so changes made during the loop must have
        // reached all filters by now, not just the iterated one.
        for (const auto& [filter, mask] : filters) {
            ASSERT_THAT(Sorted(Entities(filter)), ElementsAreArray(Expected(mask))) << "step " << step;
        }
        world.Validate();
    }

    EXPECT_EQ(world.GetEntitiesCount(), static_cast<int>(model.size()));
    for (const PackedEntity& packed : stale) {
        int entity = -1;
        EXPECT_FALSE(packed.Unpack(world, entity));
    }
    world.Validate();
}

} // namespace
} // namespace ecs::test
