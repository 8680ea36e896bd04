#pragma once

#include <optional>

#include "container/ScopeLifecycle.h"
#include "engine/core/Event.h"
#include "meta/ITalentsTabNotification.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace Data {
class Currencies;
}

namespace Models {
class LevelRuntimeModel;
class TalentsModel;
} // namespace Models

namespace Services::Meta {
class EnergyService;
class LevelsService;
class SceneLoadService;
} // namespace Services::Meta

namespace UI::Meta {

// The menu's widgets, made by the menu scene.
struct PlainMenuView {
    engine::Text* LevelName = nullptr;
    engine::Button* PrevLevel = nullptr;
    engine::Button* NextLevel = nullptr;
    engine::Button* Play = nullptr;
    engine::Button* Talent = nullptr;
    engine::Text* TalentCaption = nullptr;
    engine::Text* Wallet = nullptr;
    engine::Text* Energy = nullptr;
};

// The menu as plain controls: the level's name with prev/next, the play button that costs energy, the
// talent button with its price, the wallet and energy as text. The play button spends once: it stays
// off after a press, so a second tap cannot spend again or start a second load.
class PlainMenu final : public container::IInitializable,
                        public container::ITickable,
                        public container::IDisposable,
                        public Services::Meta::ITalentsTabNotification {
public:
    PlainMenu(const PlainMenuView& view, Services::Meta::LevelsService& levels,
              Services::Meta::EnergyService& energy, Data::Currencies& currencies,
              Models::TalentsModel& talents, const Models::LevelRuntimeModel& levelRuntime,
              Services::Meta::SceneLoadService& sceneLoad);

    void Initialize() override;
    void Tick() override;
    void Dispose() override;
    void SetTalentsNotification(bool active) override { _talentsNotification = active; }

    const PlainMenuView& View() const { return _view; }
    bool PlayPressed() const { return _playPressed; }

private:
    void OnPlay();
    void Refresh();

    PlainMenuView _view;
    Services::Meta::LevelsService& _levels;
    Services::Meta::EnergyService& _energy;
    Data::Currencies& _currencies;
    Models::TalentsModel& _talents;
    const Models::LevelRuntimeModel& _levelRuntime;
    Services::Meta::SceneLoadService& _sceneLoad;
    std::optional<engine::Event<>::Token> _prevToken;
    std::optional<engine::Event<>::Token> _nextToken;
    std::optional<engine::Event<>::Token> _playToken;
    bool _playPressed = false;
    bool _talentsNotification = false;
};

} // namespace UI::Meta
