/*
 * Turns the JSON reports of bot runs into figures per level and renders them as text.
 * ReadBalanceRun gives one result per report, SummariseBalance groups the results by level and
 * reduces each group with Median, and its rows feed the table, the JSON and the SVG chart. The
 * last two take a pair of row lists and join them by level number through RowOf; the list without
 * talents decides which levels appear. Text comes in and goes out as strings, and no state is kept
 * between calls.
 */
#include "BalanceStats.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace app {
namespace {

using Json = nlohmann::ordered_json;

// Leaves the level out, so that the same fields can follow it in an entry and also stand alone
// under "withTalents".
Json RowFields(const BalanceRow& row) {
    return {{"runs", row.Runs},
            {"winRate", row.WinRate},
            {"medianSeconds", row.MedianSeconds},
            {"medianKills", row.MedianKills},
            {"medianSquad", row.MedianSquad},
            {"medianPlayerLevel", row.MedianPlayerLevel},
            {"medianPeakEnemiesAlive", row.MedianPeakEnemiesAlive},
            {"medianPeakEnemiesOnScreen", row.MedianPeakEnemiesOnScreen}};
}

// The pointer leads into `rows`, so it holds only while that vector lives unchanged; null means no
// row has the level.
const BalanceRow* RowOf(const std::vector<BalanceRow>& rows, int level) {
    const auto found =
        std::find_if(rows.begin(), rows.end(), [level](const BalanceRow& row) { return row.Level == level; });
    return found == rows.end() ? nullptr : &*found;
}

std::string Format(const char* format, double a, double b = 0.0, double c = 0.0, double d = 0.0) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, format, a, b, c, d);
    return buffer;
}

} // namespace

// Works on its own copy, because sorting must not reorder the caller's vector.
double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    // The values 1, 2, 3, 4 give middle = 2, so indexes 1 and 2 are averaged to 2.5.
    return values.size() % 2 == 1 ? values[middle] : 0.5 * (values[middle - 1] + values[middle]);
}

std::optional<BalanceRunResult> ReadBalanceRun(const std::string& reportText, int level) {
    // With exceptions switched off, malformed text gives a discarded value, which is not an object
    // and so fails the check below.
    const Json report = Json::parse(reportText, nullptr, false);
    if (!report.is_object()) {
        return std::nullopt;
    }
    BalanceRunResult result;
    result.Level = level;
    // at() and get() throw on a missing key or a wrong type; the catch turns that into nullopt, so
    // a half-filled result never gets out.
    try {
        const Json& levels = report.at("levels");
        if (levels.empty()) {
            // Still running when the frame limit came.
            result.Seconds = report.at("simulatedSeconds").get<double>();
            result.Kills = report.at("kills").get<int>();
            result.PeakEnemiesAlive = report.at("peakEnemiesAlive").get<int>();
            result.PeakEnemiesOnScreen = report.at("peakEnemiesOnScreen").get<int>();
        } else {
            // The last level played must be the one asked for, or the run would be counted under
            // the wrong level.
            const Json& played = levels.back();
            if (played.at("level").get<int>() != level) {
                return std::nullopt;
            }
            result.Won = played.at("outcome").get<std::string>() == "won";
            result.Seconds = played.at("seconds").get<double>();
            result.Kills = played.at("kills").get<int>();
            result.PeakEnemiesAlive = played.at("peakEnemiesAlive").get<int>();
            result.PeakEnemiesOnScreen = played.at("peakEnemiesOnScreen").get<int>();
        }
        result.Squad = 1 + static_cast<int>(report.at("companions").size());
        result.PlayerLevel = report.at("playerLevel").get<int>();
    } catch (const Json::exception&) {
        return std::nullopt;
    }
    return result;
}

