/*
 * Runs over the files in the shipped arenas folder, so a new arena is tested without being listed
 * here. Each file is loaded into an arena and checked for a walkable mesh with its obstacles cut
 * out, for enemy colours that contrast with the ground, and for a varied look. The mesh is global
 * state, rebuilt for each arena and cleared at the end.
 */
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>

#include "data/ArenaLoader.h"
#include "engine/navigation/NavMesh.h"
#include "scenes/ArenaScene.h"
#include "scenes/UnitTemplates.h"
#include "support/LevelFixture.h"

namespace Scenes {
namespace {

TEST(ShippedArenas, EveryArenaLoadsAndItsObstaclesAreCarvedOutOfTheMesh) {
    int arenas = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(Tests::Support::LevelFixture::AssetsDir() / "arenas")) {
        SCOPED_TRACE(entry.path().string());
        const Data::Arena arena = Data::ArenaLoader::Load(entry.path());
        // Has to come before the samples below, which ask whichever mesh was built last.
        engine::NavMesh::Build(NavMeshGeometryOf(arena));
        glm::vec3 found{0.0f};
        for (const Data::ArenaObstacle& obstacle : arena.Obstacles) {
            // Arena centres are two-dimensional, so their y becomes the world's z. The reach of
            // 0.1 is kept small so that mesh beside the obstacle is not found.
            EXPECT_FALSE(
                engine::NavMesh::SamplePosition({obstacle.Center.x, 0.0f, obstacle.Center.y}, 0.1f, found));
        }
        // Guards against an empty mesh, which would pass the obstacle checks. The reach of 3
        // leaves room for an obstacle near the middle.
        EXPECT_TRUE(engine::NavMesh::SamplePosition(
            {arena.Ground.Center.x, 0.0f, arena.Ground.Center.y + 1.0f}, 3.0f, found));
        ++arenas;
    }
    // Keeps the last arena's mesh from leaking into later tests in the same process.
    engine::NavMesh::Clear();
    EXPECT_GT(arenas, 0);
}

// Every enemy must stand out from every arena's ground, the darkest brute and the brightest runner
// alike: a luminance contrast of 3:1, the least for large shapes to read.
TEST(ShippedArenas, EveryEnemyColourStandsOutFromEveryGround) {
    constexpr float LEAST_CONTRAST = 3.0f;
    for (const auto& entry :
         std::filesystem::directory_iterator(Tests::Support::LevelFixture::AssetsDir() / "arenas")) {
        const Data::Arena arena = Data::ArenaLoader::Load(entry.path());
        // Pairs each enemy colour with each ground, so one new arena or enemy kind is checked
        // against all of the others' side.
        for (const auto& [kind, color] : UnitTemplates::EnemyColors()) {
            EXPECT_GE(engine::Color::ContrastRatio(color, arena.Ground.Color), LEAST_CONTRAST)
                << std::string(kind) << " on " << arena.Name;
        }
    }
}

TEST(ShippedArenas, EachArenaHasItsOwnMaterialEdgeAndMoreThanOneObstacleShape) {
    std::set<Data::GroundMaterial> materials;
    for (const auto& entry :
         std::filesystem::directory_iterator(Tests::Support::LevelFixture::AssetsDir() / "arenas")) {
        SCOPED_TRACE(entry.path().string());
        const Data::Arena arena = Data::ArenaLoader::Load(entry.path());
        EXPECT_NE(arena.Ground.Material, Data::GroundMaterial::Plain);
        EXPECT_NE(arena.Edge.Style, Data::EdgeStyle::None);
        // The set drops duplicates, so six arenas with two alike would give five and fail below.
        materials.insert(arena.Ground.Material);
        std::set<Data::ObstacleShape> shapes;
        for (const Data::ArenaObstacle& obstacle : arena.Obstacles) {
            shapes.insert(obstacle.Shape);
        }
        // Counts distinct shapes, not obstacles: ten obstacles of one shape still give 1.
        EXPECT_GE(shapes.size(), 2u);
    }
    EXPECT_GE(materials.size(), 6u) << "no two arenas share a ground";
}

} // namespace
} // namespace Scenes
