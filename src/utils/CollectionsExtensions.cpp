/*
 * Draws the index behind the random list picks, rejecting an empty list before the generator is
 * asked for a range.
 */
#include "utils/CollectionsExtensions.h"

#include <stdexcept>

#include "engine/core/Random.h"

namespace Utils {

std::size_t CollectionsExtensions::RandomIndex(std::size_t count) {
    if (count == 0) {
        throw std::out_of_range("list must not be empty");
    }
    return static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(count)));
}

} // namespace Utils
