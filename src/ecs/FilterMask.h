#pragma once

#include <vector>

namespace ecs {

class Filter;
class World;

namespace detail {
class PoolBase;
} // namespace detail

// Collects the component types of a filter: world.Filter<A>().Inc<B>().Exc<C>().End(). The order of
// Inc and Exc calls does not matter; End returns the world's one filter for that mask. The templates are
// defined in World.h, which every user of a mask includes.
class FilterMask {
public:
    FilterMask(World& world, detail::PoolBase& firstIncluded);
    ~FilterMask();
    FilterMask(const FilterMask&) = delete;
    FilterMask& operator=(const FilterMask&) = delete;

    template <class T> FilterMask& Inc();
    template <class T> FilterMask& Exc();
    // Throws std::logic_error if a type is listed twice or both included and excluded.
    Filter& End();

private:
    void CheckDistinct() const;

    World* _world;
    std::vector<detail::PoolBase*> _include;
    std::vector<detail::PoolBase*> _exclude;
};

} // namespace ecs
