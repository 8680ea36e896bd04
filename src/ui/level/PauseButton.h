#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"

namespace UI::Popups::Core {
class PopupsService;
}

namespace UI::Core {

// Opens the pause popup when the button on the same object is clicked.
class PauseButton : public engine::Behaviour {
public:
    // Throws std::logic_error when the object has no button.
    void Construct(UI::Popups::Core::PopupsService& popupsService);

protected:
    void OnDestroy() override;

private:
    void OnClick();

    UI::Popups::Core::PopupsService* _popupsService = nullptr;
    engine::Event<>::Token _click = 0;
};

} // namespace UI::Core
