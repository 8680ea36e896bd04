/*
 * Asks for a squad aura on the player entity by hand and follows it through the running level. One
 * frame creates the aura, after which its template, radius and damage bonus are checked against
 * the level's presets and stats. Then the joystick moves the player, and the aura has to end up
 * beside it.
 */
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "core/auras/AuraComponents.h"
#include "core/auras/CreateAuraComponent.h"
#include "core/stats/StatsService.h"
#include "core/world/UnitComponents.h"
#include "data/AuraPresetData.h"
#include "ecs/EcsFilterExtensions.h"
#include "ecs/World.h"
#include "engine/scene/Transform.h"
#include "scenes/AuraTemplates.h"
#include "scenes/GameContent.h"
#include "support/LevelFixture.h"

namespace {

using namespace ECS::Components;
using Tests::Support::LevelFixture;

// The shipped level: a squad aura asked for on the player, as an aura companion's attack asks for it.
TEST(AuraLevel, ASquadAuraFromTheShippedPresetsFollowsThePlayerAndRaisesItsDamage) {
    LevelFixture level;
    level.StepFrames(1);
    ecs::World& world = level.World();
    const int player = level.PlayerEntity();
    // Read before the request, so that the later check compares against damage without the aura: a
    // value of 1.5 must give 1.5 times this.
    const float damage = level.Stats().Get(player, Data::StatType::Damage);
    const glm::vec3 start = world.GetPool<UnitComponent>().Get(player).Transform->GetPosition();
    CreateAuraItem item;
    item.Id = Data::COMPANION_DAMAGE_INCREASE_AURA_ID;
    item.AffectType = Data::AuraAffectType::Player;
    item.AuraType = Data::AuraType::DamageIncreaseAura;
    item.Position = start;
    item.IsFollowing = true;
    item.Value = 1.5f;
    ecs::EcsFilterExtensions::GetOrAdd(world.GetPool<CreateAuraComponent>(), player).AddAura(item);

    level.StepFrames(1);

    ecs::Filter& auras = world.Filter<AuraComponent>().End();
    ASSERT_EQ(auras.GetEntitiesCount(), 1);
    const AuraComponent& aura = ecs::EcsFilterExtensions::First(auras, world.GetPool<AuraComponent>());
    const Data::AuraPreset& preset = *level.Content().AuraPresets.GetPreset(item.Id);
    EXPECT_EQ(preset.Template, level.Content().Templates.Find(Scenes::SQUAD_DAMAGE_AURA));
    EXPECT_FLOAT_EQ(aura.Radius, preset.BaseRadius * level.Stats().Get(player, Data::StatType::AoE));
    EXPECT_FLOAT_EQ(level.Stats().Get(player, Data::StatType::Damage), damage * 1.5f);

    level.SetJoystick({1.0f, 0.0f});
    level.StepFrames(60);
    // The player stops and gets 30 more frames, so that an aura trailing behind it can close up
    // before the distances are compared.
    level.SetJoystick({0.0f, 0.0f});
    level.StepFrames(30);

    const glm::vec3 playerNow = world.GetPool<UnitComponent>().Get(player).Transform->GetPosition();
    // Without this distance the checks below would also pass for an aura that had never left the
    // start.
    ASSERT_GT(glm::distance(playerNow, start), 2.0f);
    const glm::vec3 auraNow = aura.Transform->GetPosition();
    EXPECT_NEAR(auraNow.x, playerNow.x, 0.2f);
    EXPECT_NEAR(auraNow.z, playerNow.z, 0.2f);
    EXPECT_FLOAT_EQ(auraNow.y, 0.01f);
}

} // namespace
