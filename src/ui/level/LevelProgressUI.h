#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace Models {
class EcsRuntimeModel;
class LevelRuntimeModel;
class WavesRuntimeModel;
} // namespace Models

namespace UI::Core {

// The wave widget: the time left to survive while the wave runs, then the enemies still to beat.
class LevelProgressUI : public engine::Behaviour {
public:
    static constexpr const char* SURVIVE_TITLE = "SURVIVE";
    static constexpr const char* ENEMIES_LEFT_TITLE = "ENEMIES LEFT";

    void Construct(const Models::LevelRuntimeModel& levelRuntimeModel,
                   const Models::WavesRuntimeModel& wavesRuntimeModel,
                   const Models::EcsRuntimeModel& ecsRuntimeModel);
    // Set while building the scene; any may be left empty.
    void SetTimerText(engine::Text* text) { _timerText = text; }
    void SetTitle(engine::Text* title) { _title = title; }
    void SetTimerIcon(engine::GameObject* icon) { _timerIcon = icon; }
    void SetEnemiesIcon(engine::GameObject* icon) { _enemiesIcon = icon; }

    // Shows the models as they are now; Update calls it every frame.
    void Refresh();

protected:
    void Update() override { Refresh(); }

private:
    void Show(const char* title, std::string value, bool timer);

    const Models::LevelRuntimeModel* _levelRuntimeModel = nullptr;
    const Models::WavesRuntimeModel* _wavesRuntimeModel = nullptr;
    const Models::EcsRuntimeModel* _ecsRuntimeModel = nullptr;
    engine::Text* _timerText = nullptr;
    engine::Text* _title = nullptr;
    engine::GameObject* _timerIcon = nullptr;
    engine::GameObject* _enemiesIcon = nullptr;
};

} // namespace UI::Core
