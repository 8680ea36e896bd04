#pragma once

namespace container {
class Scope;
}

namespace Scenes {

class GameContent;

inline constexpr const char* CORE_SCENE = "CoreScene";

// Registers the level's scenes: one arena scene per level's SceneName, and "CoreScene" with the level
// interface and the installer objects whose scope is a child of `applicationScope`.
void RegisterLevelScenes(GameContent& content, const container::Scope& applicationScope);

// Selects level `levelNumber` (1-based) in the shared level model and loads its arena and "CoreScene",
// which becomes the active scene. Returns the level scope. An unknown number is std::invalid_argument.
container::Scope& StartLevel(const GameContent& content, container::Scope& applicationScope, int levelNumber);

// The scope of the running level, or null.
container::Scope* RunningLevelScope();

} // namespace Scenes
