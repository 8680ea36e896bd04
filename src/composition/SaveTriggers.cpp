#include "composition/SaveTriggers.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/app/Application.h"
#include "engine/core/Log.h"

namespace Installers {
namespace {

// The live triggers, so the commit point can write the others' files before its own.
std::vector<SaveTriggers*>& LiveTriggers() {
    static std::vector<SaveTriggers*> live;
    return live;
}

} // namespace

SaveTriggers::SaveTriggers(engine::Application& application, std::string scopeName,
                           std::function<void()> save, std::function<void()> onResume, Role role)
    : _application(application), _scopeName(std::move(scopeName)), _save(std::move(save)),
      _onResume(std::move(onResume)), _role(role) {}

SaveTriggers::~SaveTriggers() {
    std::erase(LiveTriggers(), this);
}

void SaveTriggers::Initialize() {
    _pauseToken = _application.PauseChanged.Add(this, &SaveTriggers::OnPauseChanged);
    _quitToken = _application.Quitting.Add(this, &SaveTriggers::OnQuitting);
    _frameToken = _application.FrameEnded.Add([this] { OnFrameEnded(); });
    for (const auto& subscribe : _changes) {
        _unsubscribe.push_back(subscribe());
    }
    LiveTriggers().push_back(this);
}

void SaveTriggers::Dispose() {
    Save("its end");
    StopListening();
}

void SaveTriggers::StopListening() {
    std::erase(LiveTriggers(), this);
    for (const auto& unsubscribe : _unsubscribe) {
        unsubscribe();
    }
    _unsubscribe.clear();
    if (_pauseToken) {
        _application.PauseChanged.Remove(*_pauseToken);
        _pauseToken.reset();
    }
    if (_quitToken) {
        _application.Quitting.Remove(*_quitToken);
        _quitToken.reset();
    }
    if (_frameToken) {
        _application.FrameEnded.Remove(*_frameToken);
        _frameToken.reset();
    }
}

void SaveTriggers::OnPauseChanged(bool paused) {
    if (paused) {
        Save("the pause");
        return;
    }
    if (_onResume) {
        try {
            _onResume();
        } catch (const std::exception& error) {
            engine::Log::Error("the " + _scopeName + " failed to resume: " + error.what());
        } catch (...) {
            engine::Log::Error("the " + _scopeName + " failed to resume");
        }
    }
}

void SaveTriggers::OnQuitting() {
    Save("the quit");
}

void SaveTriggers::OnFrameEnded() {
    if (_role == Role::CommitPoint) {
        const std::vector<SaveTriggers*> live = LiveTriggers();
        for (SaveTriggers* other : live) {
            if (other != this && other->_role == Role::Scope) {
                other->SaveIfRequested();
            }
        }
    }
    SaveIfRequested();
}

void SaveTriggers::SaveIfRequested() {
    if (_requested) {
        Save("a change");
    }
}

void SaveTriggers::Save(const char* moment) {
    _requested = false;
    try {
        _save();
    } catch (const std::exception& error) {
        engine::Log::Error("the " + _scopeName + " was not saved at " + moment + ": " + error.what());
    } catch (...) {
        engine::Log::Error("the " + _scopeName + " was not saved at " + moment);
    }
}

} // namespace Installers
