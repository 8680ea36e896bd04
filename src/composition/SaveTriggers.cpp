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
    _pauseConnection = _application.PauseChanged.Connect(this, &SaveTriggers::OnPauseChanged);
    _quitConnection = _application.Quitting.Connect(this, &SaveTriggers::OnQuitting);
}

void SaveTriggers::Dispose() {
    Save("its end");
    _pauseConnection.Reset();
    _quitConnection.Reset();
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
