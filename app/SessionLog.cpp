/*
 * Follows the session frame by frame, records levels as they end and asks the game to quit when
 * enough have been played. TrackLevel knows a new level by its changed scope pointer and takes the
 * start of a scene load as its end, while the level can still be read. _trackedEnded keeps the
 * remaining frames of that load from recording it again.
 */
#include "SessionLog.h"

#include <cstdio>

#include "container/Scope.h"
#include "core/world/LevelRuntimeModel.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "meta/Currencies.h"
#include "meta/LevelsService.h"
#include "meta/SceneLoadService.h"
#include "meta/TalentsModel.h"
#include "scenes/GameSession.h"

namespace app {

SessionLog::SessionLog(Scenes::GameSession& session, const Limits& limits)
    : _session(session), _limits(limits) {}

bool SessionLog::AllLevelsPlayed() const {
    // With a limit of 0 this stays false, so the log never ends the run by itself.
    return _limits.Levels > 0 && static_cast<int>(_levels.size()) >= _limits.Levels;
}

bool SessionLog::CanBuyTalent() const {
    const container::Scope& application = _session.ApplicationScope();
    return application.Resolve<Data::Currencies>().Get(Data::CurrencyType::Soft) >=
           application.Resolve<Models::TalentsModel>().UpgradeCost();
}

void SessionLog::AnnounceProgress() {
    if (!_unannounced.empty()) {
        std::fprintf(stderr, "%s\n", _unannounced.c_str());
        _unannounced.clear();
    }
}

void SessionLog::OnFrame() {
    // The level that ended in the frame before: its reward has been saved at that frame's end.
    AnnounceProgress();
    const container::Scope* level = _session.LevelScope();
    // Comes before the quit checks, which count the levels it adds.
    TrackLevel(level);
    // The first menu visit's tutorial ends only with its play press; a run that waits to spend ends
    // as the level that press starts comes up, the menu (and its finished tutorial) saved behind it.
    if (_limits.SpendFirst && level != nullptr && !_trackedEnded && AllLevelsPlayed()) {
        _session.App().RequestQuit();
        return;
    }
    if (const container::Scope* menu = _session.MenuScope()) {
        _levelsFinished = menu->Resolve<Services::Meta::LevelsService>().FinishedLevelsCount();
        if (AllLevelsPlayed() && !(_limits.SpendFirst && CanBuyTalent())) {
            _session.App().RequestQuit();
        }
    }
}

void SessionLog::TrackLevel(const container::Scope* level) {
    if (level != _trackedLevel) {
        _trackedLevel = level;
        _trackedEnded = false;
        _levelStart = engine::Time::TimeSinceStart();
        _levelFrames = 0;
        _crowd = {};
    }
    auto& sceneLoad = _session.ApplicationScope().Resolve<Services::Meta::SceneLoadService>();
    if (level == nullptr || _trackedEnded) {
        return;
    }
    ObserveCrowd(*level, _crowd);
    if (!sceneLoad.IsLoading()) {
        // With a limit of 600, the 600th frame counted here asks for the menu; a later call that
        // sees the load running records the level. A limit of 0 stops the test before the counter
        // moves.
        if (_limits.LevelFrames > 0 && ++_levelFrames >= _limits.LevelFrames) {
            engine::Log::Info("Level left after " + std::to_string(_levelFrames) + " frames without an end.");
            sceneLoad.LoadMeta();
        }
        return;
    }
    _trackedEnded = true;
    _lastLevel = TakeLevelSnapshot(level);
    _lastLevel->PeakEnemiesAlive = _crowd.Alive;
    _lastLevel->PeakEnemiesOnScreen = _crowd.OnScreen;
    PlayedLevel played;
    played.Level = _session.ApplicationScope().Resolve<Models::LevelRuntimeModel>().LevelNumber();
    // A level abandoned while running becomes "left" and pays 0, although the snapshot in
    // _lastLevel keeps "running" and the share RewardOf worked out.
    played.Outcome = _lastLevel->Outcome == "running" ? "left" : _lastLevel->Outcome;
    played.Reward = played.Outcome == "left" ? 0 : _lastLevel->Reward;
    played.Seconds = engine::Time::TimeSinceStart() - _levelStart;
    played.Kills = _lastLevel->Kills;
    played.PeakEnemiesAlive = _crowd.Alive;
    played.PeakEnemiesOnScreen = _crowd.OnScreen;
    played.ResidentKb = ResidentKb();
    _levels.push_back(played);
    // Held back until the next AnnounceProgress, because this frame's saves are not yet written.
    _unannounced = "Level " + std::to_string(played.Level) + " " + played.Outcome + ": " +
                   std::to_string(played.Reward) + " coins";
}

} // namespace app
