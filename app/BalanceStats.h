#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

// What one bot run of one level came to, read from its report.
struct BalanceRunResult {
    int Level = 0;
    bool Won = false;
    double Seconds = 0.0;
    int Kills = 0;
    // The player's unit and its companions at the level's end.
    int Squad = 0;
    int PlayerLevel = 1;
    // The most enemies alive at once, and the most inside the camera's view at once.
    int PeakEnemiesAlive = 0;
    int PeakEnemiesOnScreen = 0;
};

// The medians of the runs of one level. A level without runs has a win rate and medians of 0.
struct BalanceRow {
    int Level = 0;
    int Runs = 0;
    double WinRate = 0.0;
    double MedianSeconds = 0.0;
    double MedianKills = 0.0;
    double MedianSquad = 0.0;
    double MedianPlayerLevel = 0.0;
    double MedianPeakEnemiesAlive = 0.0;
    double MedianPeakEnemiesOnScreen = 0.0;
};

// The middle value, or the mean of the two middle ones; 0 for none.
double Median(std::vector<double> values);

// Reads the report (the JSON the game writes with --report) of a run of `level`; nothing when it is not
// one. A run the frame limit ended before its level did counts as not won.
std::optional<BalanceRunResult> ReadBalanceRun(const std::string& reportText, int level);

// One row per level in `levels`, in that order, from the runs of that level among `runs`.
std::vector<BalanceRow> SummariseBalance(const std::vector<int>& levels,
                                         const std::vector<BalanceRunResult>& runs);

// A text table, one line per level, for a terminal.
std::string FormatBalanceTable(const std::string& title, const std::vector<BalanceRow>& rows);

// An array with one row per level of `withoutTalents`, in its order: {level, runs, winRate (0..1),
// medianSeconds, medianKills, medianSquad, medianPlayerLevel, medianPeakEnemiesAlive,
// medianPeakEnemiesOnScreen}, and when the level was also measured with
// talents, "withTalents" holding the same fields but the level.
std::string BalanceJson(const std::vector<BalanceRow>& withoutTalents,
                        const std::vector<BalanceRow>& withTalents);

// A bar chart of the win rate per level: one bar without talents and, when measured, one beside it with
// the progression's talents.
std::string BalanceSvg(const std::vector<BalanceRow>& withoutTalents,
                       const std::vector<BalanceRow>& withTalents);

} // namespace app
