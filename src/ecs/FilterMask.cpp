/*
 * Gathers pool pointers in two lists and turns them into a filter lookup. The lists are borrowed
 * from the world on construction and handed back on destruction, so a mask must not outlive its
 * world. End sorts before it does anything else, because the duplicate check, the overlap check
 * and the world's mask comparison all depend on that order.
 */
#include "ecs/FilterMask.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "ecs/World.h"

namespace ecs {

namespace {

bool ByTypeIndex(const detail::PoolBase* left, const detail::PoolBase* right) {
    return left->GetTypeIndex() < right->GetTypeIndex();
}

[[noreturn]] void ThrowRepeated(const detail::PoolBase& pool) {
    throw std::logic_error("A filter mask lists the component type " + pool.GetTypeName() + " twice");
}

} // namespace

FilterMask::FilterMask(World& world, detail::PoolBase& firstIncluded)
    : _world(&world), _include(world.TakeMaskBuffer()), _exclude(world.TakeMaskBuffer()) {
    _include.push_back(&firstIncluded);
}

FilterMask::~FilterMask() {
    // The filter has its own copies of the lists, so these can be emptied and reused.
    _world->ReturnMaskBuffer(std::move(_include));
    _world->ReturnMaskBuffer(std::move(_exclude));
}

Filter& FilterMask::End() {
    // Masks written as A, B and B, A become the same list here and so reach the same filter.
    std::sort(_include.begin(), _include.end(), ByTypeIndex);
    std::sort(_exclude.begin(), _exclude.end(), ByTypeIndex);
    CheckDistinct();
    return _world->GetFilter(_include, _exclude);
}

void FilterMask::CheckDistinct() const {
    // A type has one pool per world, so after sorting a repeated type shows up as two equal
    // neighbouring pointers.
    const auto repeatedInclude = std::adjacent_find(_include.begin(), _include.end());
    if (repeatedInclude != _include.end()) {
        ThrowRepeated(**repeatedInclude);
    }
    const auto repeatedExclude = std::adjacent_find(_exclude.begin(), _exclude.end());
    if (repeatedExclude != _exclude.end()) {
        ThrowRepeated(**repeatedExclude);
    }
    for (const detail::PoolBase* pool : _exclude) {
        if (std::binary_search(_include.begin(), _include.end(), pool, ByTypeIndex)) {
            throw std::logic_error("A filter mask both includes and excludes the component type " +
                                   pool->GetTypeName());
        }
    }
}

} // namespace ecs
