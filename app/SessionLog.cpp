#include "SessionLog.h"

#include "container/Scope.h"
#include "core/world/LevelRuntimeModel.h"
#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "meta/Currencies.h"
#include "meta/LevelsService.h"
#include "meta/SceneLoadService.h"
#include "meta/TalentsModel.h"
#include "scenes/GameSession.h"

namespace app {

SessionLog::SessionLog(Scenes::GameSession& session, int levelsToPlay, bool spendFirst)
    : _session(session), _levelsToPlay(levelsToPlay), _spendFirst(spendFirst) {}

bool SessionLog::CanBuyTalent() const {
    const container::Scope& application = _session.ApplicationScope();
    return application.Resolve<Data::Currencies>().Get(Data::CurrencyType::Soft) >=
           application.Resolve<Models::TalentsModel>().UpgradeCost();
}

void SessionLog::OnFrame() {
    TrackLevel(_session.LevelScope());
    if (const container::Scope* menu = _session.MenuScope()) {
        _levelsFinished = menu->Resolve<Services::Meta::LevelsService>().FinishedLevelsCount();
        if (_levelsToPlay > 0 && static_cast<int>(_levels.size()) >= _levelsToPlay &&
            !(_spendFirst && CanBuyTalent())) {
            _session.App().RequestQuit();
        }
    }
}

void SessionLog::TrackLevel(const container::Scope* level) {
    if (level != _trackedLevel) {
        _trackedLevel = level;
        _trackedEnded = false;
        _levelStart = engine::Time::TimeSinceStart();
    }
    if (level == nullptr || _trackedEnded ||
        !_session.ApplicationScope().Resolve<Services::Meta::SceneLoadService>().IsLoading()) {
        return;
    }
    _trackedEnded = true;
    _lastLevel = TakeLevelSnapshot(level);
    PlayedLevel played;
    played.Level = _session.ApplicationScope().Resolve<Models::LevelRuntimeModel>().LevelNumber();
    played.Outcome = _lastLevel->Outcome == "running" ? "left" : _lastLevel->Outcome;
    played.Reward = played.Outcome == "left" ? 0 : _lastLevel->Reward;
    played.Seconds = engine::Time::TimeSinceStart() - _levelStart;
    played.Kills = _lastLevel->Kills;
    _levels.push_back(played);
}

} // namespace app
