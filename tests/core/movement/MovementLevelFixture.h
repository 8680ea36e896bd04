/*
 * Gives movement tests a small world they can fill with units and step by hand. The constructor
 * prepares what needs no scene (stats, models, presets), SetUp then resets the engine and builds
 * the scene and navigation mesh, and TearDown destroys the systems while the world still exists.
 * The unit helpers tie an entity's unit, movable and rotation components to one scene object's
 * transform, so a move made through one is seen by the others.
 */
#pragma once

#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <string>

#include "core/stats/StatsService.h"
#include "core/world/CreateHelper.h"
#include "core/world/EcsRuntimeModel.h"
#include "core/world/PlayerInputModel.h"
#include "core/world/PlayerRuntimeDataModel.h"
#include "core/world/UnitComponents.h"
#include "core/world/UnitsToDamageModel.h"
#include "data/UnitPresetsData.h"
#include "data/WeaponPresetsData.h"
#include "ecs/Systems.h"
#include "ecs/World.h"
#include "engine/app/EngineState.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "scenes/UnitTemplates.h"

namespace Tests::Movement {

// A level in miniature: a world with the stats service and the level models attached, a live scene,
// and a navigation mesh over an open GROUND_SIZE square centred on the origin. Enemies are made by the
// game's recipe from the preset ENEMY_ID (the real grunt template, a melee weapon). A test adds its
// systems in pipeline order, creates units, calls InitSystems once and steps frames.
class MovementLevelFixture : public ::testing::Test {
protected:
    // The full side, so the ground reaches 40 units from the origin along each axis.
    static constexpr float GROUND_SIZE = 80.0f;
    static constexpr float FRAME = 1.0f / 60.0f;
    static constexpr uint32_t SEED = 12345;
    static constexpr const char* ENEMY_ID = "Grunt";
    // Named rather than written inline so that a test can compare against the same number the
    // preset was built from.
    static constexpr float ENEMY_MAX_HEALTH = 30.0f;
    static constexpr float ENEMY_DAMAGE = 5.0f;

    // GoogleTest builds a new fixture object for each test, so entities and stats do not carry
    // over. The stats service and the runtime model are attached to the world here, before a
    // helper can create a unit that needs them.
    MovementLevelFixture() {
        _stats.InitWithWorld(_world);
        _runtimeModel.InitWithWorld(_world);
        _playerRuntimeData.Initialize();
        Data::WeaponPreset strike;
        strike.Id = "EnemyStrike";
        strike.AnimationDelay = 0.3f;
        strike.AnimationClipName = "attack";
        strike.WeaponType = Data::WeaponType::Melee;
        _weaponPresets = Data::WeaponPresetsData({strike});
        Data::UnitPreset grunt;
        grunt.Id = ENEMY_ID;
        grunt.WeaponId = strike.Id;
        // Looked up in _templates, which is declared before the preset tables and is therefore
        // destroyed after them.
        grunt.Template = _templates.Find(std::string(Scenes::UnitTemplates::ENEMY_UNIT_PREFIX) + "Grunt");
        // Speed and attack distance are starting values here: CreateEnemy below overwrites both,
        // by default turning 2.5 into 5 and 1.5 into 1. Health and damage stay as the preset gives
        // them.
        grunt.Stats = {{Data::StatType::MaxHealth, ENEMY_MAX_HEALTH},
                       {Data::StatType::Damage, ENEMY_DAMAGE},
                       {Data::StatType::MovementSpeed, 2.5f},
                       {Data::StatType::AttackDistance, 1.5f},
                       {Data::StatType::ProjectileCount, 1.0f}};
        _enemyPresets = Data::UnitPresetsData({grunt});
    }

    void SetUp() override {
        // The reset goes first so that the scene and the mesh are built on fresh engine state,
        // with the same seed for each test. The builder has to be registered before LoadScene asks
        // for it by name; it is empty because the helpers create the objects.
        engine::ResetEngineState(SEED);
        engine::SceneManager::RegisterBuilder("Level", [](engine::Scene&) {});
        _scene = &engine::SceneManager::LoadScene("Level");
        engine::NavMesh::Build(OpenArena());
    }

    // Runs before the members are destroyed, so systems still find the world, the services and the
    // models alive when they shut down.
    void TearDown() override { _systems.Destroy(); }

    // Fills in a name and a ground size and adds no obstacles, so a straight path between two
    // points on the ground has nothing in its way.
    static engine::NavMeshGeometry OpenArena() {
        engine::NavMeshGeometry arena;
        arena.Name = "MovementTest";
        arena.GroundSize = {GROUND_SIZE, GROUND_SIZE};
        return arena;
    }

    // Belongs after the test has added its systems and before the first step, since StepFrame runs
    // the systems without initialising them.
    void InitSystems() { _systems.Init(); }

    void StepFrame(float seconds = FRAME) {
        // The clock moves before the systems run, so they work with the time of this frame and not
        // of the one before.
        engine::Time::Advance(seconds);
        _systems.Run();
    }

    // Each step advances by `seconds`, so 60 steps at the default length cover about one second. A
    // count of zero or less does nothing.
    void StepFrames(int count, float seconds = FRAME) {
        for (int i = 0; i < count; ++i) {
            StepFrame(seconds);
        }
    }

