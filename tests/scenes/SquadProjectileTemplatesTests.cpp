/*
 * Loads the shipped content and checks that the sniper's weapon preset uses a tracer template of
 * its own. That template is then held to the projectile rules: flight height, something to see, no
 * collider and a trail that starts when enabled.
 */
#include <gtest/gtest.h>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Visual.h"
#include "engine/scene/GameObject.h"
#include "scenes/GameContent.h"
#include "scenes/ProjectileTemplates.h"
#include "scenes/SquadProjectileTemplates.h"
#include "support/LevelFixture.h"

namespace {

TEST(SquadProjectileTemplates, TheSniperFiresATracerOfItsOwnThatFliesLikeEveryProjectile) {
    const Scenes::GameContent content(Tests::Support::LevelFixture::AssetsDir());
    // Presets and templates come from the same content object, so the pointers can be compared
    // directly below.
    const engine::GameObject* tracer =
        content.Templates.Find(Scenes::SquadProjectileTemplates::SNIPER_TRACER);
    ASSERT_NE(tracer, nullptr);

    EXPECT_EQ(content.WeaponPresets.GetPreset("SniperShot")->ProjectileTemplate, tracer);
    // Rules out a tracer that is merely the player's bullet under another name.
    EXPECT_NE(content.WeaponPresets.GetPreset("PlayerGun")->ProjectileTemplate, tracer);
    EXPECT_FLOAT_EQ(tracer->GetTransform().GetPosition().y, Scenes::ProjectileTemplates::FLIGHT_HEIGHT);
    std::vector<engine::Visual*> visuals;
    // Asks for inactive parts too, since this is an original and not a placed copy.
    tracer->GetComponentsInChildren(visuals, true);
    EXPECT_FALSE(visuals.empty());
    EXPECT_EQ(tracer->GetComponentInChildren<engine::Collider>(true), nullptr) << "it would push units";
    const auto* trail = tracer->GetComponentInChildren<engine::ParticleEffect>(true);
    ASSERT_NE(trail, nullptr);
    EXPECT_TRUE(trail->Settings().PlayOnEnable) << "so a pooled copy trails again when taken";
}

} // namespace
