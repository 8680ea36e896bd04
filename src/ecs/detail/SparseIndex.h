#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace ecs::detail {

// Grows an entity-indexed table so that `index` fits, doubling to keep growth amortised.
inline void EnsureIndex(std::vector<int>& table, int index) {
    const std::size_t needed = static_cast<std::size_t>(index) + 1;
    if (needed > table.size()) {
        table.resize(std::max(needed, table.size() * 2), 0);
    }
}

} // namespace ecs::detail
