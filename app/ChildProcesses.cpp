#include "ChildProcesses.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace app {
namespace {

int StatusOf(int waitStatus) {
    if (WIFEXITED(waitStatus)) {
        return WEXITSTATUS(waitStatus);
    }
    return WIFSIGNALED(waitStatus) ? 128 + WTERMSIG(waitStatus) : 1;
}

} // namespace

bool ChildProcesses::Start(int tag, const std::vector<std::string>& arguments, const std::string& logFile,
                           std::string& error) {
    if (arguments.empty()) {
        error = "no program to start";
        return false;
    }
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    const int result = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) {
        error = "cannot start " + arguments[0] + ": " + std::strerror(result);
        return false;
    }
    _running.push_back({pid, tag});
    return true;
}

bool ChildProcesses::WaitAny(Finished& finished) {
    while (!_running.empty()) {
        int waitStatus = 0;
        const pid_t pid = waitpid(-1, &waitStatus, 0);
        if (pid <= 0) {
            return false;
        }
        const auto child =
            std::find_if(_running.begin(), _running.end(), [pid](const Child& c) { return c.Pid == pid; });
        // A child some other part of the process started is not ours to report.
        if (child != _running.end()) {
            finished = {child->Tag, StatusOf(waitStatus)};
            _running.erase(child);
            return true;
        }
    }
    return false;
}

void ChildProcesses::StopAll() {
    for (const Child& child : _running) {
        kill(child.Pid, SIGTERM);
    }
    for (const Child& child : _running) {
        int waitStatus = 0;
        while (waitpid(child.Pid, &waitStatus, 0) < 0 && errno == EINTR) {
        }
    }
    _running.clear();
}

} // namespace app
