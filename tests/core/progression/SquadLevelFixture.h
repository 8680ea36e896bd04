/*
 * Runs squad tests inside a complete level and gives them direct access to the player's models,
 * the ECS world and the experience orbs. The accessors look things up in the level on each call.
 * The helpers that change something add a component to an entity and step one frame, in which the
 * level's own systems do the rest, so a test sees the effect as soon as the helper returns.
 */
#pragma once

#include <algorithm>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "container/Scope.h"
#include "core/combat/DeathComponent.h"
#include "core/progression/ProgressionComponents.h"
#include "core/waves/WavesRuntimeModel.h"
#include "core/world/EcsRuntimeModel.h"
#include "core/world/PlayerRuntimeDataModel.h"
#include "core/world/UnitComponents.h"
#include "ecs/World.h"
#include "engine/scene/GameObject.h"
#include "support/LevelFixture.h"

namespace Tests::Progression {

// Level 1 as the game starts it, with nobody answering the companion offers, and the shortcuts the squad's
// tests need: companions added as a pick adds them, enemies killed where a test wants their orb.
class SquadLevelTest : public ::testing::Test {
protected:
    SquadLevelTest() : _level(Support::LevelSettings{.AnswerPicks = false}) {}

    Models::PlayerExperienceModel& Exp() const { return PlayerData().ExpModel(); }
    Models::PlayerCompanionPickModel& Pick() const { return PlayerData().CompanionPickModel(); }
    Models::PlayerRuntimeDataModel& PlayerData() const {
        return _level.LevelScope().Resolve<Models::PlayerRuntimeDataModel>();
    }
    Models::WavesRuntimeModel& Waves() const {
        return _level.LevelScope().Resolve<Models::WavesRuntimeModel>();
    }
    ecs::World& World() const { return _level.World(); }
    int Player() const { return _level.PlayerEntity(); }
    glm::vec3 PlayerPosition() const { return Position(Player()); }
    glm::vec3 Position(int unit) const {
        return World().GetPool<ECS::Components::UnitComponent>().Get(unit).Transform->GetPosition();
    }

    // Requests a companion on the player and lets the squad build it. Returns its entity.
    int AddCompanion(Data::CompanionType type, int grade = 1) {
        auto& request = World().GetPool<ECS::Components::AddCompanionComponent>().Add(Player());
        request.Type = type;
        request.Grade = grade;
        // Taken before the frame runs, because the new companion is recognized only as the entity
        // missing from this list.
        const std::vector<int> before = Companions();
        _level.StepFrames(1);
        for (const int companion : Companions()) {
            if (std::find(before.begin(), before.end(), companion) == before.end()) {
                return companion;
            }
        }
        // ADD_FAILURE records the failure without ending the test, so a caller can get -1 and then
        // has no entity to use.
        ADD_FAILURE() << "no companion was added";
        return -1;
    }

    std::vector<int> Companions() const {
        std::vector<int> companions;
        for (const int entity : World().Filter<ECS::Components::CompanionComponent>().End()) {
            companions.push_back(entity);
        }
        return companions;
    }
    const ECS::Components::CompanionComponent& Companion(int entity) const {
        return World().GetPool<ECS::Components::CompanionComponent>().Get(entity);
    }

    // Waits for an enemy, stands it at `position` and kills it: its orb lies there after the next frame.
    void KillAnEnemyAt(const glm::vec3& position) {
        // Gives the level at most 600 frames to bring an enemy, and runs none if one is already
        // alive.
        for (int frame = 0; frame < 600 && _level.RuntimeModel().EnemiesCountLeft() == 0; ++frame) {
            _level.StepFrames(1);
        }
        // A fatal assertion leaves only this helper; the calling test goes on after it.
        ASSERT_GT(_level.RuntimeModel().EnemiesCountLeft(), 0);
        const auto& entry = *_level.RuntimeModel().Enemies().begin();
        engine::GameObject* object = entry.Key;
        const ecs::PackedEntity packed = entry.Value;
        int enemy = -1;
        ASSERT_TRUE(packed.Unpack(World(), enemy));
        // The enemy is moved before it is marked dead, since the next frame handles the death and
        // leaves the orb where the enemy stands.
        object->GetTransform().SetPosition(position);
        World().GetPool<ECS::Components::DeathComponent>().Add(enemy);
        _level.StepFrames(1);
    }

    void KillThePlayer() {
        World().GetPool<ECS::Components::DeathComponent>().Add(Player());
        _level.StepFrames(1);
    }

    std::vector<engine::GameObject*> Orbs() const { return _level.RuntimeModel().GetAllExpGOs(); }
    ECS::Components::ExperienceComponent& Orb(engine::GameObject* object) const {
        int orb = -1;
        // ASSERT_TRUE returns without a value and so cannot stand in a function that returns a
        // reference; hence the non-fatal check.
        EXPECT_TRUE(_level.RuntimeModel().GetExpEntity(object).Unpack(World(), orb));
        return World().GetPool<ECS::Components::ExperienceComponent>().Get(orb);
    }

    Support::LevelFixture _level;
};

} // namespace Tests::Progression
