#pragma once

#include <optional>
#include <string>
#include <vector>

#include "CrowdPeaks.h"
#include "RunReport.h"

namespace container {
class Scope;
}

namespace Scenes {
class GameSession;
}

namespace app {

// Watches the session frame by frame: notes every level that ends (when the way back to the menu
// starts, so its reward has been paid and saved), with one line "Level <n> <outcome>: <reward> coins" on stderr once the frame's saves are written,
// and the finished count the menu shows, and ends the run once
// the menu opens after the last level asked for (with SpendFirst, once the coins no longer pay for a
// talent, so the bot has bought what it can).
class SessionLog {
public:
    struct Limits {
        // 0: no limit.
        int Levels = 0;
        // A level still running after this many frames (0: no limit) is left for the menu, as from the
        // pause popup, so a long session outlives a level the bot cannot end.
        long long LevelFrames = 0;
        // Once the last level is played, wait in the menu until the coins no longer pay for a talent.
        bool SpendFirst = false;
    };

    SessionLog(Scenes::GameSession& session, const Limits& limits);

    // Call once per frame, after the scopes' ticks.
    void OnFrame();
    // Prints the line of a level that ended since the last frame; the frame loop's end has saved it.
    void AnnounceProgress();

    const std::vector<PlayedLevel>& Levels() const { return _levels; }
    // The last level that ended, as it stood at its end.
    const std::optional<LevelSnapshot>& LastLevel() const { return _lastLevel; }
    // The crowd of the level being watched, or of the last one, up to now.
    const CrowdPeaks& Crowd() const { return _crowd; }
    int LevelsFinished() const { return _levelsFinished; }

private:
    void TrackLevel(const container::Scope* level);
    // The price is paid when the roll ends, so this stays true while a bought talent still rolls.
    bool CanBuyTalent() const;
    bool AllLevelsPlayed() const;

    Scenes::GameSession& _session;
    Limits _limits;
    long long _levelFrames = 0;
    const container::Scope* _trackedLevel = nullptr;
    bool _trackedEnded = false;
    double _levelStart = 0.0;
    CrowdPeaks _crowd;
    std::vector<PlayedLevel> _levels;
    std::optional<LevelSnapshot> _lastLevel;
    int _levelsFinished = 0;
    std::string _unannounced;
};

} // namespace app
