#include "scenes/ArenaScene.h"

#include "engine/arena/Arena.h"
#include "engine/navigation/NavMesh.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

namespace Scenes {

void BuildArenaScene(engine::Scene& scene, const engine::Arena& arena) {
    engine::GameObject& cameraObject = scene.CreateObject(MAIN_CAMERA_NAME);
    cameraObject.SetTag(MAIN_CAMERA_TAG);
    cameraObject.GetTransform().SetPosition(arena.Camera.Position);
    cameraObject.GetTransform().SetRotation(
        engine::Euler(arena.Camera.Rotation.x, arena.Camera.Rotation.y, arena.Camera.Rotation.z));
    cameraObject.AddComponent<engine::Camera>(arena.Camera.FieldOfView);

    engine::NavMesh::Build(arena);
    engine::Renderer::SetArena(arena);
}

} // namespace Scenes
