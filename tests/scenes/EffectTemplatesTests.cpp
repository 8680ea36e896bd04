/*
 * Checks the particle effects built into the unit templates: the pooled death effect and the
 * player's blood burst. The templates are inspected directly, with no scene loaded and nothing
 * played, so the tests compare settings such as looping, lifetime and duration.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

#include "core/combat/DeathParticle.h"
#include "core/world/UnitViews.h"
#include "engine/app/EngineState.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "scenes/EffectTemplates.h"
#include "scenes/UnitTemplates.h"

namespace {

using Scenes::UnitTemplates;

// Takes the longer of the two times as the effect's length: a Duration of 0.2 with a Lifetime of
// 0.8 counts as 0.8.
float Span(const engine::ParticleSettings& settings) {
    return std::max(settings.Lifetime, settings.Duration);
}

class EffectTemplatesTest : public ::testing::Test {
protected:
    UnitTemplates _templates;
};

// The pooled view returns when the effect on its own object stops, so no child may still be playing then.
TEST_F(EffectTemplatesTest, TheDeathEffectIsAPooledViewWhoseOwnEffectOutlastsItsChildren) {
    const engine::GameObject* root = _templates.Find(Scenes::DEATH_PARTICLE_TEMPLATE);
    ASSERT_NE(root, nullptr);
    ASSERT_NE(root->GetComponent<ECS::Components::DeathParticle>(), nullptr);
    const auto& own = root->RequireComponent<engine::ParticleEffect>();
    std::vector<engine::ParticleEffect*> effects;
    // The search includes the root, so more than one result means there is at least one child
    // effect. The root is also compared with itself below, which is why equal spans have to pass.
    root->GetComponentsInChildren(effects, true);
    ASSERT_GT(effects.size(), 1u);
    for (const engine::ParticleEffect* effect : effects) {
        EXPECT_FALSE(effect->Settings().Looping);
        EXPECT_LE(Span(effect->Settings()), Span(own.Settings()));
    }
}

TEST_F(EffectTemplatesTest, ThePlayersBloodEffectBurstsWithAChildEffect) {
    const engine::GameObject* player = _templates.Find(UnitTemplates::PLAYER_UNIT);
    ASSERT_NE(player, nullptr);
    const engine::ParticleEffect* blood =
        player->RequireComponent<ECS::Components::PlayerView>().BloodExplosion;
    ASSERT_NE(blood, nullptr);
    EXPECT_EQ(blood->GetGameObject().Name(), "BloodExplosion");
    std::vector<engine::ParticleEffect*> effects;
    blood->GetGameObject().GetComponentsInChildren(effects, true);
    // The blood object's own effect is one of those found, so a second one must come from a child.
    EXPECT_GT(effects.size(), 1u);
    EXPECT_FALSE(blood->Settings().Looping);
}

} // namespace
