/*
 * Checks that the camera keeps the offset to the player that it had when the systems were
 * initialised. For that reason SetUp does not initialise them: a test first places the units, then
 * calls InitSystems and steps frames.
 */
#include <gtest/gtest.h>
#include <stdexcept>

#include "core/movement/CameraMoveSystem.h"
#include "core/movement/MovementLevelFixture.h"
#include "engine/core/Math.h"

namespace {

using Tests::Movement::ExpectNear;

class CameraMoveSystemTest : public Tests::Movement::MovementLevelFixture {
protected:
    void SetUp() override {
        MovementLevelFixture::SetUp();
        _systems.Add(_cameraMove);
    }

    engine::Transform& CreateCamera(const glm::vec3& position) {
        engine::Transform& transform = CreateObject("Camera", position).GetTransform();
        _world.GetPool<ECS::Components::CameraComponent>().Add(_world.NewEntity()).Transform = &transform;
        return transform;
    }

    ECS::Systems::CameraMoveSystem _cameraMove;
};

TEST_F(CameraMoveSystemTest, KeepsTheStartingOffsetAfterThePlayerMoved) {
    const int player = CreatePlayer({1.0f, 0.0f, 2.0f});
    engine::Transform& camera = CreateCamera({1.0f, 20.0f, -12.0f});
    const glm::quat cameraRotation = engine::Euler(55.0f, 0.0f, 0.0f);
    camera.SetRotation(cameraRotation);
    InitSystems();

    // The offset taken at init is (1, 20, -12) - (1, 0, 2) = (0, 20, -14). Added to the new player
    // position it gives (-4, 20, -6.5), and the rotation stays as it was.
    TransformOf(player).SetPosition({-4.0f, 0.0f, 7.5f});
    StepFrame();

    ExpectNear(camera.GetPosition(), {-4.0f, 20.0f, -6.5f});
    EXPECT_NEAR(engine::Angle(camera.GetRotation(), cameraRotation), 0.0f, 1e-3f);
}

TEST_F(CameraMoveSystemTest, StaysWhereItWasOnceThePlayerIsGone) {
    const int player = CreatePlayer({0.0f, 0.0f, 0.0f});
    engine::Transform& camera = CreateCamera({0.0f, 10.0f, -5.0f});
    InitSystems();
    TransformOf(player).SetPosition({3.0f, 0.0f, 0.0f});
    StepFrame();

    // The camera has already followed the player to x = 3, so staying there differs from going
    // back to its starting place.
    _world.DelEntity(player);
    StepFrame();

    ExpectNear(camera.GetPosition(), {3.0f, 10.0f, -5.0f});
}

TEST_F(CameraMoveSystemTest, InitNeedsTheCameraAndThePlayer) {
    CreatePlayer({0.0f, 0.0f, 0.0f});
    // The player exists but no camera was created, so init throws instead of leaving the system
    // without a camera.
    EXPECT_THROW(InitSystems(), std::out_of_range);
}

} // namespace
