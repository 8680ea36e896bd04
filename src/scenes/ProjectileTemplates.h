#pragma once

#include <string_view>

namespace Scenes {

class UnitTemplates;

// The projectiles weapon presets name in ProjectileTemplate, and the rocket's explosion. Each is bright
// and larger than it would be in life, so it reads at phone size against the ground.
struct ProjectileTemplates {
    // A glowing tracer with a short spark trail: SimpleProjectile guns.
    static constexpr std::string_view BULLET = "BulletProjectile";
    // A steel blade with a faint trail: SimpleProjectile throwers.
    static constexpr std::string_view KNIFE = "KnifeProjectile";
    // A rocket leaving smoke, carrying ROCKET_EXPLOSION: ExplosionProjectile weapons.
    static constexpr std::string_view ROCKET = "RocketProjectile";
    // A spinning two-armed blade: Boomerang weapons.
    static constexpr std::string_view BOOMERANG = "BoomerangProjectile";
    // An expanding ring with sparks, one unit in radius at scale 1: the rocket scales it by its Size.
    static constexpr std::string_view ROCKET_EXPLOSION = "RocketExplosion";

    // The height every projectile flies at: the middle of the smallest unit.
    static constexpr float FLIGHT_HEIGHT = 0.8f;
};

void BuildProjectileTemplates(UnitTemplates& templates);

} // namespace Scenes
