#pragma once

namespace engine {
class Scene;
struct Arena;
} // namespace engine

namespace Scenes {

inline constexpr const char* MAIN_CAMERA_NAME = "Main Camera";
inline constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

// Fills a scene with an arena: the main camera at the arena's pose, the navigation mesh and the
// drawn ground and obstacles.
void BuildArenaScene(engine::Scene& scene, const engine::Arena& arena);

} // namespace Scenes
