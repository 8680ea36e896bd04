#pragma once

#include "ui/level/BaseStopTimePopup.h"
#include "ui/level/IInstalledPopup.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace Models {
class LevelRuntimeModel;
class WavesRuntimeModel;
} // namespace Models

namespace UI::Popups::Core {

// The notice that the level is lost; its close control ends the run. It also shows the share of the
// reward the loss still pays (the waves cleared so far), when it knows the level's models.
class LosePopup : public BaseStopTimePopup, public IInstalledPopup {
public:
    IPopup& Popup() override { return *this; }
    // Constructs itself from the level scope's models, then binds itself there.
    void Install(container::Scope& levelScope, const PopupsService& popups) override;
    // Without the models: the notice alone, the reward line hidden.
    using BaseStopTimePopup::Construct;
    void Construct(const PopupsService& popups, engine::CancellationToken lifetime,
                   const Models::WavesRuntimeModel& wavesRuntimeModel,
                   const Models::LevelRuntimeModel& levelRuntimeModel);

    // The reward line: `root` is shown only with a reward to show, `amount` holds the amount. Either may
    // be null. Set them while building the scene.
    void SetReward(engine::GameObject* root, engine::Text* amount) {
        _rewardRoot = root;
        _rewardText = amount;
    }

protected:
    void UpdateView() override;

private:
    const Models::WavesRuntimeModel* _wavesRuntimeModel = nullptr;
    const Models::LevelRuntimeModel* _levelRuntimeModel = nullptr;
    engine::GameObject* _rewardRoot = nullptr;
    engine::Text* _rewardText = nullptr;
};

} // namespace UI::Popups::Core
