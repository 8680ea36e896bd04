/*
 * Turns the program's arguments into an Options value or a message saying what is wrong with them.
 * ParseCommandLine keeps two tables, one of switches that set a flag and one of options whose
 * setter converts and checks the value that follows, and walks the arguments once against both.
 * The first bad argument ends the parse. Rules that tie options together are checked after the
 * walk, so the order in which options are given does not matter to them.
 */
#include "CommandLine.h"

#include <charconv>
#include <functional>
#include <map>

#include "utils/FloatText.h"

namespace app {
namespace {

// A faster clock would leave the years the clock can show within one long session (and overflow its
// ticks); any slower one is fine.
constexpr double MAX_CLOCK_SPEED = 10000.0;

// Accepts the text only when the whole of it is a number that fits T: "12x", " 12", "+12" and an
// empty text fail, and so does "-1" for an unsigned T. On a failed conversion `out` keeps its
// value.
template <class T> bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// For a double the compiler prefers this overload to the template, so --clock-speed is parsed
// here.
bool ParseNumber(const std::string& text, double& out) { return Utils::ParseDouble(text, out); }

} // namespace

// The defaults and limits in this text are written by hand: the 50 runs repeat Options::Seeds and
// the 10000 repeats MAX_CLOCK_SPEED, so change them together.
const char* Usage() {
    return "usage: play [options]\n"
           "  --headless          run without a window (fixed 1/60 s steps)\n"
           "  --frames N          stop after N frames (headless default 600, no limit with --levels)\n"
           "  --seed S            seed of the shared random generator\n"
           "  --autoplay          let the bot drive the joystick\n"
           "  --screenshot FILE   write a PNG of the last frame\n"
           "  --report FILE       write a JSON report at the end of the run\n"
           "  --data-dir DIR      keep saves and preferences in DIR\n"
           "  --level N           start straight into level N (1-based)\n"
           "  --levels N          end the run when the N-th level played has ended\n"
           "  --assets DIR        read the game's assets from DIR\n"
           "  --buy-talents       with --levels: let the bot spend its coins on talents first\n"
           "  --seed-clock        headless: a wall clock set by the seed, so talent rolls repeat\n"
           "  --balance           measure every level with the bot (needs --out)\n"
           "  --seeds N           balance: runs per level (default 50)\n"
           "  --out DIR           balance: write balance.json and balance.svg into DIR\n"
           "  --talents KIND      balance: none, or progression to also measure with the talents\n"
           "                      a session playing the levels in order buys\n"
           "  --jobs N            balance: runs at once (default one per core)\n"
           "  --shots DIR         write the README's screenshots (and the screenshot tests') into DIR\n"
           "  --level-frames N    leave a level still running after N frames for the menu\n"
           "  --record FILE       record the run's input to FILE, for --replay\n"
           "  --replay FILE       play a recorded run back to the same end\n"
           "  --clock-speed X     the wall clock runs X times as fast as game time (above 0, at\n"
           "                      most 10000)\n"
           "  --stress            with --headless: time the simulation under a big crowd\n"
           "  --verbose           also print the log's debug lines\n"
           "  --help              show this text\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& arguments) {
    Options options;
    // Options::Seeds starts at 50, so its value cannot tell whether --seeds was given.
    bool seedsGiven = false;
    using ValueSetter = std::function<bool(const std::string&)>;
    // Each setter writes straight into `options` and returns false for a bad value. It may have
    // stored the value by then, which does no harm because a failed parse returns no options.
    const std::map<std::string, ValueSetter> valued = {
        {"--frames",
         [&](const std::string& v) { return ParseNumber(v, options.Frames) && options.Frames > 0; }},
        {"--seed",
         [&](const std::string& v) {
             // Noted separately because 0 is a valid seed and also the default.
             options.SeedGiven = true;
             return ParseNumber(v, options.Seed);
         }},
        {"--screenshot",
         [&](const std::string& v) {
             options.Screenshot = v;
             return !v.empty();
         }},
        {"--report",
         [&](const std::string& v) {
             options.Report = v;
             return !v.empty();
         }},
        {"--data-dir",
         [&](const std::string& v) {
             options.DataDir = v;
             return !v.empty();
         }},
        {"--shots",
         [&](const std::string& v) {
             options.Shots = v;
             return !v.empty();
         }},
        {"--assets",
         [&](const std::string& v) {
             options.AssetsDir = v;
             return !v.empty();
         }},
        {"--level", [&](const std::string& v) { return ParseNumber(v, options.Level) && options.Level > 0; }},
        {"--level-frames",
         [&](const std::string& v) {
             return ParseNumber(v, options.LevelFrames) && options.LevelFrames > 0;
         }},
        {"--record",
         [&](const std::string& v) {
             options.Record = v;
             return !v.empty();
         }},
        {"--replay",
         [&](const std::string& v) {
             options.Replay = v;
             return !v.empty();
         }},
        {"--clock-speed",
         [&](const std::string& v) {
             // 0 is refused because in Options it stands for the real clock; leaving the option
             // out is the way to get that.
             return ParseNumber(v, options.ClockSpeed) && options.ClockSpeed > 0.0 &&
                    options.ClockSpeed <= MAX_CLOCK_SPEED;
         }},
        {"--levels",
         [&](const std::string& v) { return ParseNumber(v, options.Levels) && options.Levels > 0; }},
        {"--seeds",
         [&](const std::string& v) {
             seedsGiven = true;
             return ParseNumber(v, options.Seeds) && options.Seeds > 0;
         }},
        {"--out",
         [&](const std::string& v) {
             options.Out = v;
             return !v.empty();
         }},
        {"--talents",
         [&](const std::string& v) {
             options.Talents = v;
             return v == "none" || v == "progression";
         }},
        {"--jobs", [&](const std::string& v) { return ParseNumber(v, options.Jobs) && options.Jobs > 0; }},
    };
    // These point into the local `options`, so it must stay in place until the walk is over.
    const std::map<std::string, bool*> switches = {
        {"--headless", &options.Headless},      {"--autoplay", &options.Autoplay}, {"--help", &options.Help},
        {"--buy-talents", &options.BuyTalents}, {"--balance", &options.Balance},   {"-h", &options.Help},
        {"--seed-clock", &options.SeedClock},   {"--stress", &options.Stress},     {"--verbose", &options.Verbose},
    };

    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (const auto s = switches.find(argument); s != switches.end()) {
            *s->second = true;
            continue;
        }
        // Names must match exactly, so "--frames=10" and a bare word both end up as unknown
        // options.
        const auto v = valued.find(argument);
        if (v == valued.end()) {
            return {std::nullopt, "unknown option '" + argument + "'"};
        }
        if (i + 1 >= arguments.size()) {
            return {std::nullopt, "option " + argument + " needs a value"};
        }
        // Steps over the value, so it is never looked up as an option itself: in "--report
        // --headless" the report's file name is "--headless" and the switch stays off.
        const std::string& value = arguments[++i];
        if (!v->second(value)) {
            return {std::nullopt, "bad value '" + value + "' for " + argument};
        }
    }
    if (options.SeedClock && !options.Headless) {
        return {std::nullopt, "--seed-clock needs --headless"};
    }
    if (options.Balance && options.Out.empty()) {
        return {std::nullopt, "--balance needs --out DIR"};
    }
    // The setter of --levels refuses 0, so 0 here means that the option was not given.
    if (options.BuyTalents && options.Levels == 0) {
        return {std::nullopt, "--buy-talents needs --levels N"};
    }
    if (seedsGiven && !options.Balance) {
        return {std::nullopt, "--seeds needs --balance"};
    }
    // --help gets no shortcut: it arrives here as a flag, after the same checks as any other
    // option, and the caller has to act on it.
    return {options, ""};
}

} // namespace app
