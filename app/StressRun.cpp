/*
 * Runs two prepared fights without a window and reports how long the simulation takes per frame
 * and how often it allocates. RunStress checks the options, then passes each load to Measure,
 * which builds a level, warms it up and times its frames one at a time. FireSteering acts after
 * each frame, in the warm-up and in the measured part, to hold the number of shots near the load's
 * figure. Stop signals are polled between frames, so an interrupted fight still yields figures for
 * the frames it measured. Results go to stdout; progress and messages go to stderr.
 */
#include "StressRun.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "FightLevel.h"
#include "Game.h"
#include "engine/app/StopSignals.h"
#include "engine/core/AllocationCounter.h"

namespace app {
namespace {

// One fight to measure. `Projectiles` is the average in flight that the steering aims for, not a
// fixed count, and it must be above zero because FireSteering divides by it.
struct StressLoad {
    const char* Name;
    FightSize Size;
    int Projectiles;
};
constexpr StressLoad BIG = {"big fight", {2000, 48, 0}, 500};
constexpr StressLoad TYPICAL = {"typical fight", {300, 20, 0}, 100};

// 3600 frames, which is 60 s of game time at FRAME_SECONDS each.
constexpr long long DEFAULT_FRAMES = 60 * 60;
constexpr double FRAME_SECONDS = 1.0 / 60.0;
// Frames run before measuring, the squad's fire already steered: the shots in the air settle.
constexpr int WARM_UP_FRAMES = 600;
// The fire is steered towards the wanted shots in the air once per this many frames, by at most a
// quarter either way, so it follows the crowd without swinging.
constexpr int STEER_FRAMES = 60;
constexpr double STEER_LIMIT = 1.25;
constexpr double PROGRESS_INTERVAL = 0.5;

using SteadyClock = std::chrono::steady_clock;

double SecondsSince(SteadyClock::time_point start) {
    return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

// Becomes true once a stop signal has arrived. The loops ask before each frame, so a frame already
// running is completed and counted.
bool Stopped() {
    return engine::StopSignals::Received() != 0;
}

// Keeps about the wanted number of shots in the air: the count in flight follows the fire rate only
// loosely (targets come and go as the player walks), so the cooldown is nudged as the fight goes.
class FireSteering {
public:
    FireSteering(FightLevel& level, int projectiles) : _level(level), _wanted(projectiles) {}

    // Call once after every RunFrame: it adds up the shots in flight and changes the cooldown only
    // when STEER_FRAMES samples are in, then starts a new window.
    void AfterFrame() {
        _sum += _level.Projectiles();
        if (++_frames < STEER_FRAMES) {
            return;
        }
        // Average shots over wanted shots. With 500 wanted and 720 on average the ratio is 1.44,
        // its root 1.2, and the cooldown grows by a fifth, which slows the fire. An average of
        // 1000 gives a root of 1.41, cut to 1.25; an average of 0 is held at 0.8, so the cooldown
        // never drops to zero in one step.
        const double ratio = _sum / (_frames * static_cast<double>(_wanted));
        _cooldown =
            static_cast<float>(_cooldown * std::clamp(std::sqrt(ratio), 1.0 / STEER_LIMIT, STEER_LIMIT));
        _level.SetSquadCooldown(_cooldown);
        _sum = 0.0;
        _frames = 0;
    }

private:
    // Held by reference, so the level must outlive the steering; Measure declares the level first
    // for that.
    FightLevel& _level;
    int _wanted;
    float _cooldown = FightLevel::SQUAD_COOLDOWN;
    double _sum = 0.0;
    int _frames = 0;
};

class Progress {
public:
    Progress(const char* name, long long total) : _name(name), _total(total), _start(SteadyClock::now()) {}

    void Show(long long done) {
        const double elapsed = SecondsSince(_start);
        // Skips the line until half a second has passed since the last one, except for the final
        // frame, which is always shown and ends the line.
        if (elapsed < _shown + PROGRESS_INTERVAL && done < _total) {
            return;
        }
        _shown = elapsed;
        // Assumes the remaining frames run at the average pace so far: 900 of 3600 done in 10 s
        // leaves 10 * 2700 / 900 = 30 s.
        const double left =
            done > 0 ? elapsed * static_cast<double>(_total - done) / static_cast<double>(done) : 0.0;
        std::fprintf(stderr, "\rstress: %s %lld/%lld frames, %.0f s left   ", _name, done, _total, left);
        if (done >= _total) {
            std::fprintf(stderr, "\n");
        }
    }

private:
    const char* _name;
    long long _total;
    SteadyClock::time_point _start;
    // Starts one interval below zero so that the first call prints at once.
    double _shown = -PROGRESS_INTERVAL;
};

// One load: set up, tuned, measured frame by frame. Stopped early on a signal with what it measured.
// `signal` is the stop signal taken, read before the fight's teardown forgets it.
std::optional<StressFigures> Measure(const std::filesystem::path& assets, const StressLoad& load,
                                     long long frames, int& signal) {
    std::fprintf(stderr, "stress: setting up the %s (%d enemies, %d companions, about %d projectiles)\n",
                 load.Name, load.Size.Enemies, load.Size.Companions, load.Projectiles);
    FightLevel level(assets, load.Size);
    level.ReserveShots(load.Projectiles);
    FireSteering steering(level, load.Projectiles);
    // A short run warms up for as long as it measures.
    for (long long frame = 0; frame < std::min<long long>(WARM_UP_FRAMES, frames) && !Stopped(); ++frame) {
        level.RunFrame();
        steering.AfterFrame();
    }
    std::vector<double> milliseconds;
    // Room for all samples is taken up front, so storing them does not reallocate between timed
    // frames.
    milliseconds.reserve(static_cast<size_t>(frames));
    StressFigures figures;
    double projectiles = 0.0;
    long long allocations = 0;
    Progress progress(load.Name, frames);
    double wall = 0.0;
    for (long long frame = 0; frame < frames && !Stopped(); ++frame) {
        // The count and the clock enclose RunFrame alone. Both are read before the sample is
        // stored and before steering and progress run, so their cost stays out of the figures.
        const engine::AllocationCount counted;
        const auto start = SteadyClock::now();
        level.RunFrame();
        const double seconds = SecondsSince(start);
        const long long made = counted.Count();
        wall += seconds;
        milliseconds.push_back(seconds * 1000.0);
        allocations += made;
        figures.WorstAllocations = std::max(figures.WorstAllocations, made);
        figures.FramesAllocating += made > 0 ? 1 : 0;
        projectiles += level.Projectiles();
        steering.AfterFrame();
        progress.Show(frame + 1);
    }
    signal = engine::StopSignals::Received();
    // A stop during the warm-up leaves no samples, and the averages and the maximum below need at
    // least one.
    if (milliseconds.empty()) {
        return std::nullopt;
    }
    // Only a warning: the figures are still returned, with the unit counts as they stand at the
    // end.
    if (level.EnemiesAlive() != load.Size.Enemies || level.Companions() != load.Size.Companions) {
        std::fprintf(stderr, "stress: the %s lost units (%d enemies, %d companions at the end)\n", load.Name,
                     level.EnemiesAlive(), level.Companions());
    }
    figures.Enemies = level.EnemiesAlive();
    figures.Companions = level.Companions();
    figures.Frames = static_cast<long long>(milliseconds.size());
    const auto count = static_cast<double>(figures.Frames);
    figures.Projectiles = projectiles / count;
    figures.AllocationsPerFrame = static_cast<double>(allocations) / count;
    // For example, 3600 frames are 60 s of game time; simulated in 6 s of wall time they give 10x.
    figures.RealTimeFactor = wall > 0.0 ? count * FRAME_SECONDS / wall : 0.0;
    figures.WorstMs = *std::max_element(milliseconds.begin(), milliseconds.end());
    figures.MedianMs = Percentile(milliseconds, 50.0);
    figures.Percentile99Ms = Percentile(milliseconds, 99.0);
    return figures;
}

void Print(const char* name, const StressFigures& figures) {
    std::printf(
        "%s: %d enemies, %d companions, %.0f projectiles in flight on average, %lld frames (%.1f s of game "
        "time)\n",
        name, figures.Enemies, figures.Companions, figures.Projectiles, figures.Frames,
        static_cast<double>(figures.Frames) * FRAME_SECONDS);
    std::printf("  simulation per frame: median %.3f ms, 99th percentile %.3f ms, worst %.3f ms\n",
                figures.MedianMs, figures.Percentile99Ms, figures.WorstMs);
    if (engine::AllocationCounterInstalled()) {
        std::printf(
            "  allocations per frame: %.2f on average, %lld at worst, %lld of %lld frames allocated\n",
            figures.AllocationsPerFrame, figures.WorstAllocations, figures.FramesAllocating, figures.Frames);
    } else {
        std::printf(
            "  allocations per frame: not counted in this build (the address sanitizer's allocator)\n");
    }
    std::printf("  real-time factor: %.1fx\n", figures.RealTimeFactor);
}

} // namespace

double Percentile(std::vector<double>& values, double percentile) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    // For 10 values the 99th percentile has rank ceil(9.9) = 10, index 9, and the median rank 5,
    // index 4. The clamp lifts percentile 0 to rank 1, which would otherwise wrap below index 0.
    const double rank = std::ceil(percentile / 100.0 * static_cast<double>(values.size()));
    const auto index = static_cast<size_t>(std::clamp(rank, 1.0, static_cast<double>(values.size()))) - 1;
    return values[index];
}

int RunStress(const Options& options) {
    if (!options.Headless) {
        std::fprintf(stderr, "--stress runs without a window: add --headless\n%s", Usage());
        return EXIT_BAD_INPUT;
    }
    if (!options.Record.empty() || !options.Replay.empty() || options.Level > 0 || options.Autoplay) {
        std::fprintf(stderr,
                     "--stress sets up its own fight: it cannot be combined with --record, --replay, --level "
                     "or --autoplay\n");
        return EXIT_BAD_INPUT;
    }
    const std::filesystem::path assets = AssetsDir(options);
    const long long frames = options.Frames > 0 ? options.Frames : DEFAULT_FRAMES;
    // Lives across both fights, so the loops in Measure can see a stop in either.
    const engine::StopSignals::Listen listen;
    const StressLoad loads[] = {BIG, TYPICAL};
    int finished = 0;
    for (const StressLoad& load : loads) {
        int signal = 0;
        const std::optional<StressFigures> figures = Measure(assets, load, frames, signal);
        if (figures) {
            Print(load.Name, *figures);
        }
        // Checked after printing, so an interrupted fight shows its partial figures but is not
        // counted as finished. The leading newline leaves the progress line, which may still be
        // open.
        if (signal != 0) {
            std::fprintf(stderr, "\nstress: stopped by %s; %d of 2 fights finished%s\n",
                         engine::StopSignals::Name(signal), finished,
                         figures ? ", the figures above cover the frames run" : "");
            return EXIT_SIGNAL_BASE + signal;
        }
        ++finished;
    }
    return 0;
}

} // namespace app
