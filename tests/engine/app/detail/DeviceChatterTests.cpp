/*
 * Checks that text printed to standard error while a DeviceChatter holds it is appended to a log
 * by Keep, after which printing reaches the terminal again.
 */
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>

#include "engine/app/detail/DeviceChatter.h"
#include "engine/storage/TempFolder.h"

namespace engine::detail {
namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(DeviceChatter, WhatLibrariesPrintGoesToTheLogAndTheTerminalComesBack) {
    testing::TempFolder folder;
    const std::filesystem::path log = folder / "engine.log";
    // The temporary stream closes at the end of this statement, so the line is on disk before Keep
    // appends to the file.
    std::ofstream(log) << "earlier\n";
    ::testing::internal::CaptureStderr();
    {
        // Created after GoogleTest's capture has begun, so the stream it gives back is that
        // capture, where "after" is then found.
        DeviceChatter chatter;
        std::fprintf(stderr, "from stdio\n");
        const char raw[] = "from the descriptor\n";
        // Writes past stdio, straight to the descriptor, so replacing the C stream alone would
        // miss it. The - 1 leaves out the closing zero byte.
        ASSERT_EQ(::write(STDERR_FILENO, raw, sizeof(raw) - 1), static_cast<ssize_t>(sizeof(raw) - 1));
        chatter.Keep(log);
        std::fprintf(stderr, "after\n");
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "after\n");
    EXPECT_EQ(Read(log), "earlier\nfrom stdio\nfrom the descriptor\n");
}

TEST(DeviceChatter, NothingPrintedWritesNoLog) {
    testing::TempFolder folder;
    {
        DeviceChatter chatter;
        chatter.Keep(folder / "engine.log");
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "engine.log"));
}

} // namespace
} // namespace engine::detail
