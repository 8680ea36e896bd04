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

// Selects level `levelNumber` (1-based) in the shared level model and loads its arena and "CoreScene",
// which becomes the active scene. Returns the level scope. An unknown number is std::invalid_argument.
composition::Scope& StartLevel(const GameContent& content, composition::Scope& applicationScope,
                               int levelNumber);

// The scope of the running level, or null.
composition::Scope* RunningLevelScope();

} // namespace Scenes
