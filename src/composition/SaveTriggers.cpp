/*
 * Turns application events into calls of one scope's save function. A change event only sets a
 * flag, which the end of the frame acts on, while a pause, the quit and Dispose write at once
 * whether or not the flag is set. Initialize opens the subscriptions and adds the trigger to a
 * list shared by all triggers, which the commit point walks at each frame's end.
 */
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
    // Covers a trigger destroyed without Dispose, which would leave a dangling pointer in the
    // shared list; after Dispose there is nothing left to erase.
    std::erase(LiveTriggers(), this);
}

void SaveTriggers::Initialize() {
    _pauseConnection = _application.PauseChanged.Connect(this, &SaveTriggers::OnPauseChanged);
    _quitConnection = _application.Quitting.Connect(this, &SaveTriggers::OnQuitting);
    _frameConnection = _application.FrameEnded.Connect([this] { OnFrameEnded(); });
    // The stored functions connect only when called here, so events raised while the scope is
    // still being composed or loaded request no save.
    for (const auto& subscribe : _changes) {
        _changeConnections.push_back(subscribe());
    }
    LiveTriggers().push_back(this);
}

void SaveTriggers::Dispose() {
    Save("its end");
    std::erase(LiveTriggers(), this);
    _changeConnections.clear();
    _pauseConnection.Reset();
    _quitConnection.Reset();
    _frameConnection.Reset();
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
        // By index, not over a copy: this runs every frame, and a copy would allocate each time.
        const std::vector<SaveTriggers*>& live = LiveTriggers();
        for (size_t i = 0; i < live.size(); ++i) {
            SaveTriggers* other = live[i];
            if (other != this && other->_role == Role::Scope) {
                // This clears the other trigger's flag, so its own handler writes nothing more for
                // the same change, whichever of the two handlers runs first.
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
    // Cleared before the write, so a change raised during the save still counts for a later frame.
    // A save that throws is not repeated every frame; the next change, pause, quit or Dispose
    // tries again.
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
