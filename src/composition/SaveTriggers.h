#pragma once

#include <functional>
#include <string>
#include <vector>

#include "container/ScopeLifecycle.h"
#include "engine/core/Event.h"

namespace engine {
class Application;
}

namespace Installers {

// Writes a scope's save file when the application goes to the background, when it quits and when the
// scope ends, and at the end of a frame in which something the player would miss changed (at most one
// write per frame, none while nothing changed). A failing save is logged with the moment it failed at; it
// never escapes a notification or the scope's teardown. Bind it right after the scope's save service, so
// the file is read before it listens.
//
// The application's file is the commit point: at a frame's end the other scopes' files are written first,
// so a kill between the two writes leaves the application's file, which decides, at the older state.
class SaveTriggers final : public container::IInitializable, public container::IDisposable {
public:
    enum class Role { Scope, CommitPoint };

    // `onResume`, if set, runs each time the application comes back from the background.
    SaveTriggers(engine::Application& application, std::string scopeName, std::function<void()> save,
                 std::function<void()> onResume = {}, Role role = Role::Scope);
    SaveTriggers(const SaveTriggers&) = delete;
    SaveTriggers& operator=(const SaveTriggers&) = delete;
    ~SaveTriggers() override;

    // Each raise of `changed` asks for a save at the end of the frame. Call before Initialize.
    template <class... Args> void SaveOnChange(engine::Event<Args...>& changed) {
        _changes.push_back([this, &changed] { return changed.Connect([this](const Args&...) { _requested = true; }); });
    }

    void Initialize() override;
    // The scope's end: saves, then stops listening.
    void Dispose() override;

    bool SaveRequested() const { return _requested; }

private:
    void OnPauseChanged(bool paused);
    void OnQuitting();
    void OnFrameEnded();
    void SaveIfRequested();
    void Save(const char* moment);

    engine::Application& _application;
    std::string _scopeName;
    std::function<void()> _save;
    std::function<void()> _onResume;
    Role _role;
    bool _requested = false;
    // Subscriptions made at Initialize.
    std::vector<std::function<engine::Connection()>> _changes;
    std::vector<engine::Connection> _changeConnections;
    engine::Connection _pauseConnection;
    engine::Connection _quitConnection;
    engine::Connection _frameConnection;
};

} // namespace Installers
