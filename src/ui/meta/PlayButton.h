#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
}

namespace Data {
class Currencies;
}

namespace Services::Meta {
class SceneLoadService;
}

namespace UI::Meta {

// Starts the selected level for ENERGY_FOR_PLAY energy. It switches itself off once it has spent, so a
// second tap can neither spend again nor start a second load; without the energy a tap does nothing.
class PlayButton : public engine::Behaviour {
public:
    // Listens to the button on the same object; std::logic_error when there is none.
    void Construct(Data::Currencies& currencies, Services::Meta::SceneLoadService& sceneLoadService);
    void TryPlay();
    engine::Button& GetButton() const { return *_button; }

protected:
    void OnDestroy() override;

private:
    Data::Currencies* _currencies = nullptr;
    Services::Meta::SceneLoadService* _sceneLoadService = nullptr;
    engine::Button* _button = nullptr;
    engine::Event<>::Token _click = 0;
};

} // namespace UI::Meta
