#include "engine/storage/Storage.h"

#include <SDL.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/StorageError.h"
#include "engine/storage/WriteHook.h"

namespace engine {
namespace {

constexpr size_t NO_INTERRUPTION = std::numeric_limits<size_t>::max();

struct State {
    std::filesystem::path dataPath;
    std::optional<PreferenceStore> preferences;
};

State g_state;
size_t g_interruptAfter = NO_INTERRUPTION;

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
        const int fd = _fd;
        _fd = -1;
        return ::close(fd) == 0;
    }

private:
    int _fd;
};

bool LogWriteFailure(const std::filesystem::path& path, std::string_view step, int error) {
    Log::Error("Could not write " + path.string() + ": " + std::string(step) + " (" + std::strerror(error) +
               ")");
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
    return normal.has_filename() ? normal : normal.parent_path();
}

} // namespace

void Storage::Init(std::string_view org, std::string_view app, const std::filesystem::path& overrideDir) {
    Shutdown();
    std::filesystem::path folder = overrideDir.empty() ? UserFolder(org, app) : OverrideFolder(overrideDir);
    g_state.preferences.emplace(folder / PREFERENCES_FILE);
    g_state.dataPath = std::move(folder);
}

void Storage::Shutdown() {
    g_state.preferences.reset();
    g_state.dataPath.clear();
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

bool Storage::WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
    const size_t interruptAfter = std::exchange(g_interruptAfter, NO_INTERRUPTION);
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        return LogWriteFailure(path, "cannot create its folder", error.value());
    }
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    FileDescriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!file.Valid()) {
        return LogWriteFailure(path, "cannot create " + temporary.filename().string(), errno);
    }
    if (interruptAfter != NO_INTERRUPTION) {
        WriteAll(file.Get(), bytes.substr(0, interruptAfter));
        return LogWriteFailure(path, "interrupted", EINTR);
    }
    const char* failedStep = nullptr;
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
        return LogWriteFailure(path, failedStep, cause);
    }
    if (!SyncFolder(folder)) {
        return LogWriteFailure(path, "replaced, but its folder could not be flushed to disk", errno);
    }
    AfterCompletedWrite();
    return true;
}

bool Storage::ReadFile(const std::filesystem::path& path, std::string& bytes) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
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
        if (n == 0) {
            break;
        }
        done += static_cast<size_t>(n);
    }
    bytes.resize(done);
    return true;
}

void Storage::InterruptNextWriteAfter(size_t bytes) {
    g_interruptAfter = bytes;
}

} // namespace engine
