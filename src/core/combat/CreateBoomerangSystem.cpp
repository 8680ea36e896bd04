/*
 * Fills in a boomerang's own fields from its owner's stats at launch; a Duration of 2 gives a
 * ReturnTime of 1.
 */
#include "core/combat/CreateBoomerangSystem.h"

namespace ECS::Systems {

void CreateBoomerangSystem::Fill(ECS::Components::BoomerangComponent& projectile, const Data::WeaponPreset&,
                                 int owner, int) {
    projectile.PeirceCount = CreateHelper::ProjectilePierce(_stats, owner);
    projectile.ReturnTime = _stats.Get(owner, Data::StatType::Duration) * RETURN_TIME_SHARE;
}

} // namespace ECS::Systems
