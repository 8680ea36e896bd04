#pragma once

#include <glm/vec3.hpp>
#include <span>
#include <vector>

#include "utils/OrderedMap.h"

namespace Utils {

// Range and closest-unit queries over a per-frame map of entity -> position. Results live in static
// buffers that every call overwrites, so a steady frame allocates nothing; read a result before the
// next call. Main thread only.
class DistanceUtils {
public:
    using PositionMap = OrderedMap<int, glm::vec3>;
    using SquaredDistanceMap = OrderedMap<int, float>;

    // Fills InDistanceCached() (toList) or InDistanceWithMagnitudeCached() (entity -> squared distance)
    // with the targets within `distance` of `sourcePos`, in the map's order. The boundary is included.
    static void CollectInDistance(const glm::vec3& sourcePos, const PositionMap& targets, float distance,
                                  bool toList);
    // A random entity within `distance`, or -1.
    static int RandomInDistance(const glm::vec3& sourcePos, const PositionMap& targets, float distance);
    // The nearest entity strictly inside `distance`, or -1; on ties the later one in the map's order.
    // The entities of `tryToIgnore` are dropped in order while at least two candidates are left, so the
    // last candidate is never ignored.
    static int ClosestTo(const glm::vec3& sourcePos, const PositionMap& targets,
                         std::span<const int> tryToIgnore, float distance);

    static const std::vector<int>& InDistanceCached() { return _inDistanceCached; }
    static const SquaredDistanceMap& InDistanceWithMagnitudeCached() {
        return _inDistanceWithMagnitudeCached;
    }

private:
    static std::vector<int> _inDistanceCached;
    static SquaredDistanceMap _inDistanceWithMagnitudeCached;
    static int _closestEnt;
};

} // namespace Utils