std::vector<BalanceRow> SummariseBalance(const std::vector<int>& levels,
                                         const std::vector<BalanceRunResult>& runs) {
    std::vector<BalanceRow> rows;
    // Going level by level keeps the order of `levels` and gives a row even to a level without
    // runs.
    for (const int level : levels) {
        BalanceRow row;
        row.Level = level;
        std::vector<double> seconds, kills, squad, playerLevel, peakAlive, peakOnScreen;
        int won = 0;
        for (const BalanceRunResult& run : runs) {
            if (run.Level != level) {
                continue;
            }
            ++row.Runs;
            won += run.Won ? 1 : 0;
            seconds.push_back(run.Seconds);
            kills.push_back(run.Kills);
            squad.push_back(run.Squad);
            playerLevel.push_back(run.PlayerLevel);
            peakAlive.push_back(run.PeakEnemiesAlive);
            peakOnScreen.push_back(run.PeakEnemiesOnScreen);
        }
        // The guard avoids 0 / 0 and the cast avoids integer division: 3 wins in 4 runs give 0.75.
        row.WinRate = row.Runs == 0 ? 0.0 : static_cast<double>(won) / row.Runs;
        row.MedianSeconds = Median(seconds);
        row.MedianKills = Median(kills);
        row.MedianSquad = Median(squad);
        row.MedianPlayerLevel = Median(playerLevel);
        row.MedianPeakEnemiesAlive = Median(peakAlive);
        row.MedianPeakEnemiesOnScreen = Median(peakOnScreen);
        rows.push_back(row);
    }
    return rows;
}

std::string FormatBalanceTable(const std::string& title, const std::vector<BalanceRow>& rows) {
    std::string text = title + "\n";
    text += "level  runs  win rate  median time  median kills  median squad  median player level"
            "  median peak alive  median peak on screen\n";
    for (const BalanceRow& row : rows) {
        // Format takes at most four values, so a line is built from several calls; their widths
        // must stay in step with the header above.
        text += Format("%5.0f  %4.0f", row.Level, row.Runs);
        text += Format("  %6.0f %%  %9.1f s", 100.0 * row.WinRate, row.MedianSeconds);
        text += Format("  %12.1f  %12.1f  %19.1f", row.MedianKills, row.MedianSquad, row.MedianPlayerLevel);
        text += Format("  %17.1f  %21.1f\n", row.MedianPeakEnemiesAlive, row.MedianPeakEnemiesOnScreen);
    }
    return text;
}

std::string BalanceJson(const std::vector<BalanceRow>& withoutTalents,
                        const std::vector<BalanceRow>& withTalents) {
    Json rows = Json::array();
    for (const BalanceRow& row : withoutTalents) {
        Json entry = {{"level", row.Level}};
        entry.update(RowFields(row));
        // Matched by level number, not position, so the lists may differ in order or length; a
        // level found only in `withTalents` is left out.
        if (const BalanceRow* talented = RowOf(withTalents, row.Level)) {
            entry["withTalents"] = RowFields(*talented);
        }
        rows.push_back(std::move(entry));
    }
    return rows.dump(2) + "\n";
}

