#pragma once


#include "container/ScopeLifecycle.h"
#include "engine/core/Event.h"

namespace engine {
class Application;
}

namespace UI::Popups::Core {

class PopupsService;

// Opens the pause popup when the player presses Esc or a controller's Start and when the game goes to
// the background (a phone game pauses there), unless a popup is open already. An Esc that a popup's
// back button took (the focus navigator consumes it) does not reopen it.
class PauseRequests final : public container::IInitializable,
                            public container::ITickable,
                            public container::IDisposable {
public:
    PauseRequests(engine::Application& application, PopupsService& popups);

    void Initialize() override;
    void Tick() override;
    void Dispose() override;

private:
    void Pause();

    engine::Application& _application;
    PopupsService& _popups;
    engine::Connection _pauseConnection;
};

} // namespace UI::Popups::Core
