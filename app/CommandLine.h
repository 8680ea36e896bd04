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
    // Writes every picture of the shot table into this folder instead of playing.
    std::string Shots;
    // Window size in points; 0 keeps the engine's phone-sized default.
    int Width = 0;
    int Height = 0;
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
    // Also prints the debug lines of the log.
    bool Verbose = false;
    // With Levels: before the run ends in the menu, the bot buys every talent the coins pay for.
    bool BuyTalents = false;
    // Headless: the wall clock starts at a moment fixed by the seed and runs with the run's own time, so
    // what reads it (the talent rolls) repeats.
    bool SeedClock = false;
    // The balance run: bot runs of every level, measured.
    bool Balance = false;
    int Seeds = 50;
    std::string Out;
    // "none" or "progression".
    std::string Talents = "none";
    // Runs at once; 0 for one per core.
    int Jobs = 0;
};

struct ParseResult {
    std::optional<Options> Parsed;
    std::string Error;
};

ParseResult ParseCommandLine(const std::vector<std::string>& arguments);
const char* Usage();

} // namespace app
