#pragma once

#include <stdexcept>

#include "ecs/Filter.h"
#include "ecs/Pool.h"

namespace ecs {

struct EcsFilterExtensions {
    // The record of the filter's first entity in iteration order, for filters that hold one entity (the
    // player, the camera). The filter is unlocked again before the reference is returned.
    // Throws std::out_of_range("Empty filter") when the filter is empty.
    template <class T> static T& First(Filter& filter, Pool<T>& pool) {
        for (const int entity : filter) {
            return pool.Get(entity);
        }
        throw std::out_of_range("Empty filter");
    }

    // For several writers that contribute to one record of an entity in a frame.
    template <class T> static T& GetOrAdd(Pool<T>& pool, int entity) {
        return pool.Has(entity) ? pool.Get(entity) : pool.Add(entity);
    }
};

} // namespace ecs
