#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/tasks/CancellationToken.h"

namespace engine {
class RectTransform;
class Text;
} // namespace engine

namespace Models {
class PlayerExperienceModel;
class PlayerRuntimeDataModel;
} // namespace Models

namespace UI::Core {

// The experience bar: its fill grows with the progress towards the next level, beside the level number.
class ExpProgressUI : public engine::Behaviour {
public:
    // The fill's size at a full level, in canvas units.
    static constexpr float FILL_WIDTH = 1090.0f;
    static constexpr float FILL_HEIGHT = 54.0f;

    // `lifetime` is the scope's that owns the model: once it ends there is nothing to unsubscribe from.
    void Construct(Models::PlayerRuntimeDataModel& playerRuntimeData, engine::CancellationToken lifetime);
    // Set while building the scene; either may be left empty.
    void SetLevelText(engine::Text* text) { _levelText = text; }
    void SetExpFill(engine::RectTransform* fill) { _expFill = fill; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnExperienceChanged();
    void OnLevelChanged();

    Models::PlayerRuntimeDataModel* _playerRuntimeData = nullptr;
    engine::CancellationToken _lifetime;
    // The model subscribed to, so the same one is left on destroy.
    Models::PlayerExperienceModel* _expModel = nullptr;
    engine::Text* _levelText = nullptr;
    engine::RectTransform* _expFill = nullptr;
};

} // namespace UI::Core
