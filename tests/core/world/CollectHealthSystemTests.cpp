/*
 * Checks how unit health is gathered each frame into the model that health bars read. The fixture
 * runs the collecting system in a level with one damaged player, and the tests add enemies, step a
 * frame and look at the model. Elite enemies go into a list that is built anew each frame, while
 * the player has an entry of its own that outlasts the unit.
 */
#include <gtest/gtest.h>

#include "core/movement/MovementLevelFixture.h"
#include "core/world/CollectHealthSystem.h"
#include "core/world/UnitsHealthForShowModel.h"

namespace {

using ECS::Components::HealthComponent;
using Models::UnitsHealthForShowModel;

class CollectHealthSystemTest : public Tests::Movement::MovementLevelFixture {
protected:
    // The system has to be added before InitSystems runs, and the base fixture must be set up
    // before either. The player's health of 75 differs from its maximum of 120, so swapped values
    // would show.
    void SetUp() override {
        MovementLevelFixture::SetUp();
        _systems.Add(_collect);
        InitSystems();
        _player = CreatePlayer({0.0f, 0.0f, 0.0f});
        _world.GetPool<HealthComponent>().Add(_player).Health = 75.0f;
        _stats.SetBaseStat(_player, Data::StatType::MaxHealth, 120.0f);
    }

    // An enemy made by the game's recipe, elite (with a bar) or not, at full health.
    int Enemy(bool elite, float x) {
        return ECS::Systems::CreateHelper::CreateEnemy(_world, *_enemyPresets.GetPreset(ENEMY_ID),
                                                       _weaponPresets, _stats, _runtimeModel, {x, 0.0f, 5.0f},
                                                       elite, 2.0f)
            .first;
    }

    float& Health(int unit) { return _world.GetPool<HealthComponent>().Get(unit).Health; }
    // The model is keyed by the game object's instance id, not by the entity number.
    int InstanceIdOf(int unit) { return TransformOf(unit).GetGameObject().GetInstanceID(); }

    // Null when the unit is not listed. The pointer leads into the model's map, so look it up
    // again after each StepFrame.
    const UnitsHealthForShowModel::HealthData* Listed(int unit) {
        const auto found = _model.Healths.find(InstanceIdOf(unit));
        return found == _model.Healths.end() ? nullptr : &found->second;
    }

    UnitsHealthForShowModel _model;
    ECS::Systems::CollectHealthSystem _collect{_model, _stats, _runtimeModel};
    int _player = -1;
};

TEST_F(CollectHealthSystemTest, ListsEliteEnemiesOnlyWithTheirEffectiveMaximum) {
    const int elite = Enemy(true, 1.0f);
    const int plain = Enemy(false, 2.0f);
    Health(elite) = 12.5f;
    StepFrame();

    // One entry with a player and two enemies in the world: the player is not in this list either.
    ASSERT_EQ(_model.Healths.size(), 1u);
    const UnitsHealthForShowModel::HealthData* entry = Listed(elite);
    ASSERT_NE(entry, nullptr);
    EXPECT_FLOAT_EQ(entry->Health, 12.5f);
    // The recipe doubles the preset's maximum for this amplifier: the bar reads the effective stat.
    EXPECT_FLOAT_EQ(entry->MaxHealth, 2.0f * ENEMY_MAX_HEALTH);
    EXPECT_TRUE(entry->IsEnemy);
    EXPECT_EQ(Listed(plain), nullptr);
}

TEST_F(CollectHealthSystemTest, RebuildsTheListEveryFrame) {
    const int first = Enemy(true, 1.0f);
    const int second = Enemy(true, 2.0f);
    StepFrame();
    ASSERT_EQ(_model.Healths.size(), 2u);

    // Removes the entity without touching the model, so the entry can go only through the next
    // frame's rebuild.
    _world.DelEntity(first);
    StepFrame();
    ASSERT_EQ(_model.Healths.size(), 1u);
    EXPECT_NE(Listed(second), nullptr);
}

TEST_F(CollectHealthSystemTest, ThePlayerKeepsItsLastValuesOnceDead) {
    StepFrame();
    EXPECT_FLOAT_EQ(_model.PlayerHealthData.Health, 75.0f);
    EXPECT_FLOAT_EQ(_model.PlayerHealthData.MaxHealth, 120.0f);
    EXPECT_FALSE(_model.PlayerHealthData.IsEnemy);

    // With no player left to read, the next frame leaves the entry alone instead of clearing it.
    _world.DelEntity(_player);
    StepFrame();
    EXPECT_FLOAT_EQ(_model.PlayerHealthData.Health, 75.0f);
    EXPECT_FLOAT_EQ(_model.PlayerHealthData.MaxHealth, 120.0f);
}

} // namespace
