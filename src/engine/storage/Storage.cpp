/*
 * Manages the process-wide data folder: one lock, one path and one preference store, held in
 * globals without a mutex, so calls must not overlap between threads. Init finds the folder, locks
 * it, clears leftover temporaries and loads the store, in that order; Shutdown undoes this. The
 * store in turn calls ReadFile and WriteFileAtomic, which work on plain paths and need no Init. A
 * write goes to a new temporary that is synced, closed and renamed over the target, after which
 * the folder is synced and AfterCompletedWrite runs.
 */
#include "engine/storage/Storage.h"

#include <SDL.h>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <stdexcept>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/StorageError.h"
#include "engine/storage/WriteHook.h"

namespace engine {
namespace {

constexpr size_t NO_INTERRUPTION = std::numeric_limits<size_t>::max();
constexpr std::string_view TEMPORARY_MARK = ".tmp-";
// A name taken by someone else's file is skipped; this many in a row means something is wrong.
constexpr int TEMPORARY_ATTEMPTS = 100;

// An empty dataPath, an unset preferences and a lockFd of -1 together mean not initialised.
struct State {
    std::filesystem::path dataPath;
    std::optional<PreferenceStore> preferences;
    int lockFd = -1;
};

State g_state;
size_t g_interruptAfter = NO_INTERRUPTION;
unsigned long long g_temporaryCount = 0;

// Closes on every path out of a function.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor() {
        if (_fd >= 0) {
            ::close(_fd);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return _fd; }
    bool Valid() const { return _fd >= 0; }
    // close() can report a delayed write error, so it is checked once, here.
    bool Close() {
        // Forgets the number before closing: a second close from the destructor could hit a
        // descriptor opened since under the same number.
        const int fd = _fd;
        _fd = -1;
        return ::close(fd) == 0;
    }

private:
    int _fd;
};

// Takes the errno value as an argument because later calls may overwrite errno, and returns false
// so that callers can return it directly.
bool LogWriteFailure(const std::filesystem::path& path, std::string_view step, int error,
                     std::string* failure) {
    const std::string reason = std::string(step) + " (" + std::strerror(error) + ")";
    Log::Error("Could not write " + path.string() + ": " + reason);
    if (failure != nullptr) {
        *failure = reason;
    }
    return false;
}

bool LogReadFailure(const std::filesystem::path& path, std::string_view reason) {
    Log::Error("Could not read " + path.string() + ": " + std::string(reason));
    return false;
}

// Writes everything, resuming after short writes and signals; errno tells why it stopped.
bool WriteAll(int fd, std::string_view bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // A write of zero bytes sets no errno, so EIO stands in for it; going round again
            // could loop forever.
            errno = n == 0 ? EIO : errno;
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

// The rename itself is only durable once the folder's entry list reaches the disk.
bool SyncFolder(const std::filesystem::path& folder) {
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.Valid()) {
        return false;
    }
    // Some file systems cannot sync a folder; the rename is as durable there as it gets.
    return ::fsync(dir.Get()) == 0 || errno == EINVAL;
}

std::filesystem::path UserFolder(std::string_view org, std::string_view app) {
    // The XDG rules: an empty value means unset, so the folder goes under $HOME/.local/share.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome != nullptr && *dataHome == '\0') {
        ::unsetenv("XDG_DATA_HOME");
    }
    char* raw = SDL_GetPrefPath(std::string(org).c_str(), std::string(app).c_str());
    if (raw == nullptr) {
        throw StorageError(std::string("No per-user data folder for ") + std::string(app) + ": " +
                           SDL_GetError());
    }
    std::string folder = raw;
    SDL_free(raw);
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

std::filesystem::path OverrideFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder)) {
        const std::string reason = error ? error.message() : "a file of that name is in the way";
        throw StorageError("Cannot create the data folder " + folder.string() + ": " + reason);
    }
    const std::filesystem::path normal = std::filesystem::absolute(folder).lexically_normal();
    // A trailing separator leaves no file name after normalising: /data/saves/ becomes /data/saves
    // through parent_path.
    return normal.has_filename() ? normal : normal.parent_path();
}

// The lock lasts as long as the returned descriptor is open; the kernel drops it when the process dies.
int LockFolder(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / Storage::LOCK_FILE;
    // O_CLOEXEC keeps the descriptor out of programs started from this one, which could otherwise
    // hold the lock on after this process ends.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        throw StorageError("Cannot lock the data folder " + folder.string() + ": " + std::strerror(errno));
    }
    // LOCK_NB makes a taken lock fail at once with EWOULDBLOCK instead of waiting for the other
    // copy to quit.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int cause = errno;
        ::close(fd);
        if (cause == EWOULDBLOCK) {
            throw StorageError("another copy of the game uses the data folder " + folder.string());
        }
        throw StorageError("Cannot lock the data folder " + folder.string() + ": " + std::strerror(cause));
    }
    return fd;
}

// Only under the lock: no other copy can be writing one of them.
void RemoveTemporaries(const std::filesystem::path& folder) {
    std::error_code error;
    // Names are gathered first, since deleting entries during the walk could upset it. Failures
    // are ignored; a file left here is tried again at the next Init on this folder.
    std::vector<std::filesystem::path> stale;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (Storage::IsTemporaryName(entry.path().filename().string())) {
            stale.push_back(entry.path());
        }
    }
    for (const std::filesystem::path& file : stale) {
        std::filesystem::remove(file, error);
    }
}

} // namespace

