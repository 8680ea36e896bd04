#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool Headless = false;
    long long Frames = 0;
    uint32_t Seed = 0;
    bool SeedGiven = false;
    bool Autoplay = false;
    std::string Screenshot;
    std::string DataDir;
    std::string Report;
    std::string AssetsDir;
    int Level = 0;
    // Levels to play before the run ends; 0 for no limit. Runs the bot plays default to 1.
    int Levels = 0;
    // A level still running after this many frames is left for the menu; 0 for no limit.
    long long LevelFrames = 0;
    // Writes the run's input, frame lengths and clock readings to this file.
    std::string Record;
    // Plays a recording back instead of taking input.
    std::string Replay;
    // The wall clock runs this many times as fast as game time from the real time at the start; 0 for
    // the real clock. Long headless sessions use it so energy refills as it would for a player.
    double ClockSpeed = 0.0;
    // Times the simulation under a crowd instead of playing.
    bool Stress = false;
    bool Help = false;
};

struct ParseResult {
    std::optional<Options> Parsed;
    std::string Error;
};

ParseResult ParseCommandLine(const std::vector<std::string>& arguments);
const char* Usage();

} // namespace app
