#pragma once

namespace Tutorial::Core {

class OneTimeTutorialBubble;

// The level's hint bubbles, made by the level scene.
struct CoreTutorialReferencesHandler {
    OneTimeTutorialBubble* MoveTutorial = nullptr;
    OneTimeTutorialBubble* StayAlive = nullptr;
    OneTimeTutorialBubble* FirstPickCompanion = nullptr;
    OneTimeTutorialBubble* KillEnemies = nullptr;
    OneTimeTutorialBubble* LevelCompleted = nullptr;
};

} // namespace Tutorial::Core
