/*
 * Answers range queries by scanning all targets and comparing squared distances, which needs no
 * square root. CollectInDistance fills one of two shared buffers, the plain list for a random pick
 * or the map with distances for the closest search, and the other two queries start by calling it.
 * The buffer that is not asked for keeps its earlier contents.
 */
#include "utils/DistanceUtils.h"

#include <glm/geometric.hpp>
#include <limits>

#include "utils/CollectionsExtensions.h"

namespace Utils {

namespace {

constexpr int NO_ENTITY = -1;
// Ignoring stops here, so the last candidate is never dropped.
constexpr int MIN_CANDIDATES_TO_IGNORE = 2;

float SquaredDistance(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 delta = a - b;
    return glm::dot(delta, delta);
}

} // namespace

std::vector<int> DistanceUtils::_inDistanceCached;
DistanceUtils::SquaredDistanceMap DistanceUtils::_inDistanceWithMagnitudeCached;
int DistanceUtils::_closestEnt = NO_ENTITY;

void DistanceUtils::CollectInDistance(const glm::vec3& sourcePos, const PositionMap& targets, float distance,
                                      bool toList) {
    if (toList) {
        _inDistanceCached.clear();
    } else {
        _inDistanceWithMagnitudeCached.Clear();
    }
    const float squaredDistance = distance * distance;
    for (const auto& [entity, position] : targets) {
        const float q = SquaredDistance(sourcePos, position);
        if (q > squaredDistance) {
            continue;
        }
        if (toList) {
            _inDistanceCached.push_back(entity);
        } else {
            _inDistanceWithMagnitudeCached.Set(entity, q);
        }
    }
}

int DistanceUtils::RandomInDistance(const glm::vec3& sourcePos, const PositionMap& targets, float distance) {
    CollectInDistance(sourcePos, targets, distance, true);
    if (_inDistanceCached.empty()) {
        return NO_ENTITY;
    }
    return CollectionsExtensions::Random(_inDistanceCached);
}

int DistanceUtils::ClosestTo(const glm::vec3& sourcePos, const PositionMap& targets,
                             std::span<const int> tryToIgnore, float distance) {
    CollectInDistance(sourcePos, targets, distance, false);
    for (const int ignored : tryToIgnore) {
        // Checked before each removal: with candidates 4 and 7 and both to be ignored, 4 is
        // dropped, one candidate is left, and 7 stays eligible.
        if (_inDistanceWithMagnitudeCached.Count() < MIN_CANDIDATES_TO_IGNORE) {
            break;
        }
        _inDistanceWithMagnitudeCached.Remove(ignored);
    }
    _closestEnt = NO_ENTITY;
    float best = std::numeric_limits<float>::max();
    for (const auto& [entity, q] : _inDistanceWithMagnitudeCached) {
        // Less-or-equal lets a later entity replace an equally near earlier one.
        if (q <= best) {
            _closestEnt = entity;
            best = q;
        }
    }
    // Collection includes the boundary but this test does not: at distance 5 an entity exactly 5
    // away is collected with 25, and 25 < 25 fails, so the result is -1. With no candidates,
    // _closestEnt is still NO_ENTITY.
    return best < distance * distance ? _closestEnt : NO_ENTITY;
}

} // namespace Utils
