#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace Tests::Support {

// The built game started as a process, as a user or a script meets it. Its stderr goes to a file, its
// stdout to a file or into a pipe that nobody reads (as with `play ... | head -c 1`); its status is the
// one a shell would see (128 + the signal that killed it). It leads a process group of its own, as a
// shell's foreground job does.
class GameProcess {
public:
    enum class Output { File, ClosedPipe };

    // Starts GAME_BINARY with `arguments`; the output files go into `folder`.
    GameProcess(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                Output output = Output::File);
    // Kills the process if it still runs.
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    pid_t Pid() const { return _pid; }
    void Signal(int signal) const;
    // To the game's process group, which its children share, as a terminal's Ctrl-C is sent.
    void SignalGroup(int signal) const;
    // Waits for the end; the exit status.
    int Wait();
    std::string Stdout() const;
    std::string Stderr() const;

    // Whether the process `pid` (not necessarily a child) still runs; a zombie counts as ended.
    static bool Alive(pid_t pid);
    // The processes whose parent is `pid`.
    static std::vector<pid_t> Children(pid_t pid);

private:
    std::filesystem::path _folder;
    pid_t _pid = -1;
    bool _waited = false;
    int _status = -1;
};

} // namespace Tests::Support
