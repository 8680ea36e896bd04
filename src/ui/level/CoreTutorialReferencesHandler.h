#pragma once

namespace engine {
class GameObject;
}

namespace Tutorial::Core {

class OneTimeTutorialBubble;

// The level's hint bubbles, made by the level scene.
struct CoreTutorialReferencesHandler {
    // Holds every bubble; hidden while a popup is open.
    engine::GameObject* Root = nullptr;
    OneTimeTutorialBubble* MoveTutorial = nullptr;
    OneTimeTutorialBubble* StayAlive = nullptr;
    OneTimeTutorialBubble* FirstPickCompanion = nullptr;
    OneTimeTutorialBubble* KillEnemies = nullptr;
    OneTimeTutorialBubble* LevelCompleted = nullptr;
};

} // namespace Tutorial::Core
