/*
 * Hands out process-wide type numbers from 0 upward, one per call.
 */
#include "ecs/detail/TypeIndex.h"

#include <atomic>

namespace ecs::detail {

int NextTypeIndex() {
    static std::atomic<int> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

} // namespace ecs::detail
