/*
 * Tests the analytics back end that appends each event to a file as one line of JSON. Every test
 * has its own temporary folder, sends events and then compares the text of the file. An event that
 * cannot be recorded must end in a logged error, without an exception and without harming what is
 * already on disk.
 */
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>

#include "engine/core/Log.h"
#include "services/analytics/AppMetricaRealization.h"

namespace {

using Services::Analytics::AppMetricaRealization;

class AppMetricaRealizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id and test name together keep parallel runs and the tests of one run out of
        // each other's folders.
        _folder = std::filesystem::temp_directory_path() / ("analytics_" + std::to_string(::getpid()) + "_" + std::string(test->name()));
        // Clears what an interrupted run with the same process id may have left behind.
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        // Just the path is set here; each test decides what, if anything, lies there before the
        // back end is built.
        _file = _folder / AppMetricaRealization::FILE_NAME;
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }

    // Reads the file anew at each call. A file that does not exist gives an empty text.
    std::string FileText() const {
        std::ifstream stream(_file);
        std::ostringstream text;
        text << stream.rdbuf();
        return text.str();
    }

    std::filesystem::path _folder;
    std::filesystem::path _file;
};

TEST_F(AppMetricaRealizationTest, EventsAreAppendedAsJsonLinesKeepingTheParameterOrder) {
    // The temporary stream is closed at the end of this statement, so the line is on disk before
    // the back end gets the path.
    std::ofstream(_file) << "{\"event\":\"earlier\",\"params\":{}}\n";
    AppMetricaRealization backEnd(_file);

    backEnd.SendEvent(
        "level_finished",
        {{"result", std::string("lose")}, {"reason", std::string("leave")}, {"days_since_reg", 3}}, false);
    backEnd.SendEvent("technical", {{"step_name", std::string("01_appLaunch")}, {"first_start", true}}, true);

    // The back end still exists at this point, so a line has to reach the file by the time
    // SendEvent returns. The earlier line stays in front, and the lines look alike whether or not
    // forceSend was set.
    EXPECT_EQ(FileText(),
              "{\"event\":\"earlier\",\"params\":{}}\n"
              "{\"event\":\"level_finished\",\"params\":{\"result\":\"lose\",\"reason\":\"leave\","
              "\"days_since_reg\":3}}\n"
              "{\"event\":\"technical\",\"params\":{\"step_name\":\"01_appLaunch\",\"first_start\":true}}\n");
}

TEST_F(AppMetricaRealizationTest, AFileThatCannotBeOpenedIsLoggedAndTheGameGoesOn) {
    engine::LogCapture log;
    // The folder "missing" is not created, so the file inside it cannot be opened.
    AppMetricaRealization backEnd(_folder / "missing" / AppMetricaRealization::FILE_NAME);

    EXPECT_NO_THROW(backEnd.SendEvent("level_started", {{"level_name", std::string("Level 1")}}, true));

    EXPECT_TRUE(log.ContainsError("Analytics event \"level_started\" was not recorded"));
}

TEST_F(AppMetricaRealizationTest, AnEventThatCannotBeWrittenIsLoggedAndLaterEventsStillArrive) {
    engine::LogCapture log;
    AppMetricaRealization backEnd(_file);

    // These two bytes are not valid UTF-8 and so cannot be written as JSON text.
    EXPECT_NO_THROW(backEnd.SendEvent("level_started", {{"level_name", std::string("\xff\xfe")}}, true));
    backEnd.SendEvent("level_started", {{"level_name", std::string("Level 1")}}, true);

    EXPECT_TRUE(log.ContainsError("Analytics event \"level_started\" was not recorded"));
    // Nothing of the failed event may be left in the file, since half a line would spoil the one
    // after it.
    EXPECT_EQ(FileText(), "{\"event\":\"level_started\",\"params\":{\"level_name\":\"Level 1\"}}\n");
}

// A data folder in a shared place: a link planted under the file's name must not carry the events into
// the file it points at.
TEST_F(AppMetricaRealizationTest, ALinkPlantedUnderTheFilesNameIsNeverFollowed) {
    const std::filesystem::path victim = _folder / "victim";
    std::ofstream(victim) << "keep me";
    // The link must be in place before the back end is given the path.
    std::filesystem::create_symlink(victim, _file);
    engine::LogCapture log;
    AppMetricaRealization backEnd(_file);

    backEnd.SendEvent("level_started", {{"level_name", std::string("Level 1")}}, true);

    EXPECT_TRUE(log.ContainsError("Analytics event \"level_started\" was not recorded"));
    // Reads the target by its own name, so the check does not pass through the link.
    std::ifstream stream(victim);
    std::ostringstream text;
    text << stream.rdbuf();
    EXPECT_EQ(text.str(), "keep me");
    // The link itself must also stay, neither deleted nor replaced by a regular file.
    EXPECT_TRUE(std::filesystem::is_symlink(_file));
}

} // namespace
