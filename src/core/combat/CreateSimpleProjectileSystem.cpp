/*
 * Gives a newly launched projectile its pierce count, worked out from the owner's stats at the
 * moment of launch.
 */
#include "core/combat/CreateSimpleProjectileSystem.h"

namespace ECS::Systems {

void CreateSimpleProjectileSystem::Fill(ECS::Components::SimpleProjectileComponent& projectile,
                                        const Data::WeaponPreset&, int owner, int) {
    projectile.PeirceCount = CreateHelper::ProjectilePierce(_stats, owner);
}

} // namespace ECS::Systems
