/*
 * Mirrors the player's experience model in a fill bar and a level number without polling. Start
 * subscribes to the model's two change events and then runs both handlers, and OnDestroy undoes
 * the subscriptions while the owning scope is alive. Construct has to come before Start, which
 * does nothing without it.
 */
#include "ui/level/ExpProgressUI.h"

#include <string>
#include <utility>

#include "core/world/PlayerRuntimeDataModel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace UI::Core {

void ExpProgressUI::Construct(Models::PlayerRuntimeDataModel& playerRuntimeData,
                              engine::CancellationToken lifetime) {
    _playerRuntimeData = &playerRuntimeData;
    _lifetime = std::move(lifetime);
}

void ExpProgressUI::Start() {
    // The experience model exists only once the scope has initialised, which is before the first frame.
    if (_playerRuntimeData == nullptr || _expModel != nullptr) {
        return;
    }
    _expModel = &_playerRuntimeData->ExpModel();
    _expModel->ExperienceChanged.Add(this, &ExpProgressUI::OnExperienceChanged);
    _expModel->LevelChanged.Add(this, &ExpProgressUI::OnLevelChanged);
    // Draws the values the model already holds, without waiting for its next change.
    OnExperienceChanged();
    OnLevelChanged();
}

void ExpProgressUI::OnDestroy() {
    if (_expModel != nullptr && !_lifetime.IsCancellationRequested()) {
        _expModel->ExperienceChanged.Remove(this, &ExpProgressUI::OnExperienceChanged);
        _expModel->LevelChanged.Remove(this, &ExpProgressUI::OnLevelChanged);
        _expModel = nullptr;
    }
}

void ExpProgressUI::OnExperienceChanged() {
    if (_expFill != nullptr) {
        // Just the width varies: a progress of 0.25 gives 0.25 * 1090 = 272.5 units.
        _expFill->SetSizeDelta({_expModel->LevelProgress() * FILL_WIDTH, FILL_HEIGHT});
    }
}

void ExpProgressUI::OnLevelChanged() {
    if (_levelText != nullptr) {
        _levelText->SetText(std::to_string(_expModel->Level()));
    }
}

} // namespace UI::Core
