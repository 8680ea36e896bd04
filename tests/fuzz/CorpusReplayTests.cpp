/*
 * Replays the stored fuzz inputs through the fuzz entry points as ordinary unit tests. Each test
 * names a corpus folder and an entry function, and an input fails only by throwing or crashing,
 * since no result is compared.
 */
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

#include "FuzzEntries.h"

namespace {

// Every committed input of a fuzz target, fed to the target's entry in this ordinary build.
void ReplayCorpus(const std::string& target, void (*entry)(const uint8_t*, size_t)) {
    const std::filesystem::path folder = std::filesystem::path(GAME_FUZZ_CORPUS) / target;
    int inputs = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        SCOPED_TRACE(file.path().filename().string());
        std::ifstream stream(file.path(), std::ios::binary);
        // The extra parentheses stop this from being parsed as a function declaration.
        const std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
        EXPECT_NO_THROW(entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        ++inputs;
    }
    // An empty folder would otherwise pass without having tested anything.
    EXPECT_GT(inputs, 0) << "no corpus in " << folder;
}

TEST(FuzzCorpus, TheSaveReaderTakesEveryCommittedInput) {
    ReplayCorpus("save_reader", Fuzz::ReadSaveInput);
}

TEST(FuzzCorpus, TheConfigLoaderTakesEveryCommittedInput) {
    ReplayCorpus("config_loader", Fuzz::LoadConfigInput);
}

} // namespace
