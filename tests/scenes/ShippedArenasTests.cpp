/*
 * Loads each shipped arena, builds the navigation mesh from it and probes the result: no walkable
 * point at an obstacle's center, but one near the middle of the ground. Each pass builds the
 * shared mesh anew, and the test clears it at the end.
 */
#include <filesystem>
#include <gtest/gtest.h>

#include "data/ArenaLoader.h"
#include "engine/navigation/NavMesh.h"
#include "scenes/ArenaScene.h"
#include "support/LevelFixture.h"

namespace Scenes {
namespace {

TEST(ShippedArenas, EveryArenaLoadsAndItsObstaclesAreCarvedOutOfTheMesh) {
    int arenas = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(Tests::Support::LevelFixture::AssetsDir() / "arenas")) {
        SCOPED_TRACE(entry.path().string());
        const Data::Arena arena = Data::ArenaLoader::Load(entry.path());
        engine::NavMesh::Build(NavMeshGeometryOf(arena));
        glm::vec3 found{0.0f};
        for (const Data::ArenaObstacle& obstacle : arena.Obstacles) {
            // The reach of only 0.1 keeps the search from finding open ground beside the obstacle.
            EXPECT_FALSE(
                engine::NavMesh::SamplePosition({obstacle.Center.x, 0.0f, obstacle.Center.y}, 0.1f, found));
        }
        EXPECT_TRUE(engine::NavMesh::SamplePosition(
            {arena.Ground.Center.x, 0.0f, arena.Ground.Center.y + 1.0f}, 3.0f, found));
        ++arenas;
    }
    engine::NavMesh::Clear();
    EXPECT_GT(arenas, 0);
}

} // namespace
} // namespace Scenes
