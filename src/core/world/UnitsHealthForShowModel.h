#pragma once

#include <unordered_map>

namespace Models {

// Health values copied out of the simulation once per frame for the interface to show.
class UnitsHealthForShowModel {
public:
    struct HealthData {
        float Health = 0.0f;
        float MaxHealth = 0.0f;
        bool IsEnemy = false;
    };

    // Keyed by the unit object's instance id, which is never reused.
    std::unordered_map<int, HealthData> Healths;
    // Keeps the last values once the player is gone.
    HealthData PlayerHealthData;
};

} // namespace Models
