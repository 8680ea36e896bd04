#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace app {

// Child processes started from an argument vector (no shell sees the arguments), a few at a time. Each
// is sent SIGTERM when its parent dies, so none outlives a parent that was killed.
class ChildProcesses {
public:
    struct Finished {
        // The caller's number for the child.
        int Tag = 0;
        // The exit status, or 128 + the signal that ended it.
        int Status = 0;
    };

    // Starts `arguments[0]` (a path) with `arguments`, its output sent to `logFile`; false (with `error`
    // set) when it cannot be started.
    bool Start(int tag, const std::vector<std::string>& arguments, const std::string& logFile,
               std::string& error);
    // Waits for any running child to end; false when none is running or the wait failed.
    bool WaitAny(Finished& finished);
    // Asks every running child to stop (SIGTERM), then waits for them all.
    void StopAll();

    int Running() const { return static_cast<int>(_running.size()); }

private:
    struct Child {
        pid_t Pid = 0;
        int Tag = 0;
    };
    std::vector<Child> _running;
};

} // namespace app
