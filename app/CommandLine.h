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
    bool Help = false;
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
