#pragma once

#include <functional>
#include <string>

#include "container/ScopeLifecycle.h"
#include "engine/core/Event.h"

namespace engine {
class Application;
}

namespace Installers {

// Writes a scope's save file when the application goes to the background, when it quits and when the
// scope ends. A failing save is logged with the moment it failed at; it never escapes a notification or
// the scope's teardown. Bind it right after the scope's save service, so the file is read before it listens.
class SaveTriggers final : public container::IInitializable, public container::IDisposable {
public:
    // `onResume`, if set, runs each time the application comes back from the background.
    SaveTriggers(engine::Application& application, std::string scopeName, std::function<void()> save,
                 std::function<void()> onResume = {});
    SaveTriggers(const SaveTriggers&) = delete;
    SaveTriggers& operator=(const SaveTriggers&) = delete;

    void Initialize() override;
    // The scope's end: saves, then stops listening.
    void Dispose() override;

private:
    void OnPauseChanged(bool paused);
    void OnQuitting();
    void Save(const char* moment) const;

    engine::Application& _application;
    std::string _scopeName;
    std::function<void()> _save;
    std::function<void()> _onResume;
    engine::Connection _pauseConnection;
    engine::Connection _quitConnection;
};

} // namespace Installers
