/*
 * Checks how a list of arguments becomes either parsed options or an error text. The first two
 * tests cover accepted input and the defaults; the last is a table of rejected input with the
 * exact message for each. Some flags depend on others, so an accepted list has to bring those
 * along. The messages are compared whole, so a change of wording in the parser has to be made here
 * as well.
 */
#include <gtest/gtest.h>

#include "CommandLine.h"

namespace app {
namespace {

TEST(CommandLine, ParsesEveryFlag) {
    // The list also meets the flags' own conditions: --headless allows --seed-clock, and --levels
    // allows --buy-talents. Dropping either would turn the whole parse into an error.
    const auto result = ParseCommandLine({"--headless",   "--frames",
                                          "300",          "--seed",
                                          "42",           "--autoplay",
                                          "--screenshot", "shot.png",
                                          "--report",     "r.json",
                                          "--data-dir",   "d",
                                          "--level",      "3",
                                          "--levels",     "4",
                                          "--record",     "a.replay",
                                          "--replay",     "b.replay",
                                          "--stress",     "--clock-speed",
                                          "60",           "--level-frames",
                                          "900",          "--seed-clock",
                                          "--buy-talents", "--verbose"});
    // A failed parse leaves no options to dereference below, so the test ends here and prints the
    // parser's reason.
    ASSERT_TRUE(result.Parsed) << result.Error;
    const Options& o = *result.Parsed;
    EXPECT_TRUE(o.Headless);
    EXPECT_EQ(o.Frames, 300);
    EXPECT_EQ(o.Seed, 42u);
    EXPECT_TRUE(o.Autoplay);
    EXPECT_EQ(o.Screenshot, "shot.png");
    EXPECT_EQ(o.Report, "r.json");
    EXPECT_EQ(o.DataDir, "d");
    EXPECT_EQ(o.Level, 3);
    EXPECT_EQ(o.Levels, 4);
    EXPECT_EQ(o.Record, "a.replay");
    EXPECT_EQ(o.Replay, "b.replay");
    EXPECT_TRUE(o.Stress);
    EXPECT_DOUBLE_EQ(o.ClockSpeed, 60.0);
    EXPECT_EQ(o.LevelFrames, 900);
    EXPECT_TRUE(o.SeedClock);
    EXPECT_TRUE(o.BuyTalents);
    EXPECT_TRUE(o.Verbose);
}

TEST(CommandLine, ParsesTheBalanceFlagsWithTheirDefaults) {
    const auto plain = ParseCommandLine({"--balance", "--out", "dir"});
    ASSERT_TRUE(plain.Parsed) << plain.Error;
    EXPECT_TRUE(plain.Parsed->Balance);
    EXPECT_EQ(plain.Parsed->Out, "dir");
    // These defaults apply when the flag is absent. The 0 for jobs can only come from leaving the
    // flag out, as an explicit --jobs 0 is among the rejected cases below.
    EXPECT_EQ(plain.Parsed->Seeds, 50);
    EXPECT_EQ(plain.Parsed->Talents, "none");
    EXPECT_EQ(plain.Parsed->Jobs, 0);

    const auto full = ParseCommandLine({"--balance", "--out", "dir", "--seeds", "2", "--talents",
                                        "progression", "--jobs", "3"});
    ASSERT_TRUE(full.Parsed) << full.Error;
    EXPECT_EQ(full.Parsed->Seeds, 2);
    EXPECT_EQ(full.Parsed->Talents, "progression");
    EXPECT_EQ(full.Parsed->Jobs, 3);
}

// A rejected list yields no options at all, even when only one of its arguments is bad.
TEST(CommandLine, RejectsBadInputWithAReason) {
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    // The cases fall into four groups: an unknown flag, a flag at the end without its value, a
    // value that is malformed or out of range, and a flag without the one it depends on. A number
    // must use up its whole text, so 12x is refused rather than read as 12, and a seed of -1 is
    // refused rather than wrapped to a large unsigned number.
    const std::vector<Case> cases = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--frames"}, "option --frames needs a value"},
        {{"--frames", "ten"}, "bad value 'ten' for --frames"},
        {{"--frames", "0"}, "bad value '0' for --frames"},
        {{"--frames", "12x"}, "bad value '12x' for --frames"},
        {{"--seed", "-1"}, "bad value '-1' for --seed"},
        {{"--level", "0"}, "bad value '0' for --level"},
        {{"--levels", "0"}, "bad value '0' for --levels"},
        {{"--balance"}, "--balance needs --out DIR"},
        {{"--seed-clock", "--autoplay"}, "--seed-clock needs --headless"},
        {{"--autoplay", "--buy-talents"}, "--buy-talents needs --levels N"},
        {{"--seeds", "3"}, "--seeds needs --balance"},
        {{"--balance", "--out", "o", "--seeds", "0"}, "bad value '0' for --seeds"},
        {{"--balance", "--out", "o", "--talents", "all"}, "bad value 'all' for --talents"},
        {{"--balance", "--out", "o", "--jobs", "0"}, "bad value '0' for --jobs"},
        {{"--clock-speed", "0"}, "bad value '0' for --clock-speed"},
        {{"--clock-speed", "-2"}, "bad value '-2' for --clock-speed"},
        // Beyond what the clock's ticks hold over a run.
        {{"--clock-speed", "inf"}, "bad value 'inf' for --clock-speed"},
        {{"--clock-speed", "1e300"}, "bad value '1e300' for --clock-speed"},
        {{"--clock-speed", "1e12"}, "bad value '1e12' for --clock-speed"},
        {{"--clock-speed", "10000.5"}, "bad value '10000.5' for --clock-speed"},
        {{"--clock-speed", "nan"}, "bad value 'nan' for --clock-speed"},
        {{"--level-frames", "0"}, "bad value '0' for --level-frames"},
        {{"--replay", ""}, "bad value '' for --replay"},
    };
    for (const Case& c : cases) {
        const auto result = ParseCommandLine(c.arguments);
        // Several cases begin with the same flag, so the error compared next is what tells them
        // apart.
        EXPECT_FALSE(result.Parsed) << c.arguments.front();
        EXPECT_EQ(result.Error, c.error);
    }
    // The upper bound is inclusive: 10000 passes here, while 10000.5 fails in the table above.
    EXPECT_TRUE(ParseCommandLine({"--clock-speed", "10000"}).Parsed) << "the fastest clock";
}

} // namespace
} // namespace app
