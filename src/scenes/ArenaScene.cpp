#include "scenes/ArenaScene.h"

#include <exception>
#include <string>

#include "engine/app/Application.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "scenes/ArenaLook.h"

namespace Scenes {

namespace {

// Tiles a little darker than the ground give it texture without stealing the eye from the units.
constexpr float GROUND_TILE_SIZE = 4.0f;
constexpr float TILE_DARKENING = 0.06f;
constexpr float GROUND_TRIM_WIDTH = 0.8f;

} // namespace

engine::NavMeshGeometry NavMeshGeometryOf(const Data::Arena& arena) {
    engine::NavMeshGeometry geometry;
    geometry.Name = arena.Name;
    geometry.GroundCenter = arena.Ground.Center;
    geometry.GroundSize = arena.Ground.Size;
    geometry.Footprints.reserve(arena.Obstacles.size());
    for (const Data::ArenaObstacle& obstacle : arena.Obstacles) {
        geometry.Footprints.push_back(obstacle.Footprint());
    }
    return geometry;
}

engine::Scenery SceneryOf(const Data::Arena& arena) {
    engine::Scenery scenery;
    scenery.Background = arena.BackgroundColor;
    scenery.GroundCenter = {arena.Ground.Center.x, 0.0f, arena.Ground.Center.y};
    scenery.GroundSize = arena.Ground.Size;
    scenery.GroundColor = arena.Ground.Color;
    scenery.GroundTileSize = GROUND_TILE_SIZE;
    scenery.GroundTileColor =
        engine::Color::Lerp(arena.Ground.Color, {0.0f, 0.0f, 0.0f, 1.0f}, TILE_DARKENING);
    scenery.GroundTrimWidth = GROUND_TRIM_WIDTH;
    scenery.GroundTrimColor = arena.Ground.TrimColor;
    ArenaLook::Dress(arena, scenery);
    return scenery;
}

namespace {

void AddObstacleColliders(engine::Scene& scene, const Data::Arena& arena) {
    for (const Data::ArenaObstacle& obstacle : arena.Obstacles) {
        engine::GameObject& object = scene.CreateObject(OBSTACLE_NAME);
        // The object stands at ground level, so its collider is raised by half its height: a box 3
        // high is centred at 1.5 and spans 0 to 3. The rotation is given to the collider; the
        // transform is not turned.
        object.GetTransform().SetPosition({obstacle.Center.x, 0.0f, obstacle.Center.y});
        // Walking steers round the obstacles; the collider keeps a pushing crowd from squeezing units in.
        object.AddComponent<engine::BoxCollider>(obstacle.Size, glm::vec3(0.0f, obstacle.Size.y * 0.5f, 0.0f),
                                                 obstacle.RotationY);
    }
}

} // namespace

void BuildArenaScene(engine::Scene& scene, const Data::Arena& arena) {
    engine::GameObject& cameraObject = scene.CreateObject(MAIN_CAMERA_NAME);
    cameraObject.SetTag(MAIN_CAMERA_TAG);
    cameraObject.GetTransform().SetPosition(arena.Camera.Position);
    cameraObject.GetTransform().SetRotation(
        engine::Euler(arena.Camera.Rotation.x, arena.Camera.Rotation.y, arena.Camera.Rotation.z));
    cameraObject.AddComponent<engine::Camera>(arena.Camera.FieldOfView);

    AddObstacleColliders(scene, arena);
    try {
        engine::NavMesh::Build(NavMeshGeometryOf(arena));
    } catch (const std::exception& error) {
        // A level without its walkable area cannot be played: the run ends at the end of this frame
        // (a level load inside a routine would otherwise only log it and carry on).
        engine::Application* application = engine::Application::Current();
        if (application == nullptr) {
            throw;
        }
        application->Fail(std::string("cannot play the level: ") + error.what());
    }
    engine::Renderer::SetScenery(SceneryOf(arena));
}

} // namespace Scenes
