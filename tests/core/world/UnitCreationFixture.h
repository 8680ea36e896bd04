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
// weapon "PlayerGun", and the world with the stats service and the registry attached.
class UnitCreationFixture : public ::testing::Test {
protected:
    static constexpr float MAX_HEALTH = 100.0f;

    UnitCreationFixture() {
        _stats.InitWithWorld(_world);
        _ecsRuntimeModel.InitWithWorld(_world);
        SetPlayerStats({{Data::StatType::MaxHealth, MAX_HEALTH}, {Data::StatType::ProjectileCount, 1.0f}});
        Data::WeaponPreset gun;
        gun.Id = "PlayerGun";
        gun.AnimationDelay = 0.15f;
        gun.AnimationClipName = "shoot";
        gun.WeaponType = Data::WeaponType::SimpleProjectile;
        gun.PickTargetType = Data::WeaponPickTargetType::Random;
        gun.StartAttackSound = "BulletShot";
        gun.HitSound = "Hit";
        _weaponPresets = Data::WeaponPresetsData({gun});
    }

    void SetUp() override {
        engine::SceneManager::RegisterBuilder("Level", [this](engine::Scene& scene) {
            _camera = &scene.CreateObject("Main Camera");
            _camera->SetTag("MainCamera");
            _camera->AddComponent<engine::Camera>();
        });
        engine::SceneManager::LoadScene("Level");
    }

    void TearDown() override { engine::ResetEngineState(); }

    void SetPlayerStats(std::vector<Data::Stat> stats) {
        Data::UnitPreset player;
        player.Id = "Player";
        player.WeaponId = "PlayerGun";
        player.Template = _templates.Find(Scenes::UnitTemplates::PLAYER_UNIT);
        player.Stats = std::move(stats);
        _playerPresets = Data::UnitPresetsData({player});
    }

    Scenes::UnitTemplates _templates;
    Data::UnitPresetsData _playerPresets;
    Data::WeaponPresetsData _weaponPresets;
    ecs::World _world;
    Services::Core::StatsService _stats;
    Models::EcsRuntimeModel _ecsRuntimeModel;
    engine::GameObject* _camera = nullptr;
};

} // namespace Tests::World
