/*
 * Checks the percentile calculation on small tables and runs the stress mode for a few frames
 * inside the test process. The run is judged by its exit code and by the text it prints, not by
 * how fast it was.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "Game.h"
#include "StressRun.h"
#include "support/LevelFixture.h"

namespace app {
namespace {

// Nearest rank picks an existing value and never interpolates: for four values the 99th percentile
// is rank 0.99 * 4 = 3.96, rounded up to 4, the largest. Rank 0 is raised to the first value, and
// an empty list gives 0.
TEST(StressRun, PercentilesAreNearestRank) {
    std::vector<double> hundred;
    // Filled from 100 down to 1, so a Percentile that did not order its input would fail.
    for (int i = 100; i >= 1; --i) {
        hundred.push_back(i);
    }
    struct Case {
        const char* Name;
        std::vector<double> Values;
        double Percentile;
        double Expected;
    };
    const std::vector<Case> cases = {
        {"median of 1 to 100, given backwards", hundred, 50.0, 50.0},
        {"99th of 1 to 100", hundred, 99.0, 99.0},
        {"the worst is the 100th", hundred, 100.0, 100.0},
        {"one value is every percentile", {7.0}, 99.0, 7.0},
        {"the lowest rank is the first value", {3.0, 1.0, 2.0}, 0.0, 1.0},
        {"the 99th of a few frames is the worst", {1.0, 9.0, 2.0, 3.0}, 99.0, 9.0},
        {"none", {}, 50.0, 0.0},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_DOUBLE_EQ(Percentile(c.Values, c.Percentile), c.Expected);
    }
}

// A few frames of each fight: the crowd is set up as asked and held, and each figure is printed.
TEST(StressRun, HoldsBothFightsAndPrintsTheirFigures) {
    Options options;
    options.Headless = true;
    options.Stress = true;
    options.Frames = 4;
    options.AssetsDir = Tests::Support::LevelFixture::AssetsDir().string();

    testing::internal::CaptureStdout();
    const int exitCode = RunStress(options);
    const std::string printed = testing::internal::GetCapturedStdout();

    EXPECT_EQ(exitCode, 0);
    // Looks for labels and crowd sizes only, because the measured figures differ from run to run.
    for (const char* line :
         {"big fight: 2000 enemies, 48 companions", "typical fight: 300 enemies, 20 companions",
          "simulation per frame: median", "99th percentile", "allocations per frame", "real-time factor"}) {
        EXPECT_NE(printed.find(line), std::string::npos) << line << " is missing from:\n" << printed;
    }
}

// Headless is left unset, and the stress run refuses to start without it.
TEST(StressRun, NeedsHeadless) {
    Options options;
    options.Stress = true;
    EXPECT_EQ(RunStress(options), EXIT_BAD_INPUT);
}

} // namespace
} // namespace app
