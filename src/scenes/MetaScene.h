#pragma once

namespace container {
class Scope;
}

namespace Scenes {

class GameContent;

// Registers the builder of the menu scene: the menu's interface and its scope, a child of the
// application scope.
void RegisterMetaScene(GameContent& content, const container::Scope& applicationScope);

// The menu scene's scope, or null while no menu is loaded.
container::Scope* RunningMenuScope();

} // namespace Scenes
