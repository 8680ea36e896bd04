/*
 * Checks that the player's attack radius marker is scaled to the current attack distance. The
 * player component points to the marker's transform, and the system writes the effective stat into
 * its scale when a frame is stepped.
 */
#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "core/stats/ShowPlayerAttackRadiusSystem.h"
#include "core/stats/StatsLevelFixture.h"
#include "core/world/UnitComponents.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectContainer.h"

namespace {

using Data::ModifyType;
using Data::StatType;
using ECS::Components::PlayerComponent;

class ShowPlayerAttackRadiusSystemTest : public Tests::Stats::StatsLevelFixture {
protected:
    void SetUp() override {
        StatsLevelFixture::SetUp();
        _systems.Add(_showRadius);
        InitSystems();
    }

    engine::Prefab _marker{"AttackRadius"};
    ECS::Systems::ShowPlayerAttackRadiusSystem _showRadius{_stats};
};

TEST_F(ShowPlayerAttackRadiusSystemTest, MarkerScaleIsTheEffectiveAttackDistance) {
    const int player = _world.NewEntity();
    // The component only points into the prefab held by the fixture, so the marker has to exist
    // for as long as frames are stepped.
    _world.GetPool<PlayerComponent>().Add(player).AttackRadius = &_marker.Root().GetTransform();
    _stats.SetBaseStat(player, StatType::AttackDistance, 5.0f);
    // Base 5 plus 2 gives 7 on all three axes; scaling by the base alone would show 5.
    _stats.ModifyStat(player, StatType::AttackDistance, {ModifyType::Plus, 2.0f});

    StepFrame(0.1f);

    EXPECT_EQ(_marker.Root().GetTransform().GetLocalScale(), glm::vec3(7.0f, 7.0f, 7.0f));
}

TEST_F(ShowPlayerAttackRadiusSystemTest, PlayerWithoutAMarkerIsSkipped) {
    const int player = _world.NewEntity();
    _world.GetPool<PlayerComponent>().Add(player);
    // The stat is present, so the marker is the only thing this player lacks.
    _stats.SetBaseStat(player, StatType::AttackDistance, 5.0f);
    EXPECT_NO_THROW(StepFrame(0.1f));
}

} // namespace
