/*
 * Stores each hit with its own random factor, so a value of 100 is recorded as something between
 * 95 and 105.
 */
#include "core/combat/ApplyDamageComponent.h"

#include "engine/core/Random.h"

namespace ECS::Components {
namespace {

constexpr float SPREAD_MIN = 0.95f;
constexpr float SPREAD_MAX = 1.05f;

} // namespace

void ApplyDamageComponent::AddDamage(float value, ecs::PackedEntity damageDealer, bool critical) {
    Damages.push_back({damageDealer, value * engine::Random::Range(SPREAD_MIN, SPREAD_MAX), critical});
}

} // namespace ECS::Components
