#pragma once

#include <string>

namespace ecs {
class Filter;
class World;
} // namespace ecs

namespace ecs::detail {

class PoolBase;

// Whole-structure consistency checks of a world, run outside filter iterations.
class WorldValidator {
public:
    explicit WorldValidator(const World& world) : _world(world) {}

    // Throws std::logic_error describing the first inconsistency found.
    void Check() const;

private:
    void CheckEntities() const;
    void CheckPool(const PoolBase& pool) const;
    void CheckComponentCounts() const;
    void CheckFilter(const Filter& filter) const;
    [[noreturn]] static void Fail(const std::string& problem);

    const World& _world;
};

} // namespace ecs::detail
