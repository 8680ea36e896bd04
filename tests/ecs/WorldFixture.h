/*
 * Gives the ECS tests a common world, its pools and small helpers for reading filters. A derived
 * test creates entities through NewEntityWith or the pools, and TearDown validates the world
 * afterwards.
 */
#pragma once

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

#include "TestComponents.h"
#include "ecs/World.h"

namespace ecs::test {

// A world with the test pools; every test ends with the world's consistency check.
class WorldFixture : public ::testing::Test {
public:
    static std::vector<int> Entities(Filter& filter) {
        std::vector<int> entities;
        for (const int entity : filter) {
            entities.push_back(entity);
        }
        return entities;
    }

    // Takes a copy, so the caller's list keeps its order.
    static std::vector<int> Sorted(std::vector<int> entities) {
        std::sort(entities.begin(), entities.end());
        return entities;
    }

protected:
    void TearDown() override {
        // Some tests destroy the world themselves, and a destroyed world is not validated.
        if (world.IsAlive()) {
            world.Validate();
        }
    }

    int NewEntityWith(float x) {
        const int entity = world.NewEntity();
        positions.Add(entity).X = x;
        return entity;
    }

    World world;
    // The pool references are initialised from the world, so they must stay declared after it.
    Pool<Position>& positions = world.GetPool<Position>();
    Pool<Velocity>& velocities = world.GetPool<Velocity>();
    Pool<Frozen>& frozen = world.GetPool<Frozen>();
};

} // namespace ecs::test
