/*
 * Starts the game with fork and execve, sends it signals, collects its exit status and reads
 * process states from /proc. The constructor prepares the arguments and pipe before forking; the
 * child then redirects its streams, enters its own group and becomes the game. Output goes through
 * files in the given folder, so it can be read during the run or after it. Wait reaps the process
 * once and keeps the status, which the destructor relies on to decide whether anything is left to
 * kill.
 */
#include "support/GameProcess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program. It hands the test's environment on to the game.
extern char** environ;

namespace Tests::Support {
namespace {

// A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The state letter of /proc/PID/stat ('Z' for a zombie), or 0 when there is no such process.
char StateOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line)) {
        return 0;
    }
    // The command name in parentheses may hold spaces; the state follows the last ')'.
    const size_t close = line.rfind(')');
    // For "42 (a) b) S 1" the last ')' is followed by a space, so the state 'S' is two places on.
    // A line cut short gives 0.
    return close == std::string::npos || close + 2 >= line.size() ? 0 : line[close + 2];
}

// The parent is the field after the state: "42 (game) S 7" gives 7. A process that has gone gives
// 0.
pid_t ParentOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line)) {
        return 0;
    }
    const size_t close = line.rfind(')');
    if (close == std::string::npos) {
        return 0;
    }
    std::istringstream rest(line.substr(close + 2));
    char state = 0;
    pid_t parent = 0;
    rest >> state >> parent;
    return parent;
}

} // namespace

GameProcess::GameProcess(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                         Output output)
    : _folder(folder) {
    std::filesystem::create_directories(folder);
    // argv points into these strings, so the list must be complete before the pointers are taken
    // and must outlive execve.
    std::vector<std::string> all = {GAME_BINARY};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : all) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    const std::string out = (folder / "stdout.txt").string();
    const std::string err = (folder / "stderr.txt").string();
    int pipeEnds[2] = {-1, -1};
    if (output == Output::ClosedPipe && pipe(pipeEnds) != 0) {
        throw std::runtime_error("cannot make a pipe");
    }

    _pid = fork();
    if (_pid == 0) {
        const int stdoutFd = output == Output::ClosedPipe
                                 ? pipeEnds[1]
                                 : open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int stderrFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int input = open("/dev/null", O_RDONLY);
        if (stdoutFd < 0 || stderrFd < 0 || input < 0 || dup2(stdoutFd, STDOUT_FILENO) < 0 ||
            dup2(stderrFd, STDERR_FILENO) < 0 || dup2(input, STDIN_FILENO) < 0) {
            // _exit skips the exit handlers and buffered output copied from the test process. 127
            // is what a shell reports for a command it cannot run.
            _exit(127);
        }
        if (output == Output::ClosedPipe) {
            // A read end left open in the child would count as a reader, and the game's writes
            // would not meet a closed pipe.
            close(pipeEnds[0]);
        }
        setpgid(0, 0);
        // The test's own ignored or blocked signals must not reach the game.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        // An ignored signal stays ignored across execve. With the default action a write to the
        // closed pipe ends the game, which Wait reports as 128 + 13 = 141 on Linux.
        signal(SIGPIPE, SIG_DFL);
        execve(argv[0], argv.data(), environ);
        _exit(127);
    }
    if (output == Output::ClosedPipe) {
        // Nobody reads: the game's first write past the pipe's buffer, or any after this, meets a closed
        // pipe.
        close(pipeEnds[0]);
        close(pipeEnds[1]);
    }
    // Checked after the pipe ends are closed, so a failed fork does not leak them.
    if (_pid < 0) {
        throw std::runtime_error("cannot start the game");
    }
    // Also here, so the group exists before the first signal sent to it whichever side runs first.
    setpgid(_pid, _pid);
}

GameProcess::~GameProcess() {
    if (!_waited && _pid > 0) {
        kill(_pid, SIGKILL);
        Wait();
    }
}

void GameProcess::Signal(int signal) const {
    kill(_pid, signal);
}

void GameProcess::SignalGroup(int signal) const {
    // A negative number addresses a group, and the group's number equals _pid because the game
    // leads it.
    kill(-_pid, signal);
}

int GameProcess::Wait() {
    // A process can be reaped only once, so later calls return the stored status.
    if (_waited) {
        return _status;
    }
    int waitStatus = 0;
    // A signal caught by the test can interrupt the wait, which then starts again.
    while (waitpid(_pid, &waitStatus, 0) < 0 && errno == EINTR) {
    }
    _waited = true;
    // An exit with 3 gives 3; death by SIGKILL, signal 9, gives 137.
    _status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
    return _status;
}

std::string GameProcess::Stdout() const {
    return ReadFile(_folder / "stdout.txt");
}

std::string GameProcess::Stderr() const {
    return ReadFile(_folder / "stderr.txt");
}

bool GameProcess::Alive(pid_t pid) {
    const char state = StateOf(pid);
    return state != 0 && state != 'Z' && state != 'X';
}

std::vector<pid_t> GameProcess::Children(pid_t pid) {
    std::vector<pid_t> children;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        // Process folders in /proc have purely numeric names; this also keeps std::stol from
        // meeting text it cannot parse.
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        const pid_t candidate = static_cast<pid_t>(std::stol(name));
        // A process that ended since the listing reads as parent 0 and drops out.
        if (ParentOf(candidate) == pid) {
            children.push_back(candidate);
        }
    }
    return children;
}

} // namespace Tests::Support
