/*
 * Checks the counting of a level's crowd by moving real enemies of a running level to chosen
 * places and observing them. No frame is stepped between placing and observing, so the enemies
 * cannot walk off in between.
 */
#include <gtest/gtest.h>

#include "CrowdPeaks.h"
#include "core/world/EcsRuntimeModel.h"
#include "core/world/UnitComponents.h"
#include "ecs/World.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "support/LevelFixture.h"

namespace app {
namespace {

using Tests::Support::LevelFixture;

class CrowdPeaksTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The first wave's enemies have walked in from beyond the screen's edges.
        level.StepFrames(600);
        // The first test needs an enemy for each branch of its switch: one in view, one behind the
        // camera and at least one far away.
        ASSERT_GE(level.RuntimeModel().EnemiesCountLeft(), 3);
        ASSERT_NE(engine::Camera::Main(), nullptr);
    }

    glm::vec3 Player() const {
        return level.World()
            .GetPool<ECS::Components::UnitComponent>()
            .Get(level.PlayerEntity())
            .Transform->GetPosition();
    }
    // Places the enemies, in the registry's order, at `where(index)`.
    template <class Where> void PlaceEnemies(Where where) {
        int index = 0;
        for (const auto& enemy : level.RuntimeModel().Enemies()) {
            enemy.Key->GetTransform().SetPosition(where(index++));
        }
    }

    LevelFixture level;
};

TEST_F(CrowdPeaksTest, CountsEveryLivingEnemyAndThoseInTheCamerasView) {
    const engine::Transform& eye = engine::Camera::Main()->GetTransform();
    // Five units against the viewing direction from the camera's position.
    const glm::vec3 behindTheCamera = eye.GetPosition() - 5.0f * eye.Forward();
    const glm::vec3 player = Player();
    PlaceEnemies([&](int index) {
        switch (index) {
        case 0:
            return player;
        case 1:
            // Projects onto the picture's middle, but behind the lens.
            return behindTheCamera;
        default:
            return player + glm::vec3(400.0f, 0.0f, 0.0f);
        }
    });
    // The same peaks object goes through all three observations, because the last one checks that
    // an earlier, higher count is kept.
    CrowdPeaks peaks;
    ObserveCrowd(level.LevelScope(), peaks);
    EXPECT_EQ(peaks.Alive, level.RuntimeModel().EnemiesCountLeft());
    EXPECT_EQ(peaks.OnScreen, 1);

    // A spacing of 0.3 keeps the whole crowd close to the player and so in view, raising the peak
    // from 1 to the full count.
    PlaceEnemies([&](int index) { return player + glm::vec3(0.3f * static_cast<float>(index), 0.0f, 0.0f); });
    ObserveCrowd(level.LevelScope(), peaks);
    EXPECT_EQ(peaks.OnScreen, level.RuntimeModel().EnemiesCountLeft());

    PlaceEnemies([&](int) { return player + glm::vec3(0.0f, 0.0f, -400.0f); });
    ObserveCrowd(level.LevelScope(), peaks);
    EXPECT_EQ(peaks.OnScreen, level.RuntimeModel().EnemiesCountLeft())
        << "a peak holds once the crowd leaves";
}

} // namespace
} // namespace app
