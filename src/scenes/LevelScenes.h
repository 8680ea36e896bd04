#pragma once

namespace composition {
class Scope;
}

namespace Scenes {

class GameContent;

inline constexpr const char* CORE_SCENE = "CoreScene";

// Registers the level's scenes: one arena scene per level's SceneName, and "CoreScene" with the level
// interface and the installer objects whose scope is a child of `applicationScope`.
void RegisterLevelScenes(GameContent& content, const composition::Scope& applicationScope);

} // namespace Scenes
