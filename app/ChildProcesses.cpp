#include "ChildProcesses.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif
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

// In the child between fork and exec: async-signal-safe calls only. Returns only on failure, with errno set.
void BecomeChild(pid_t parent, char* const* argv, const char* logFile) {
#ifdef __linux__
    // The child ends with its parent (killed, or closed with its terminal) instead of running on
    // re-parented; SIGTERM lets it still write its report and saves.
    if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0) {
        return;
    }
#endif
    if (getppid() != parent) {
        // The parent died before the child could follow it.
        _exit(128 + SIGTERM);
    }
    const int input = open("/dev/null", O_RDONLY);
    const int output = open(logFile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (input < 0 || output < 0 || dup2(input, STDIN_FILENO) < 0 || dup2(output, STDOUT_FILENO) < 0 ||
        dup2(output, STDERR_FILENO) < 0) {
        return;
    }
    close(input);
    close(output);
    execve(argv[0], argv, environ);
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

    // The child writes its errno here when it cannot start; a successful exec closes it unwritten.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        error = "cannot start " + arguments[0] + ": " + std::strerror(errno);
        return false;
    }
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        close(report[0]);
        BecomeChild(parent, argv.data(), logFile.c_str());
        const int failure = errno;
        (void)!write(report[1], &failure, sizeof failure);
        _exit(127);
    }
    close(report[1]);
    if (pid < 0) {
        close(report[0]);
        error = "cannot start " + arguments[0] + ": " + std::strerror(errno);
        return false;
    }
    int failure = 0;
    ssize_t got = 0;
    while ((got = read(report[0], &failure, sizeof failure)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    if (got > 0) {
        int ignored = 0;
        while (waitpid(pid, &ignored, 0) < 0 && errno == EINTR) {
        }
        error = "cannot start " + arguments[0] + ": " + std::strerror(failure);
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