    // Needs the scene from SetUp, so it cannot be used in a derived fixture's constructor. The
    // scene owns the object; the caller gets a reference.
    engine::GameObject& CreateObject(const std::string& name, const glm::vec3& position) {
        engine::GameObject& object = _scene->CreateObject(name);
        object.GetTransform().SetPosition(position);
        return object;
    }

    // A unit entity as unit creation shapes it for movement: unit, movable and rotation components on one
    // object, with its speed and attack distance.
    int CreateUnit(const std::string& name, const glm::vec3& position, float movementSpeed = 5.0f,
                   float attackDistance = 5.0f) {
        engine::GameObject& object = CreateObject(name, position);
        const int unit = _world.NewEntity();
        // The components keep a pointer to the object's transform, so the object has to stay alive
        // as long as the unit is in use.
        _world.GetPool<ECS::Components::UnitComponent>().Add(unit).Transform = &object.GetTransform();
        _world.GetPool<ECS::Components::MovableComponent>().Add(unit).SetTransform(&object.GetTransform());
        _world.GetPool<ECS::Components::RotationComponent>().Add(unit).Transform = &object.GetTransform();
        // Set as base stats for this entity, so two units in one test can differ in speed and
        // reach.
        _stats.SetBaseStat(unit, Data::StatType::MovementSpeed, movementSpeed);
        _stats.SetBaseStat(unit, Data::StatType::AttackDistance, attackDistance);
        return unit;
    }

    int CreatePlayer(const glm::vec3& position, float movementSpeed = 5.0f, float attackDistance = 5.0f) {
        const int player = CreateUnit("Player", position, movementSpeed, attackDistance);
        _world.GetPool<ECS::Components::PlayerComponent>().Add(player);
        // The player tag alone is not enough: the runtime model, which the enemy recipe also
        // receives, holds the player as a packed entity and has to be told.
        _runtimeModel.SetPlayerEntity(_world.PackEntity(player));
        return player;
    }

    // `position` is where the companion starts and `slot` is its offset from the player. They are
    // independent, so a test can start it away from its place and watch it walk there.
    int CreateCompanion(const glm::vec3& position, const glm::vec3& slot, float movementSpeed = 5.0f,
                        float attackDistance = 5.0f) {
        const int companion = CreateUnit("Companion", position, movementSpeed, attackDistance);
        _world.GetPool<ECS::Components::CompanionComponent>().Add(companion).PositionOffset = slot;
        return companion;
    }

    // An enemy made by the game's recipe (chasing the player with a zero offset), then stood at
    // `position` (the recipe puts it on the template's own height) and set to chase `target`.
    int CreateEnemy(const glm::vec3& position, int target, float movementSpeed = 5.0f,
                    float attackDistance = 1.0f) {
        const int enemy = ECS::Systems::CreateHelper::CreateEnemy(_world, *_enemyPresets.GetPreset(ENEMY_ID),
                                                                  _weaponPresets, _stats, _runtimeModel,
                                                                  position, false, 1.0f)
                              .first;
        TransformOf(enemy).SetPosition(position);
        // Handed over again after the move, so that anything the component takes from the
        // transform at this point matches the final position and not the recipe's.
        Movable(enemy).SetTransform(&TransformOf(enemy));
        // Replaces the target alone; the zero offset from the recipe stays. The component is
        // fetched with Get because the recipe has already added it.
        _world.GetPool<ECS::Components::FollowUnitComponent>().Get(enemy).Target = _world.PackEntity(target);
        _stats.SetBaseStat(enemy, Data::StatType::MovementSpeed, movementSpeed);
        _stats.SetBaseStat(enemy, Data::StatType::AttackDistance, attackDistance);
        return enemy;
    }

    Models::PlayerInputModel& Input() { return _playerRuntimeData.InputModel(); }

    // Dereferences the stored pointer without a check, so the entity must be a unit whose
    // transform has been set, as the helpers above do.
    engine::Transform& TransformOf(int unit) {
        return *_world.GetPool<ECS::Components::UnitComponent>().Get(unit).Transform;
    }
    glm::vec3 PositionOf(int unit) { return TransformOf(unit).GetPosition(); }
    ECS::Components::MovableComponent& Movable(int unit) {
        return _world.GetPool<ECS::Components::MovableComponent>().Get(unit);
    }
    ECS::Components::RotationComponent& Rotation(int unit) {
        return _world.GetPool<ECS::Components::RotationComponent>().Get(unit);
    }

    Scenes::UnitTemplates _templates;
    Data::WeaponPresetsData _weaponPresets;
    Data::UnitPresetsData _enemyPresets;
    // Declared before _systems, which is constructed from it. Members are destroyed in reverse
    // order, so the world outlives the systems.
    ecs::World _world;
    Services::Core::StatsService _stats;
    Models::EcsRuntimeModel _runtimeModel;
    Models::UnitsToDamageModel _unitsToDamage;
    Models::PlayerRuntimeDataModel _playerRuntimeData;
    ecs::Systems _systems{_world};
    // Null until SetUp loads the level; the scene manager owns the scene.
    engine::Scene* _scene = nullptr;
};

// Components of `actual` within `tolerance` of `expected`.
inline void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    // Axes are compared one by one, so the tolerance bounds each component and not the distance
    // between the points.
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace Tests::Movement
