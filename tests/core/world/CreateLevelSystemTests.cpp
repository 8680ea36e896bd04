/*
 * Runs the level creation system through a real pipeline and inspects the world it leaves behind.
 * Each test calls InitPipeline itself, since creation happens inside Init and one test has to
 * alter the scene first. The links are followed from the registry to the player, on to its weapon
 * and back to the owner.
 */
#include <gtest/gtest.h>
#include <stdexcept>

#include "core/combat/WeaponComponent.h"
#include "core/world/CreateLevelSystem.h"
#include "core/world/UnitComponents.h"
#include "core/world/UnitCreationFixture.h"
#include "ecs/Systems.h"
#include "engine/scene/Object.h"

namespace {

using namespace ECS::Components;

class CreateLevelSystemTest : public Tests::World::UnitCreationFixture {
protected:
    void InitPipeline() {
        _systems.Add(_system);
        _systems.Init();
    }

    void TearDown() override {
        // The pipeline is taken down while the scene is still there, because the base TearDown
        // resets the engine state.
        _systems.Destroy();
        UnitCreationFixture::TearDown();
    }

    ECS::Systems::CreateLevelSystem _system{_playerPresets, _weaponPresets, _stats, _ecsRuntimeModel};
    ecs::Systems _systems{_world};
};

TEST_F(CreateLevelSystemTest, InitCreatesThePlayerItsWeaponAndTheCamera) {
    InitPipeline();

    EXPECT_EQ(_world.GetEntitiesCount(), 3);
    int player = -1;
    ASSERT_TRUE(_ecsRuntimeModel.PlayerEntity().Unpack(_world, player));
    int weapon = -1;
    ASSERT_TRUE(_world.GetPool<UnitComponent>().Get(player).Weapon.Unpack(_world, weapon));
    int owner = -1;
    ASSERT_TRUE(_world.GetPool<WeaponComponent>().Get(weapon).Owner.Unpack(_world, owner));
    EXPECT_EQ(owner, player);

    ecs::Filter& cameras = _world.Filter<CameraComponent>().End();
    ASSERT_EQ(cameras.GetEntitiesCount(), 1);
    for (const int camera : cameras) {
        EXPECT_NE(camera, player);
        EXPECT_NE(camera, weapon);
        EXPECT_EQ(_world.GetPool<CameraComponent>().Get(camera).Transform, &_camera->GetTransform());
    }
}

TEST_F(CreateLevelSystemTest, ALevelWithoutACameraCannotStart) {
    // SetUp has already loaded the scene, so the camera must go before InitPipeline.
    engine::DestroyImmediate(*_camera);

    EXPECT_THROW(InitPipeline(), std::logic_error);
}

} // namespace
