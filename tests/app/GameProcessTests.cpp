#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/storage/TempFolder.h"
#include "support/GameProcess.h"
#include "support/LevelFixture.h"

namespace {

namespace fs = std::filesystem;
using Tests::Support::GameProcess;

// Far more than any of these runs takes to reach the state waited for, even under the sanitizers on a
// busy machine; only a fault makes a wait run out.
constexpr int PATIENCE_SECONDS = 120;

// Waits until `done` holds; false when the patience ran out.
template <class Predicate> bool Eventually(Predicate done) {
    constexpr int POLLS_PER_SECOND = 20;
    for (int poll = 0; poll < PATIENCE_SECONDS * POLLS_PER_SECOND; ++poll) {
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1000 / POLLS_PER_SECOND));
    }
    return done();
}

// Whether `pid` has a handler of its own for `signal` (the game's stop signals are caught only while
// its frame loop runs).
bool Catches(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("SigCgt:", 0) == 0) {
            const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
            return (mask >> (signal - 1) & 1) != 0;
        }
    }
    return false;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

class GameProcesses : public ::testing::Test {
protected:
    // A headless bot run of level 1 long enough to be stopped while it plays.
    std::vector<std::string> LongRun(const std::string& name) const {
        return {"--headless", "--autoplay",
                "--level",    "1",
                "--seed",     "3",
                "--frames",   "100000000",
                "--assets",   Tests::Support::LevelFixture::AssetsDir().string(),
                "--data-dir", Data(name).string(),
                "--report",   (_folder.Path() / (name + ".json")).string()};
    }
    fs::path Data(const std::string& name) const { return _folder.Path() / (name + "-data"); }

    engine::testing::TempFolder _folder;
};

// Closing the terminal (or losing the connection) stops the run as SIGTERM does: at the end of a frame,
// with its summary, report and saves.
TEST_F(GameProcesses, SighupStopsTheRunWithItsSummaryReportAndSaves) {
    GameProcess game(LongRun("hangup"), _folder.Path() / "hangup");
    ASSERT_TRUE(Eventually([&] { return Catches(game.Pid(), SIGHUP); }))
        << "the frame loop never took SIGHUP";
    game.Signal(SIGHUP);

    EXPECT_EQ(game.Wait(), 128 + SIGHUP);
    EXPECT_NE(game.Stdout().find(" stoppedBy=SIGHUP"), std::string::npos) << game.Stdout();
    EXPECT_TRUE(fs::exists(_folder.Path() / "hangup.json"));
    EXPECT_TRUE(fs::exists(Data("hangup") / "tolmeka.project.vandrel.store"));
}

// `play ... | head -c 1`: the reader goes away, the game's writes to it fail, and the run still ends by
// its own rules, saves and report written.
TEST_F(GameProcesses, AReaderThatGoesAwayDoesNotEndTheRun) {
    std::vector<std::string> arguments = LongRun("piped");
    arguments[7] = "120";
    GameProcess game(arguments, _folder.Path() / "piped", GameProcess::Output::ClosedPipe);

    EXPECT_EQ(game.Wait(), 0) << game.Stderr();
    std::ifstream report(_folder.Path() / "piped.json");
    ASSERT_TRUE(report.good());
    EXPECT_EQ(nlohmann::json::parse(report).at("frames"), 120);
    EXPECT_TRUE(fs::exists(Data("piped") / "tolmeka.project.vandrel.store"));
}

class BalanceProcess : public GameProcesses {
protected:
    // Two runs at once that would play for days.
    std::vector<std::string> Balance() const {
        return {"--balance",
                "--out",
                (_folder.Path() / "balance").string(),
                "--seeds",
                "2",
                "--levels",
                "1",
                "--jobs",
                "2",
                "--frames",
                "100000000",
                "--assets",
                Tests::Support::LevelFixture::AssetsDir().string()};
    }

