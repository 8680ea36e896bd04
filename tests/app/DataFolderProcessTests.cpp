#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "data/ConfigLoader.h"
#include "engine/storage/TempFolder.h"
#include "meta/TalentsService.h"
#include "persistence/SaveFileNames.h"
#include "persistence/SaveSlot.h"
#include "support/LevelFixture.h"

// The built game as a player's machine runs it: whole processes on one data folder, killed, run twice,
// or saving where the disk refuses.
namespace {

namespace fs = std::filesystem;

// A running copy of the game; its standard error is read line by line, its output goes to a file.
class GameProcess {
public:
    explicit GameProcess(const std::vector<std::string>& arguments, const fs::path& output) {
        int pipeFds[2] = {-1, -1};
        if (::pipe(pipeFds) != 0) {
            ADD_FAILURE() << "no pipe";
            return;
        }
        _pid = ::fork();
        if (_pid == 0) {
            ::dup2(pipeFds[1], STDERR_FILENO);
            std::FILE* out = std::fopen(output.c_str(), "w");
            if (out != nullptr) {
                ::dup2(::fileno(out), STDOUT_FILENO);
            }
            ::close(pipeFds[0]);
            ::close(pipeFds[1]);
            std::vector<char*> argv;
            std::vector<std::string> copy = arguments;
            copy.insert(copy.begin(), GAME_BINARY);
            for (std::string& argument : copy) {
                argv.push_back(argument.data());
            }
            argv.push_back(nullptr);
            ::execv(GAME_BINARY, argv.data());
            ::_exit(127);
        }
        ::close(pipeFds[1]);
        _stderr = ::fdopen(pipeFds[0], "r");
    }
    ~GameProcess() {
        if (_pid > 0 && !_status) {
            ::kill(_pid, SIGKILL);
            Wait();
        }
        if (_stderr != nullptr) {
            std::fclose(_stderr);
        }
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // The next line of standard error; none once the process has closed it.
    std::optional<std::string> NextLine() {
        char* line = nullptr;
        size_t capacity = 0;
        const ssize_t length = _stderr == nullptr ? -1 : ::getline(&line, &capacity, _stderr);
        std::optional<std::string> result;
        if (length >= 0) {
            result = std::string(line, static_cast<size_t>(length));
            if (!result->empty() && result->back() == '\n') {
                result->pop_back();
            }
            _lines.push_back(*result);
        }
        std::free(line);
        return result;
    }
    // Every line up to the end of the stream.
    void ReadToEnd() {
        while (NextLine()) {
        }
    }
    void Kill() { ::kill(_pid, SIGKILL); }
    void Stop() { ::kill(_pid, SIGTERM); }
    // The exit status, or 128 + the signal.
    int Wait() {
        if (!_status) {
            int raw = 0;
            ::waitpid(_pid, &raw, 0);
            _status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        }
        return *_status;
    }
    const std::vector<std::string>& Lines() const { return _lines; }

private:
    pid_t _pid = -1;
    std::FILE* _stderr = nullptr;
    std::optional<int> _status;
    std::vector<std::string> _lines;
};

// Three levels of the bot's session, each left for the menu after a bounded number of frames, so that a
// level the bot cannot end still ends the session.
std::vector<std::string> SessionArguments(const fs::path& data, uint32_t seed) {
    return {"--headless", "--autoplay", "--levels", "3", "--seed", std::to_string(seed), "--frames", "10000000",
            "--level-frames", "9000", "--data-dir", data.string(), "--assets",
            Tests::Support::LevelFixture::AssetsDir().string()};
}

std::string ReadText(const fs::path& file) {
    std::ifstream stream(file);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

TEST(DataFolderProcess, ASecondCopyOnTheSameFolderExitsAtOnceWithOneLine) {
    const engine::testing::TempFolder folder;
    const fs::path data = folder.Path() / "data";
    GameProcess first(SessionArguments(data, 1), folder.Path() / "first.txt");
    // The first level's end, long after the folder was taken.
    ASSERT_TRUE(first.NextLine().has_value());

    GameProcess second(SessionArguments(data, 2), folder.Path() / "second.txt");
    second.ReadToEnd();

    EXPECT_EQ(second.Wait(), 1);
    ASSERT_EQ(second.Lines().size(), 1u) << "one line, nothing of the game's start";
    EXPECT_NE(second.Lines()[0].find("another copy of the game uses the data folder " + data.string()),
              std::string::npos)
        << second.Lines()[0];
    first.Stop();
    first.ReadToEnd();
    EXPECT_EQ(first.Wait(), 128 + SIGTERM) << "the first copy played on until stopped";
}

// A data folder whose path leaves no room for a temporary beside the save files: every save fails, as on
// a full disk, whoever runs the game (root included).
TEST(DataFolderProcess, ARunWhoseSavesFailExitsOneAndNamesTheFilesNotWritten) {
    const engine::testing::TempFolder folder;
    fs::path data = folder.Path();
    constexpr size_t FOLDER_LENGTH = 4060;
    while (data.string().size() < FOLDER_LENGTH) {
        const size_t room = FOLDER_LENGTH - data.string().size() - 1;
        data /= std::string(std::min<size_t>(room == 0 ? 1 : room, 200), 'd');
    }
    ASSERT_EQ(data.string().size(), FOLDER_LENGTH);
    const fs::path report = folder.Path() / "report.json";
    std::vector<std::string> arguments = SessionArguments(data, 1);
    arguments[3] = "1";
    arguments.insert(arguments.end(), {"--report", report.string()});
    GameProcess run(arguments, folder.Path() / "summary.txt");
    run.ReadToEnd();

    EXPECT_EQ(run.Wait(), 1);
    const std::string summary = ReadText(folder.Path() / "summary.txt");
    EXPECT_NE(summary.find(" notSaved="), std::string::npos) << summary;
    EXPECT_NE(summary.find(std::string(Persistence::PROJECT_SAVE_NAME)), std::string::npos) << summary;
    const nlohmann::json written = nlohmann::json::parse(ReadText(report));
    ASSERT_TRUE(written.at("saveErrors").is_array());
    std::set<std::string> files;
    for (const auto& error : written.at("saveErrors")) {
        files.insert(error.get<std::string>().substr(0, error.get<std::string>().find(':')));
    }
    EXPECT_TRUE(files.count(std::string(Persistence::PROJECT_SAVE_NAME))) << written.at("saveErrors").dump();
    EXPECT_TRUE(files.count(std::string(Persistence::META_SAVE_NAME))) << written.at("saveErrors").dump();
}

// What the data folder holds between two copies of the game.
struct Progress {
    uint64_t Soft = 0;
    int64_t Talents = 0;
    int64_t Finished = 0;
    // The soft currency ever earned: what is left plus the prices of the talents bought.
    uint64_t Earned() const {
        uint64_t paid = 0;
        for (int64_t purchase = 0; purchase < Talents; ++purchase) {
            paid += Services::Meta::TalentsService::CalculateUpgradeCost(purchase);
        }
        return Soft + paid;
    }
};

Progress ReadProgress(const fs::path& data) {
    const Data::ApplicationConfig config =
        Data::ConfigLoader::LoadApplicationConfig(Tests::Support::LevelFixture::AssetsDir() / "config" /
                                                  "application.json");
    const auto load = [&data](std::string_view name, const std::string& password) {
        const fs::path file = data / name;
        return fs::exists(file) ? Persistence::SaveSlot::Load(ReadText(file), password).at("Data")
                                : nlohmann::ordered_json::object();
    };
    const nlohmann::ordered_json project = load(Persistence::PROJECT_SAVE_NAME, config.SavePasswords.Project);
    const nlohmann::ordered_json meta = load(Persistence::META_SAVE_NAME, config.SavePasswords.Meta);
    Progress progress;
    progress.Soft = project.contains("Data.Currencies")
                        ? project["Data.Currencies"]["Currencies"]["Soft"].get<uint64_t>()
                        : 100;
    // The application's levels decide; the menu's copy counts only for a save made before they existed.
    const nlohmann::ordered_json levels = project.contains("Models.TalentsModel")
                                              ? project["Models.TalentsModel"]["Levels"]
                                              : nlohmann::ordered_json::object();
    for (const auto& [stat, level] : levels.items()) {
        progress.Talents += level.get<int64_t>();
    }
    if (levels.empty() && meta.contains("Services.Meta.TalentsService")) {
        for (const auto& [stat, upgrade] : meta["Services.Meta.TalentsService"]["TalentUpgrades"].items()) {
            progress.Talents += upgrade["Level"].get<int64_t>();
        }
    }
    if (meta.contains("Services.Meta.LevelsService")) {
        progress.Finished = meta["Services.Meta.LevelsService"]["FinishedLevelsCount"].get<int64_t>();
    }
    return progress;
}

// The rewards a level can pay: the whole one once won, a share per cleared wave once lost.
std::set<uint64_t> PossibleRewards() {
    const nlohmann::json levels = nlohmann::json::parse(
        ReadText(Tests::Support::LevelFixture::AssetsDir() / "config" / "levels.json"));
    std::set<uint64_t> rewards{0};
    for (const auto& level : levels.at("_levels")) {
        const auto reward = level.at("SoftReward").get<uint64_t>();
        rewards.insert(reward);
        const uint64_t waves = level.at("Waves").size();
        for (uint64_t cleared = 1; waves > 0 && cleared < waves; ++cleared) {
            rewards.insert(reward / waves * cleared);
        }
    }
    return rewards;
}

uint64_t RewardOfLine(const std::string& line) {
    const size_t colon = line.rfind(": ");
    if (line.rfind("Level ", 0) != 0 || colon == std::string::npos || !line.ends_with(" coins")) {
        return 0;
    }
    return std::stoull(line.substr(colon + 2));
}

// A session killed with SIGKILL at moments spread over it and started again from the same folder each
// time: every reward the game announced is kept, at most the one it had not announced yet is added, and
// every talent kept was paid for (the earned total would show a level without its price, or a price
// without its level). The kill comes after a line the game printed, never after a time.
TEST(DataFolderProcess, KilledAtAnyMomentTheProgressIsOneThePlayerSaw) {
    const engine::testing::TempFolder folder;
    const fs::path data = folder.Path() / "data";
    const std::set<uint64_t> rewards = PossibleRewards();
    std::mt19937 random(19);
    Progress before;
    before.Soft = 100;
    constexpr int ROUNDS = 3;
    for (int round = 0; round < ROUNDS; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // A session prints a line as each of its three levels ends.
        const int killAfter = std::uniform_int_distribution<int>(1, 3)(random);
        GameProcess game(SessionArguments(data, static_cast<uint32_t>(round + 1)), folder.Path() / "out.txt");
        for (int line = 0; line < killAfter && game.NextLine(); ++line) {
        }
        game.Kill();
        game.ReadToEnd();
        game.Wait();
        uint64_t announced = 0;
        for (const std::string& line : game.Lines()) {
            announced += RewardOfLine(line);
        }

        const Progress after = ReadProgress(data);
        EXPECT_GE(after.Talents, before.Talents);
        EXPECT_GE(after.Finished, before.Finished);
        ASSERT_GE(after.Earned(), before.Earned() + announced)
            << "an announced reward or a payment was lost; soft " << after.Soft << ", talents " << after.Talents;
        const uint64_t unannounced = after.Earned() - before.Earned() - announced;
        EXPECT_TRUE(rewards.count(unannounced))
            << "coins or talents rose by " << unannounced << " without a level's reward";
        before = after;
    }
}

} // namespace
