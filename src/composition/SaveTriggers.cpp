#include "composition/SaveTriggers.h"

#include <exception>
#include <utility>

#include "engine/app/Application.h"
#include "engine/core/Log.h"

namespace Installers {

SaveTriggers::SaveTriggers(engine::Application& application, std::string scopeName,
                           std::function<void()> save, std::function<void()> onResume)
    : _application(application), _scopeName(std::move(scopeName)), _save(std::move(save)),
      _onResume(std::move(onResume)) {}

void SaveTriggers::Initialize() {
    _pauseToken = _application.PauseChanged.Add(this, &SaveTriggers::OnPauseChanged);
    _quitToken = _application.Quitting.Add(this, &SaveTriggers::OnQuitting);
}

void SaveTriggers::Dispose() {
    Save("its end");
    if (_pauseToken) {
        _application.PauseChanged.Remove(*_pauseToken);
        _pauseToken.reset();
    }
    if (_quitToken) {
        _application.Quitting.Remove(*_quitToken);
        _quitToken.reset();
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

void SaveTriggers::Save(const char* moment) const {
    try {
        _save();
    } catch (const std::exception& error) {
        engine::Log::Error("the " + _scopeName + " was not saved at " + moment + ": " + error.what());
    } catch (...) {
        engine::Log::Error("the " + _scopeName + " was not saved at " + moment);
    }
}

} // namespace Installers
