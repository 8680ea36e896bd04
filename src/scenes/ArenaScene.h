#pragma once

#include "data/Arena.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/render/Scenery.h"

namespace engine {
class Scene;
} // namespace engine

namespace Scenes {

inline constexpr const char* MAIN_CAMERA_NAME = "Main Camera";
inline constexpr const char* MAIN_CAMERA_TAG = "MainCamera";
inline constexpr const char* OBSTACLE_NAME = "Obstacle";

// What the navigation mesh of an arena is baked from: its ground and the obstacles' footprints.
engine::NavMeshGeometry NavMeshGeometryOf(const Data::Arena& arena);
// What the renderer draws of an arena: its background, ground and obstacles.
engine::Scenery SceneryOf(const Data::Arena& arena);

// Fills a scene with an arena: the main camera at the arena's pose, a solid box collider per obstacle,
// the navigation mesh and the drawn ground and obstacles.
void BuildArenaScene(engine::Scene& scene, const Data::Arena& arena);

} // namespace Scenes
