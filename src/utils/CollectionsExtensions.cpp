/*
 * Adapts list sizes to the engine's int-based generator, keeping its header out of the templates.
 */
#include "utils/CollectionsExtensions.h"

#include <stdexcept>

#include "engine/core/Random.h"

namespace Utils {

std::size_t CollectionsExtensions::RandomBelow(std::size_t count) {
    return static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(count)));
}

} // namespace Utils
