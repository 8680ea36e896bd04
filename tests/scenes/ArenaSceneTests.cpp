/*
 * Checks that one arena description is turned consistently into drawn scenery, navigation geometry
 * and physics colliders. All the tests start from the same arena with one turned box. The first
 * two compare converted values, while the last builds a scene and probes it with small spheres.
 */
#include <array>
#include <gtest/gtest.h>

#include "engine/app/EngineState.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneManager.h"
#include "scenes/ArenaScene.h"

namespace Scenes {
namespace {

constexpr engine::Color SKY{0.1f, 0.2f, 0.3f, 1.0f};
constexpr engine::Color GRASS{0.0f, 1.0f, 0.0f, 1.0f};
constexpr engine::Color STONE{0.5f, 0.5f, 0.5f, 0.5f};

// Every coordinate distinct, so a swapped axis or component shows.
Data::Arena TurnedBoxArena() {
    Data::Arena arena;
    arena.Name = "yard";
    arena.Ground = {{2.0f, -3.0f}, {40.0f, 60.0f}, GRASS};
    Data::ArenaObstacle box;
    box.Center = {5.0f, 6.0f};
    box.Size = {2.0f, 3.0f, 4.0f};
    box.RotationY = 30.0f;
    box.Color = STONE;
    arena.Obstacles.push_back(box);
    arena.BackgroundColor = SKY;
    return arena;
}

TEST(ArenaScene, SceneryStandsTheGroundAndBoxesOnTheGroundPlane) {
    const engine::Scenery scenery = SceneryOf(TurnedBoxArena());

    EXPECT_EQ(scenery.Background, SKY);
    // The arena's flat coordinates are x and z: (2, -3) becomes (2, 0, -3), with y as height.
    EXPECT_EQ(scenery.GroundCenter, glm::vec3(2.0f, 0.0f, -3.0f));
    EXPECT_EQ(scenery.GroundSize, glm::vec2(40.0f, 60.0f));
    EXPECT_EQ(scenery.GroundColor, GRASS);
    ASSERT_EQ(scenery.Boxes.size(), 1u);
    // The base is the middle of the underside, at height 0, not the middle of the box.
    EXPECT_EQ(scenery.Boxes[0].Base, glm::vec3(5.0f, 0.0f, 6.0f));
    EXPECT_EQ(scenery.Boxes[0].Size, glm::vec3(2.0f, 3.0f, 4.0f));
    EXPECT_EQ(scenery.Boxes[0].YawDegrees, 30.0f);
    EXPECT_EQ(scenery.Boxes[0].Tint, STONE);
}

TEST(ArenaScene, NavMeshGeometryIsTheGroundAndTheFootprintsTheLoaderChecked) {
    const Data::Arena arena = TurnedBoxArena();

    const engine::NavMeshGeometry geometry = NavMeshGeometryOf(arena);

    EXPECT_EQ(geometry.Name, "yard");
    EXPECT_EQ(geometry.GroundCenter, glm::vec2(2.0f, -3.0f));
    EXPECT_EQ(geometry.GroundSize, glm::vec2(40.0f, 60.0f));
    ASSERT_EQ(geometry.Footprints.size(), 1u);
    EXPECT_EQ(geometry.Footprints[0], arena.Obstacles[0].Footprint());
}

// The obstacles are solid in physics too, so a crowd that pushes cannot squeeze a unit into one.
TEST(ArenaScene, ObstaclesAreSolidBoxesWhereTheyAreDrawn) {
    const Data::Arena arena = TurnedBoxArena();
    // The builder holds the arena by reference, so the arena must still be alive whenever the
    // scene is built.
    engine::SceneManager::RegisterBuilder("Yard",
                                          [&arena](engine::Scene& scene) { BuildArenaScene(scene, arena); });
    engine::SceneManager::LoadScene("Yard");

    std::array<engine::Collider*, 4> hits{};
    // The box is 3 high and stands at 0, so its middle is at 1.5. The single hit also shows that
    // the ground is not counted there.
    EXPECT_EQ(engine::Physics::OverlapSphere({5.0f, 1.5f, 6.0f}, 0.1f, hits), 1) << "the box's middle";
    EXPECT_EQ(engine::Physics::OverlapSphere({5.0f, 3.5f, 6.0f}, 0.1f, hits), 0) << "above its top";
    // Four units from the centre; the 2 by 4 footprint reaches at most about 2.24 from it, so the
    // sphere misses whatever the rotation.
    EXPECT_EQ(engine::Physics::OverlapSphere({9.0f, 1.5f, 6.0f}, 0.1f, hits), 0) << "beside it";
}

} // namespace
} // namespace Scenes