void Storage::Init(std::string_view org, std::string_view app, const std::filesystem::path& overrideDir) {
    // Releases a lock from an earlier Init first: flock treats a second open of the same file as a
    // rival even within one process, so repeating Init on one folder would fail.
    Shutdown();
    std::filesystem::path folder = overrideDir.empty() ? UserFolder(org, app) : OverrideFolder(overrideDir);
    g_state.lockFd = LockFolder(folder);
    RemoveTemporaries(folder);
    g_state.preferences.emplace(folder / PREFERENCES_FILE);
    g_state.dataPath = std::move(folder);
}

void Storage::Shutdown() {
    g_state.preferences.reset();
    g_state.dataPath.clear();
    if (g_state.lockFd >= 0) {
        ::close(g_state.lockFd);
        g_state.lockFd = -1;
    }
}

// Splits at the last mark, so preferences.json.tmp-4321-7 gives the suffix 4321-7, whose two parts
// must be non-empty digits. A name that starts with the mark has no target before it and is
// refused, as is a suffix with a second dash, since the part after the first is then not all
// digits.
bool Storage::IsTemporaryName(std::string_view name) {
    const size_t mark = name.rfind(TEMPORARY_MARK);
    if (mark == std::string_view::npos || mark == 0) {
        return false;
    }
    const std::string_view suffix = name.substr(mark + TEMPORARY_MARK.size());
    const size_t dash = suffix.find('-');
    const auto digits = [](std::string_view part) {
        return !part.empty() && std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    return dash != std::string_view::npos && digits(suffix.substr(0, dash)) && digits(suffix.substr(dash + 1));
}

const std::filesystem::path& Storage::PersistentDataPath() {
    if (g_state.dataPath.empty()) {
        throw std::logic_error("Storage::Init has not been called");
    }
    return g_state.dataPath;
}

PreferenceStore& Storage::Preferences() {
    if (!g_state.preferences) {
        throw std::logic_error("Storage::Init has not been called");
    }
    return *g_state.preferences;
}

bool Storage::WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                              std::string* failure) {
    // Disarms the test hook before anything can fail, so it affects one call at most.
    const size_t interruptAfter = std::exchange(g_interruptAfter, NO_INTERRUPTION);
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        return LogWriteFailure(path, "cannot create its folder", error.value(), failure);
    }
    // A fresh name per write, never opened through a link someone planted: the write lands only in a
    // file it has just created.
    std::filesystem::path temporary;
    int fd = -1;
    // The counter grows on each attempt, so a name already taken (EEXIST) leads to a new one;
    // another error ends the loop, as a new name would not help.
    for (int attempt = 0; fd < 0 && attempt < TEMPORARY_ATTEMPTS; ++attempt) {
        temporary = path;
        temporary += std::string(TEMPORARY_MARK) + std::to_string(::getpid()) + "-" +
                     std::to_string(++g_temporaryCount);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    FileDescriptor file(fd);
    if (!file.Valid()) {
        return LogWriteFailure(path, "cannot create " + temporary.filename().string(), errno, failure);
    }
    // A count beyond the end writes all the bytes, yet the rename is still skipped. If the
    // leftover lies directly in the data folder, the next Init there removes it.
    if (interruptAfter != NO_INTERRUPTION) {
        WriteAll(file.Get(), bytes.substr(0, interruptAfter));
        return LogWriteFailure(path, "interrupted", EINTR, failure);
    }
    const char* failedStep = nullptr;
    // The order matters: the data must be on disk before the rename, or a crash could leave the
    // target's name on an empty or partial file. The first failing step ends the chain with errno
    // still its own.
    if (!WriteAll(file.Get(), bytes)) {
        failedStep = "cannot write the data";
    } else if (::fsync(file.Get()) != 0) {
        failedStep = "cannot flush the data to disk";
    } else if (!file.Close()) {
        failedStep = "cannot close the file";
    } else if (::rename(temporary.c_str(), path.c_str()) != 0) {
        failedStep = "cannot replace the file";
    }
    if (failedStep != nullptr) {
        const int cause = errno;
        ::unlink(temporary.c_str());
        return LogWriteFailure(path, failedStep, cause, failure);
    }
    // By now the target already holds the new bytes, so false here means their survival of a power
    // loss is uncertain, not that the old content is still there.
    if (!SyncFolder(folder)) {
        return LogWriteFailure(path, "replaced, but its folder could not be flushed to disk", errno, failure);
    }
    AfterCompletedWrite();
    return true;
}

bool Storage::ReadFile(const std::filesystem::path& path, std::string& bytes) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    // Asks about the open descriptor, so the type and size belong to the very file being read,
    // even if the path is replaced meanwhile.
    if (!file.Valid() || ::fstat(file.Get(), &info) != 0) {
        return LogReadFailure(path, std::strerror(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        return LogReadFailure(path, "not a regular file");
    }
    bytes.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(file.Get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return LogReadFailure(path, std::strerror(errno));
        }
        // The file shrank since fstat; the resize after the loop cuts off the bytes never filled.
        if (n == 0) {
            break;
        }
        done += static_cast<size_t>(n);
    }
    bytes.resize(done);
    return true;
}

void Storage::InterruptNextWriteAfter(size_t bytes) {
    // Stays armed until a write uses it; Shutdown does not clear it. Zero leaves an empty
    // temporary.
    g_interruptAfter = bytes;
}

} // namespace engine