std::string BalanceSvg(const std::vector<BalanceRow>& withoutTalents,
                       const std::vector<BalanceRow>& withTalents) {
    constexpr double WIDTH = 640.0, HEIGHT = 360.0;
    constexpr double LEFT = 60.0, RIGHT = 20.0, TOP = 50.0, BOTTOM = 82.0;
    constexpr const char* PLAIN = "#4F8FE0";
    constexpr const char* TALENTED = "#F0A830";
    const double plotWidth = WIDTH - LEFT - RIGHT;
    const double plotHeight = HEIGHT - TOP - BOTTOM;
    // At least 1, so that an empty list gives a chart without bars instead of a division by zero.
    const size_t count = std::max<size_t>(withoutTalents.size(), 1);
    const double slot = plotWidth / static_cast<double>(count);
    const bool talents = !withTalents.empty();
    // Ten levels give slots of 56, so two bars of 20.16 and the gap of 4 between them take 44.32.
    const double bar = slot * (talents ? 0.36 : 0.6);

    std::string svg = Format("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" "
                             "viewBox=\"0 0 %.0f %.0f\">\n",
                             WIDTH, HEIGHT, WIDTH, HEIGHT);
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"#FFFFFF\"/>\n";
    svg += "<g font-family=\"DejaVu Sans, sans-serif\" font-size=\"12\" fill=\"#333333\">\n";
    svg += Format("<text x=\"%.0f\" y=\"28\" font-size=\"16\" font-weight=\"bold\">", LEFT);
    svg += "Bot win rate per level</text>\n";
    for (int percent = 0; percent <= 100; percent += 20) {
        // SVG's y grows downwards, so the share is flipped: 100 % lies at 50, 20 % at 232.4 and 0
        // % at 278.
        const double y = TOP + plotHeight * (1.0 - percent / 100.0);
        svg += Format("<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"#DDDDDD\"/>\n", LEFT, y,
                      WIDTH - RIGHT, y);
        svg += Format("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"end\">%.0f %%</text>\n", LEFT - 6.0, y + 4.0,
                      percent);
    }
    // A rate of 0.75 gives a height of 171, so the bar's top is at 278 - 171 = 107 and its label
    // at 103.
    auto addBar = [&](double x, double rate, const char* colour) {
        const double height = plotHeight * std::clamp(rate, 0.0, 1.0);
        svg += Format("<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" ", x,
                      TOP + plotHeight - height, bar, height);
        svg += std::string("fill=\"") + colour + "\"/>\n";
        svg += Format("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\">%.0f</text>\n", x + bar / 2.0,
                      TOP + plotHeight - height - 4.0, 100.0 * rate);
    };
    for (size_t k = 0; k < withoutTalents.size(); ++k) {
        const BalanceRow& row = withoutTalents[k];
        const double centre = LEFT + slot * (static_cast<double>(k) + 0.5);
        const BalanceRow* talented = RowOf(withTalents, row.Level);
        // With talents shown, the plain bar stays left of the centre even when this level has no
        // talented row; the right half is then empty.
        addBar(talents ? centre - bar - 2.0 : centre - bar / 2.0, row.WinRate, PLAIN);
        if (talented != nullptr) {
            addBar(centre + 2.0, talented->WinRate, TALENTED);
        }
        svg += Format("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\">level %.0f</text>\n", centre,
                      TOP + plotHeight + 20.0, row.Level);
        svg +=
            Format("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\" fill=\"#777777\">%.0f alive</text>\n",
                   centre, TOP + plotHeight + 40.0, row.MedianPeakEnemiesAlive);
        svg += Format(
            "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\" fill=\"#777777\">%.0f in view</text>\n",
            centre, TOP + plotHeight + 56.0, row.MedianPeakEnemiesOnScreen);
    }
    svg += Format("<rect x=\"%.1f\" y=\"%.1f\" width=\"12\" height=\"12\" ", WIDTH - RIGHT - 250.0, 16.0);
    svg += std::string("fill=\"") + PLAIN + "\"/>\n";
    svg += Format("<text x=\"%.1f\" y=\"%.1f\">without talents</text>\n", WIDTH - RIGHT - 234.0, 26.0);
    if (talents) {
        svg += Format("<rect x=\"%.1f\" y=\"%.1f\" width=\"12\" height=\"12\" ", WIDTH - RIGHT - 130.0, 16.0);
        svg += std::string("fill=\"") + TALENTED + "\"/>\n";
        svg += Format("<text x=\"%.1f\" y=\"%.1f\">with talents</text>\n", WIDTH - RIGHT - 114.0, 26.0);
    }
    svg += Format("<text x=\"%.0f\" y=\"%.0f\" font-size=\"11\" fill=\"#777777\">", LEFT, HEIGHT - 6.0);
    svg += "Under each level, runs without talents: median of the most enemies alive and in view at "
           "once</text>\n";
    // Drawn after the bars, because later SVG elements paint over earlier ones and the base line
    // should stay visible.
    svg += Format("<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"#333333\"/>\n", LEFT,
                  TOP + plotHeight, WIDTH - RIGHT, TOP + plotHeight);
    svg += "</g>\n</svg>\n";
    return svg;
}

} // namespace app
