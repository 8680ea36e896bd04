/*
 * Charges the energy for a level and then loads the core scene, on a tap of the button that sits
 * on the same object. Construct has to run first; until then TryPlay does nothing.
 */
#include "ui/meta/PlayButton.h"

#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "meta/Currencies.h"
#include "meta/EnergyService.h"
#include "meta/SceneLoadService.h"

namespace UI::Meta {

void PlayButton::Construct(Data::Currencies& currencies, Services::Meta::SceneLoadService& sceneLoadService) {
    auto* button = GetGameObject().GetComponent<engine::Button>();
    if (button == nullptr) {
        throw std::logic_error("the play button's object '" + GetGameObject().Name() + "' has no button");
    }
    // _button doubles as the mark that the listener exists, so it is tested before being assigned
    // below. A repeated Construct replaces the services without adding a second handler, which
    // would run TryPlay twice per tap.
    if (_button == nullptr) {
        _click = button->OnClick.Add([this] { TryPlay(); });
    }
    _button = button;
    _currencies = &currencies;
    _sceneLoadService = &sceneLoadService;
}

// The null test on _currencies covers _sceneLoadService too, since Construct sets both. Spending
// comes last so that no energy is lost when a load is already running.
void PlayButton::TryPlay() {
    // A load already under way (a level left in the same frame, say) must not be joined by a second.
    if (_currencies == nullptr || _sceneLoadService->IsLoading() ||
        !_currencies->TryToSpend(Data::CurrencyType::Energy,
                                 Services::Meta::EnergyService::ENERGY_FOR_PLAY)) {
        return;
    }
    _button->SetInteractable(false);
    _sceneLoadService->LoadCore();
}

void PlayButton::OnDestroy() {
    // _click is a real token only once Construct has stored a button.
    if (_button != nullptr) {
        _button->OnClick.Remove(_click);
    }
}

} // namespace UI::Meta
