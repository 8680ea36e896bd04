/*
 * Checks the path from a finished run to the balance figures: the JSON report of one run is read
 * into a result, the results of many runs are summarised into one row per level, and the rows are
 * written as JSON and as an SVG chart. The reader's tests feed it report texts, while the later
 * stages start from hand-written values, so a fault in one stage does not spread to the tests of
 * the next. Those values are filled in by position, so reordering the members of a result or row
 * changes what the tests say.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "BalanceStats.h"

namespace app {
namespace {

TEST(BalanceStats, MedianOfOddEvenAndNoValues) {
    struct Case {
        std::vector<double> values;
        double median;
    };
    // No values give 0 rather than an error. The unsorted lists show that order must not matter:
    // 4, 1, 3, 2 sorts to 1, 2, 3, 4, whose two middle values average 2.5.
    const std::vector<Case> cases = {
        {{}, 0.0}, {{4.0}, 4.0}, {{3.0, 1.0, 2.0}, 2.0}, {{4.0, 1.0, 3.0, 2.0}, 2.5}, {{5.0, 5.0}, 5.0}};
    for (const Case& c : cases) {
        // The sizes 0, 1, 3, 4 and 2 all differ, so the size alone tells which case failed.
        SCOPED_TRACE(c.values.size());
        EXPECT_DOUBLE_EQ(Median(c.values), c.median);
    }
}

// Builds the text of a report around the given JSON array of levels. The top-level figures differ
// from those in the level entries, so a test can tell which of the two the reader took.
std::string Report(const std::string& levels, int companions = 2, int playerLevel = 4) {
    nlohmann::json report = {{"simulatedSeconds", 600.0},
                             {"kills", 12},
                             {"peakEnemiesAlive", 210},
                             {"peakEnemiesOnScreen", 140},
                             {"playerLevel", playerLevel}};
    report["levels"] = nlohmann::json::parse(levels);
    // Set explicitly so that a run with no companions still has an empty array here, not a missing
    // key.
    report["companions"] = nlohmann::json::array();
    for (int k = 0; k < companions; ++k) {
        report["companions"].push_back({{"type", "Knife"}, {"grade", 1}});
    }
    return report.dump();
}

TEST(BalanceStats, ReadsTheLevelARunPlayed) {
    const auto won =
        ReadBalanceRun(Report(R"([{"level": 2, "outcome": "won", "reward": 5, "seconds": 130.5, "kills": 80,
                    "peakEnemiesAlive": 180, "peakEnemiesOnScreen": 95}])"),
                       2);
    // Stops the test here on failure, since the lines below dereference the result.
    ASSERT_TRUE(won);
    EXPECT_TRUE(won->Won);
    EXPECT_DOUBLE_EQ(won->Seconds, 130.5);
    EXPECT_EQ(won->Kills, 80);
    EXPECT_EQ(won->Squad, 3) << "the player and two companions";
    EXPECT_EQ(won->PlayerLevel, 4);
    EXPECT_EQ(won->PeakEnemiesAlive, 180) << "the level's own peak, not the report's top level";
    EXPECT_EQ(won->PeakEnemiesOnScreen, 95);

    const auto lost =
        ReadBalanceRun(Report(R"([{"level": 2, "outcome": "lost", "reward": 1, "seconds": 60, "kills": 30,
                    "peakEnemiesAlive": 40, "peakEnemiesOnScreen": 30}])"),
                       2);
    ASSERT_TRUE(lost);
    EXPECT_FALSE(lost->Won);
}

TEST(BalanceStats, ARunStillPlayingAtItsFrameLimitCountsAsNotWon) {
    // With no level entry the figures come from the report's top level, and the level number from
    // the argument.
    const auto capped = ReadBalanceRun(Report("[]"), 3);
    ASSERT_TRUE(capped);
    EXPECT_FALSE(capped->Won);
    EXPECT_EQ(capped->Level, 3);
    EXPECT_DOUBLE_EQ(capped->Seconds, 600.0);
    EXPECT_EQ(capped->Kills, 12);
    EXPECT_EQ(capped->PeakEnemiesAlive, 210);
    EXPECT_EQ(capped->PeakEnemiesOnScreen, 140);
}

TEST(BalanceStats, RejectsWhatIsNoReportOfTheLevel) {
    // In order: no text, text that is not JSON, an array instead of an object, an object without
    // the run's own figures, an entry for level 1 when level 2 is asked for, and an entry for
    // level 2 that lacks both peaks.
    const std::vector<std::string> texts = {
        "",
        "not json",
        "[]",
        R"({"levels": []})",
        Report(R"([{"level": 1, "outcome": "won", "reward": 5, "seconds": 1, "kills": 1,
                    "peakEnemiesAlive": 1, "peakEnemiesOnScreen": 1}])"),
        Report(R"([{"level": 2, "outcome": "won", "reward": 5, "seconds": 1, "kills": 1}])")};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ReadBalanceRun(text, 2));
    }
}

TEST(BalanceStats, SummarisesEachLevelInTheOrderAsked) {
    // The runs of levels 1 and 2 are interleaved, so the summary has to group them itself. Level 2
    // gets the seconds 100, 60 and 80, median 80, and one win in three; level 1 gets the kills 40,
    // 10 and 60, median 40, and two wins in three.
    const std::vector<BalanceRunResult> runs = {
        {2, true, 100.0, 50, 4, 5, 200, 120}, {1, true, 90.0, 40, 3, 4, 60, 50},
        {2, false, 60.0, 20, 2, 3, 150, 90},  {1, false, 30.0, 10, 1, 2, 30, 20},
        {1, true, 120.0, 60, 5, 6, 70, 45},   {2, false, 80.0, 30, 3, 4, 90, 80}};
    // The rows follow this list, neither sorted by level nor in the order of the runs.
    const std::vector<BalanceRow> rows = SummariseBalance({2, 1, 3}, runs);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Level, 2);
    EXPECT_EQ(rows[0].Runs, 3);
    EXPECT_DOUBLE_EQ(rows[0].WinRate, 1.0 / 3.0);
    EXPECT_DOUBLE_EQ(rows[0].MedianSeconds, 80.0);
    EXPECT_DOUBLE_EQ(rows[1].WinRate, 2.0 / 3.0);
    EXPECT_DOUBLE_EQ(rows[1].MedianKills, 40.0);
    EXPECT_DOUBLE_EQ(rows[1].MedianSquad, 3.0);
    EXPECT_DOUBLE_EQ(rows[1].MedianPlayerLevel, 4.0);
    EXPECT_DOUBLE_EQ(rows[0].MedianPeakEnemiesAlive, 150.0);
    EXPECT_DOUBLE_EQ(rows[0].MedianPeakEnemiesOnScreen, 90.0);
    EXPECT_DOUBLE_EQ(rows[1].MedianPeakEnemiesAlive, 60.0);
    EXPECT_EQ(rows[2].Runs, 0) << "a level without runs still has its row";
    EXPECT_DOUBLE_EQ(rows[2].WinRate, 0.0);
}

TEST(BalanceStats, JsonHasOneRowPerLevelWithTheTalentedFiguresBeside) {
    const std::vector<BalanceRow> plain = {{1, 4, 1.0, 100.0, 50.0, 4.0, 5.0},
                                           {2, 4, 0.25, 80.0, 30.0, 3.0, 4.0}};
    // Only level 2 has talented figures, and they stand at index 0 while its plain row is at index
    // 1, so the two must be matched by level number, not by position.
    const std::vector<BalanceRow> talented = {{2, 4, 0.75, 90.0, 35.0, 4.0, 5.0}};
    const nlohmann::json rows = nlohmann::json::parse(BalanceJson(plain, talented));
    ASSERT_TRUE(rows.is_array());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].at("level"), 1);
    EXPECT_FALSE(rows[0].contains("withTalents"));
    EXPECT_EQ(rows[1].at("level"), 2);
    EXPECT_DOUBLE_EQ(rows[1].at("winRate").get<double>(), 0.25);
    EXPECT_DOUBLE_EQ(rows[1].at("withTalents").at("winRate").get<double>(), 0.75);
    for (const char* field : {"medianSeconds", "medianKills", "medianSquad", "medianPlayerLevel",
                              "medianPeakEnemiesAlive", "medianPeakEnemiesOnScreen"}) {
        EXPECT_TRUE(rows[1].contains(field)) << field;
    }
}

TEST(BalanceStats, ChartHasABarPerLevelAndSeriesAndALegendEntryPerSeries) {
    const std::vector<BalanceRow> plain = {{1, 4, 1.0}, {2, 4, 0.5}, {3, 4, 0.0}};
    auto count = [](const std::string& text, const std::string& what) {
        int found = 0;
        // The search resumes one character after the last match began, so overlapping matches
        // would count too.
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
            ++found;
        }
        return found;
    };
    const std::string single = BalanceSvg(plain, {});
    // Three bars and the legend's swatch share the series colour. Level 3 has a win rate of 0 and
    // still counts as a bar.
    EXPECT_EQ(count(single, "fill=\"#4F8FE0\""), 3 + 1);
    EXPECT_EQ(count(single, "with talents"), 0);
    const std::string both = BalanceSvg(plain, {{1, 4, 1.0}, {2, 4, 0.75}, {3, 4, 0.25}});
    EXPECT_EQ(count(both, "fill=\"#F0A830\""), 3 + 1);
    // The closing bracket and tag pin down the whole label: 0.75 is drawn as 75, which no other
    // bar in either series has.
    EXPECT_EQ(count(both, ">75</text>"), 1) << "each bar is labelled with its win rate";

    BalanceRow crowded{2, 4, 0.5};
    crowded.MedianPeakEnemiesAlive = 243.0;
    crowded.MedianPeakEnemiesOnScreen = 171.0;
    const std::string crowd = BalanceSvg({crowded}, {});
    EXPECT_EQ(count(crowd, ">243 alive</text>"), 1) << "each level names its typical peak crowd";
    EXPECT_EQ(count(crowd, ">171 in view</text>"), 1);
}

} // namespace
} // namespace app
