#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace container {
class Scope;
}

namespace ecs {
class World;
}

namespace Tests::Support {

// FNV-1a over the bytes of the values added.
class StateHash {
public:
    static constexpr uint64_t FNV_OFFSET_BASIS = 14695981039346656037ull;
    static constexpr uint64_t FNV_PRIME = 1099511628211ull;

    template <class T> void Add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (const unsigned char byte : bytes) {
            _hash = (_hash ^ byte) * FNV_PRIME;
        }
    }

    // Rounded to a thousandth, so harmless differences in the last bits of a float do not count; the
    // + 0.0 folds -0 into 0.
    void AddQuantised(float value) { Add(std::round(static_cast<double>(value) * 1000.0) + 0.0); }

    uint64_t Value() const { return _hash; }

private:
    uint64_t _hash = FNV_OFFSET_BASIS;
};

// The units' entities in ascending order.
std::vector<int> UnitEntitiesInOrder(ecs::World& world);

// The running level's state: waves, the fight's tally, the player's level and squad, and every unit's
// position, health and stats.
uint64_t HashLevelScope(const container::Scope& levelScope);

} // namespace Tests::Support
