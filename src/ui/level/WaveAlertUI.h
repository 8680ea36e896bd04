#pragma once

#include "data/WaveEnums.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace Models {
class WavesRuntimeModel;
}

namespace UI::Core {

// The banner that announces an elite enemy or a big wave for a moment of game time.
class WaveAlertUI : public engine::Behaviour {
public:
    static constexpr const char* ELITE_ENEMY_TEXT = "Elite enemy is coming";
    static constexpr const char* BIG_WAVE_TEXT = "Big wave is coming";
    static constexpr float SHOW_SECONDS = 2.0f;

    // The banner's routines end with `lifetime`, the level scope's.
    void Construct(Models::WavesRuntimeModel& wavesRuntimeModel, engine::CancellationToken lifetime);
    // Set while building the scene; the root is hidden until an alert comes.
    void SetAlertText(engine::Text* text) { _alertText = text; }
    void SetAlertRoot(engine::GameObject* root) { _alertRoot = root; }

    // The banner's text for an alert; empty for none.
    static const char* AlertText(Data::WaveAlertType alert);

protected:
    void Update() override;

private:
    engine::Task<> ShowAlert(Data::WaveAlertType alert);

    Models::WavesRuntimeModel* _wavesRuntimeModel = nullptr;
    engine::CancellationToken _lifetime;
    engine::Text* _alertText = nullptr;
    engine::GameObject* _alertRoot = nullptr;
};

} // namespace UI::Core
