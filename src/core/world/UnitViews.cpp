/*
 * Redirects the references a unit view holds through a CloneMap when its template is copied.
 * Derived views let UnitView remap first, and a new reference field needs its own line here, or it
 * is left out of the remapping.
 */
#include "core/world/UnitViews.h"

#include "engine/render/ParticleEffect.h"

namespace ECS::Components {

void UnitView::RemapReferences(const engine::CloneMap& map) {
    ShotLaunchParticle = map.Map(ShotLaunchParticle);
}

void PlayerView::RemapReferences(const engine::CloneMap& map) {
    UnitView::RemapReferences(map);
    AttackRadius = map.Map(AttackRadius);
    BloodExplosion = map.Map(BloodExplosion);
    LevelUpRing = map.Map(LevelUpRing);
}

void CompanionView::RemapReferences(const engine::CloneMap& map) {
    UnitView::RemapReferences(map);
    LevelUpParticle = map.Map(LevelUpParticle);
    GradeLook = map.Map(GradeLook);
}

} // namespace ECS::Components
