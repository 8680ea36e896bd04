/*
 * Keeps the hit lists with which piercing projectiles avoid striking the same object twice.
 */
#include "core/combat/ProjectileComponents.h"

#include <algorithm>

namespace ECS::Components {

bool SimpleProjectileComponent::IsHit(int32_t instanceId) const {
    return std::find(_unitsHit.begin(), _unitsHit.end(), instanceId) != _unitsHit.end();
}

void SimpleProjectileComponent::AddHit(int32_t instanceId) {
    // Duplicates are not checked here; ProjectileContacts::PierceThrough asks IsHit first.
    _unitsHit.push_back(instanceId);
}

bool BoomerangComponent::IsHit(int32_t instanceId) const {
    return std::find(_unitsHit.begin(), _unitsHit.end(), instanceId) != _unitsHit.end();
}

void BoomerangComponent::AddHit(int32_t instanceId) {
    _unitsHit.push_back(instanceId);
}

} // namespace ECS::Components
