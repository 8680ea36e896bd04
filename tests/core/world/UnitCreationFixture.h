/*
 * Prepares what is needed to create a player or an enemy from presets. The constructor attaches
 * the services to the world and fills the presets, and SetUp then loads a scene with a camera.
 * Tests can replace a unit's stats through the setters before they create it; units and weapons
 * are tied together by weapon id.
 */
#pragma once

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "core/stats/StatsService.h"
#include "core/world/EcsRuntimeModel.h"
#include "data/UnitPresetsData.h"
#include "data/WeaponPresetsData.h"
#include "ecs/World.h"
#include "engine/app/EngineState.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "scenes/UnitTemplates.h"

namespace Tests::World {

// A live level scene with a main camera, the real unit templates, a player preset "Player" with the
// weapon "PlayerGun", an enemy preset "Brute" with the weapon "BruteSmash", and the world with the stats
// service and the registry attached.
class UnitCreationFixture : public ::testing::Test {
protected:
    static constexpr float MAX_HEALTH = 100.0f;
    static constexpr float ENEMY_MAX_HEALTH = 150.0f;
    static constexpr float ENEMY_DAMAGE = 15.0f;
    static constexpr float ENEMY_MOVEMENT_SPEED = 1.8f;

    // The stats service and the registry are attached while the world is still empty, before a
    // test can create a unit.
    UnitCreationFixture() {
        _stats.InitWithWorld(_world);
        _ecsRuntimeModel.InitWithWorld(_world);
        // Names its weapon only by id, so it can run before the weapon presets are filled below.
        SetPlayerStats({{Data::StatType::MaxHealth, MAX_HEALTH}, {Data::StatType::ProjectileCount, 1.0f}});
        Data::WeaponPreset gun;
        gun.Id = "PlayerGun";
        gun.AnimationDelay = 0.15f;
        gun.AnimationClipName = "shoot";
        gun.WeaponType = Data::WeaponType::SimpleProjectile;
        gun.PickTargetType = Data::WeaponPickTargetType::Random;
        gun.StartAttackSound = "BulletShot";
        gun.HitSound = "Hit";
        Data::WeaponPreset smash;
        smash.Id = "BruteSmash";
        smash.AnimationDelay = 0.5f;
        smash.AnimationClipName = "attack";
        smash.WeaponType = Data::WeaponType::Melee;
        smash.PickTargetType = Data::WeaponPickTargetType::Closest;
        _weaponPresets = Data::WeaponPresetsData({gun, smash});
        SetEnemyStats({{Data::StatType::MaxHealth, ENEMY_MAX_HEALTH},
                       {Data::StatType::Damage, ENEMY_DAMAGE},
                       {Data::StatType::MovementSpeed, ENEMY_MOVEMENT_SPEED},
                       {Data::StatType::ProjectileCount, 1.0f}});
    }

    void SetUp() override {
        // The builder runs when the scene loads and sets _camera through the captured fixture, so
        // it may be used only while this fixture lives.
        engine::SceneManager::RegisterBuilder("Level", [this](engine::Scene& scene) {
            _camera = &scene.CreateObject("Main Camera");
            _camera->SetTag("MainCamera");
            _camera->AddComponent<engine::Camera>();
        });
        engine::SceneManager::LoadScene("Level");
    }

    // Replaces the whole set of player presets; nothing is merged. A call with only MaxHealth also
    // drops the ProjectileCount given by the constructor.
    void SetPlayerStats(std::vector<Data::Stat> stats) {
        Data::UnitPreset player;
        player.Id = "Player";
        player.WeaponId = "PlayerGun";
        player.Template = _templates.Find(Scenes::UnitTemplates::PLAYER_UNIT);
        player.Stats = std::move(stats);
        _playerPresets = Data::UnitPresetsData({player});
    }

    // Rewrites the one enemy preset in place. As with the player, the new list replaces the old
    // one: passing only Damage leaves the preset without MaxHealth.
    void SetEnemyStats(std::vector<Data::Stat> stats) {
        _enemyPreset.Id = "Brute";
        _enemyPreset.WeaponId = "BruteSmash";
        _enemyPreset.Template =
            _templates.Find(std::string(Scenes::UnitTemplates::ENEMY_UNIT_PREFIX) + "Brute");
        _enemyPreset.Stats = std::move(stats);
    }

    // Declared before the presets that take their Template from it, so it is constructed before
    // them and destroyed after them.
    Scenes::UnitTemplates _templates;
    Data::UnitPresetsData _playerPresets;
    Data::UnitPreset _enemyPreset;
    Data::WeaponPresetsData _weaponPresets;
    // Declared before the services attached to it, so it is still there when they are destroyed.
    ecs::World _world;
    Services::Core::StatsService _stats;
    Models::EcsRuntimeModel _ecsRuntimeModel;
    // Null until SetUp has loaded the scene, which owns the object.
    engine::GameObject* _camera = nullptr;
};

} // namespace Tests::World