    // The balance run's children once both play (their frame loops take the stop signals).
    static std::vector<pid_t> PlayingChildren(const GameProcess& balance) {
        std::vector<pid_t> children;
        Eventually([&] {
            children = GameProcess::Children(balance.Pid());
            return children.size() == 2 &&
                   std::all_of(children.begin(), children.end(), [](pid_t c) { return Catches(c, SIGTERM); });
        });
        return children;
    }
};

TEST_F(BalanceProcess, ItsRunsEndWithTheBalanceRunWhenItIsKilled) {
    GameProcess balance(Balance(), _folder.Path() / "killed");
    const std::vector<pid_t> children = PlayingChildren(balance);
    ASSERT_EQ(children.size(), 2u);
    balance.Signal(SIGKILL);
    EXPECT_EQ(balance.Wait(), 128 + SIGKILL);

    for (const pid_t child : children) {
        EXPECT_TRUE(Eventually([child] { return !GameProcess::Alive(child); }))
            << "run " << child << " outlived the balance run";
        if (GameProcess::Alive(child)) {
            kill(child, SIGKILL);
        }
    }
}

// Ctrl-C reaches the balance run and its runs alike; the runs it stops did not fail.
TEST_F(BalanceProcess, RunsStoppedByCtrlCCountAsStoppedNotFailed) {
    GameProcess balance(Balance(), _folder.Path() / "interrupted");
    ASSERT_EQ(PlayingChildren(balance).size(), 2u);
    balance.SignalGroup(SIGINT);

    EXPECT_EQ(balance.Wait(), 128 + SIGINT);
    const std::string errors = balance.Stderr();
    EXPECT_EQ(errors.find("failed:"), std::string::npos) << errors;
    EXPECT_NE(errors.find(", 0 failed, "), std::string::npos) << errors;
    EXPECT_NE(errors.find("stopped by SIGINT"), std::string::npos) << errors;
}

// An output path that holds something other than a regular file would be replaced by the file written
// over it (a device node, a FIFO, a link or a socket turned into a plain file): refused before the run.
TEST_F(GameProcesses, AnOutputPathThatIsNotARegularFileIsRefusedBeforeTheRun) {
    const fs::path targets = _folder.Path() / "targets";
    fs::create_directories(targets);
    const fs::path fifo = targets / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const fs::path link = targets / "link-to-fifo";
    fs::create_symlink(fifo, link);
    const fs::path socketPath = targets / "socket";
    const int socketFd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketPath.string().size(), sizeof address.sun_path);
    socketPath.string().copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(bind(socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    struct Target {
        fs::path Path;
        const char* Is;
        fs::file_type Type;
    };
    std::vector<Target> kinds = {{fifo, "a FIFO", fs::file_type::fifo},
                                 {link, "a symbolic link", fs::file_type::symlink},
                                 {socketPath, "a socket", fs::file_type::socket}};
    // A device node like the null device, where the test may make one; it lives in the temporary folder.
    const fs::path device = targets / "device";
    if (mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0) {
        kinds.push_back({device, "a device", fs::file_type::character});
    }

    for (const char* flag : {"--report", "--screenshot", "--record"}) {
        for (const Target& target : kinds) {
            SCOPED_TRACE(std::string(flag) + " " + target.Is);
            const std::string name = std::string(flag).substr(2) + "-" + target.Path.filename().string();
            GameProcess game({"--headless", "--frames", "5", "--data-dir", Data(name).string(), flag,
                              target.Path.string()},
                             _folder.Path() / name);

            EXPECT_EQ(game.Wait(), 2);
            EXPECT_EQ(Lines(game.Stderr()),
                      std::vector<std::string>{"cannot write " + std::string(flag) + " '" +
                                               target.Path.string() + "': it is " + target.Is})
                << game.Stderr();
            EXPECT_EQ(fs::symlink_status(target.Path).type(), target.Type) << "the target was replaced";
            EXPECT_FALSE(fs::exists(Data(name))) << "the run started";
        }
    }
    close(socketFd);
}

} // namespace
