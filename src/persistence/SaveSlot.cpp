/*
 * Keeps game progress in one encoded file and moves damaged files out of the way instead of
 * deleting them. Reading tries the save first and its backup second; a candidate that does not
 * decode or is refused gets renamed before the next one is tried. Writing serializes first, turns
 * the old file into the backup, and only then replaces it. The outcome goes into a map shared by
 * the whole process, from which failures are listed later; it has no lock, so calls that touch it
 * must not overlap.
 */
#include "persistence/SaveSlot.h"

#include <algorithm>
#include <exception>
#include <map>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/storage/Storage.h"
#include "persistence/SaveDocument.h"
#include "persistence/SaveFormat.h"

namespace Persistence {
namespace {

constexpr std::string_view LOG_PREFIX = "[SaveService] ";

// By save name: what the last write of this process left undone, empty when it went well.
std::map<std::string, std::string> g_lastWrites;

// A success is stored too, as an empty string, so a good write wipes out the failure an earlier
// one left under the same name.
void RecordWrite(const std::string& saveName, const std::string& notWritten) {
    g_lastWrites[saveName] = notWritten;
}

// Path's += appends plain text, where / would start a new component: "slot" with ".bak" becomes
// "slot.bak", not "slot/.bak".
std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += std::string(suffix);
    return result;
}

// The error_code overload reports trouble instead of throwing; a file whose state cannot be found
// out counts as absent.
bool Exists(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::exists(file, error);
}

// The first free "<file>.bad-<n>", so an earlier set-aside file is never replaced. Says where it went.
std::string SetAside(const std::filesystem::path& file) {
    // With ".bad-1" and ".bad-2" taken, the file becomes ".bad-3".
    for (int n = 1;; ++n) {
        const std::filesystem::path target =
            WithSuffix(file, std::string(SaveSlot::SET_ASIDE_SUFFIX) + std::to_string(n));
        if (Exists(target)) {
            continue;
        }
        std::error_code error;
        std::filesystem::rename(file, target, error);
        // The file stays where it was, and the caller gets the reason as text to put in its own
        // log line.
        if (error) {
            return "it could not be set aside: " + error.message();
        }
        return "set aside as " + target.filename().string();
    }
}

// For the save "slot", "slot.bad-12" matches, while "slot.bad-" and "slot.bad-1x" do not.
bool IsSetAsideName(std::string_view name, std::string_view saveName) {
    const std::string prefix = std::string(saveName) + std::string(SaveSlot::SET_ASIDE_SUFFIX);
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) {
        return false;
    }
    // The size check above guarantees at least one character here; all_of would accept an empty
    // number.
    const std::string_view number = name.substr(prefix.size());
    return std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Removing a file that does not exist sets no error, so callers can pass every possible name
// without checking first.
void Remove(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::remove(file, error);
    if (error) {
        engine::Log::Error(std::string(LOG_PREFIX) + "could not delete " + file.string() + ": " +
                           error.message());
    }
}

} // namespace

SaveSlot::SaveSlot(std::vector<ISavable*> savables, std::string password, std::string saveName)
    : _savables(std::move(savables)), _password(std::move(password)), _saveName(std::move(saveName)) {}

std::filesystem::path SaveSlot::SaveFilePath() const {
    return engine::Storage::PersistentDataPath() / _saveName;
}

// Exceptions of either step pass through; TryLoad and KeepBackup rely on that to tell a damaged
// file from a good one.
nlohmann::ordered_json SaveSlot::Load(std::string_view text, std::string_view password) {
    return SaveDocument::Parse(SaveFormat::Decode(text, password));
}

bool SaveSlot::Read() const {
    try {
        const std::filesystem::path file = SaveFilePath();
        const std::filesystem::path backup = WithSuffix(file, BACKUP_SUFFIX);
        // The order matters: the backup holds older progress, so it is reached only when the save
        // is absent, unreadable or refused.
        for (const std::filesystem::path& candidate : {file, backup}) {
            if (!Exists(candidate)) {
                continue;
            }
            const std::optional<nlohmann::ordered_json> document = TryLoad(candidate);
            // TryLoad has already logged the failure and tried to move the file away, so the loop
            // just goes on.
            if (!document) {
                continue;
            }
            if (candidate == backup) {
                engine::Log::Info(std::string(LOG_PREFIX) + _saveName + " is read from its backup");
            }
            if (SaveDocument::Apply(*document, _savables, candidate.filename().string())) {
                return true;
            }
            // The text decoded but its document was refused, so TryLoad left the file in place and
            // it is set aside here.
            engine::Log::Error(std::string(LOG_PREFIX) + candidate.filename().string() + " " + SetAside(candidate));
        }
    } catch (const std::exception& error) {
        engine::Log::Error(std::string(LOG_PREFIX) + _saveName + " was not read: " + error.what());
    }
    return false;
}

bool SaveSlot::Write() const {
    // Outside the try on purpose: an exception from a savable leaves before any file is touched
    // and before the recorded result changes.
    const std::string json = SaveDocument::Write(_savables, engine::Clock::NowTicks());
    std::string notWritten;
    try {
        const std::filesystem::path file = SaveFilePath();
        const std::string text = SaveFormat::Encode(json, _password);
        // Must come before the replace, since it works on the old file still at this path. A
        // failure here does not stop the new save from being written; it is only reported
        // afterwards.
        const std::string backupFailure = KeepBackup(file);
        std::string failure;
        if (!engine::Storage::WriteFileAtomic(file, text, &failure)) {
            notWritten = _saveName + ": " + failure;
        } else if (!backupFailure.empty()) {
            // The progress is on disk, but nothing would be left to fall back on if it were damaged.
            notWritten = _saveName + std::string(BACKUP_SUFFIX) + ": " + backupFailure;
        } else if (!engine::Storage::Preferences().Flush()) {
            notWritten = std::string(engine::Storage::PREFERENCES_FILE) + ": it could not be written";
        }
    } catch (const std::exception& error) {
        engine::Log::Error(std::string(LOG_PREFIX) + _saveName + " was not written: " + error.what());
        notWritten = _saveName + ": " + error.what();
    }
    // Runs after success, failure and a caught exception alike, so the map reflects this write and
    // not an older one.
    RecordWrite(_saveName, notWritten);
    return notWritten.empty();
}

// The lines come out sorted by save name, because the map is ordered by it.
std::vector<std::string> SaveSlot::FailedWrites() {
    std::vector<std::string> failed;
    for (const auto& [name, failure] : g_lastWrites) {
        if (!failure.empty()) {
            failed.push_back(failure);
        }
    }
    return failed;
}

void SaveSlot::ForgetWrites() {
    g_lastWrites.clear();
}

// Failure has a side effect: the file is renamed, so a second call would no longer find it under
// this name. The initial reason stands when the read itself fails; a decoding error replaces it.
std::optional<nlohmann::ordered_json> SaveSlot::TryLoad(const std::filesystem::path& file) const {
    std::string text;
    std::string reason = "it cannot be read";
    if (engine::Storage::ReadFile(file, text)) {
        try {
            return Load(text, _password);
        } catch (const std::exception& error) {
            reason = error.what();
        }
    }
    engine::Log::Error(std::string(LOG_PREFIX) + file.filename().string() + " could not be read (" + reason +
                       "); " + SetAside(file));
    return std::nullopt;
}

// A hard link makes the backup without copying; the atomic replace that follows gives the save file a new
// inode, so the backup keeps the old bytes. Only a file that still decodes is worth keeping. Says why the
// backup could not be made, or nothing.
std::string SaveSlot::KeepBackup(const std::filesystem::path& file) const {
    // A first write has nothing to keep, which counts as success.
    if (!Exists(file)) {
        return "";
    }
    std::string text;
    if (!engine::Storage::ReadFile(file, text)) {
        return "the previous save could not be read to keep it";
    }
    try {
        // The document is thrown away; the call only shows whether the bytes decode.
        Load(text, _password);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string(LOG_PREFIX) + _saveName + " on disk does not decode (" + error.what() +
                           "); the backup stays as it was");
        // No failure is reported, so the caller goes on to replace the damaged file while the
        // older good backup survives.
        return "";
    }
    const std::filesystem::path backup = WithSuffix(file, BACKUP_SUFFIX);
    const std::filesystem::path staging = WithSuffix(backup, TEMPORARY_SUFFIX);
    std::error_code error;
    // Creating a hard link fails if the target exists, so a leftover staging link has to go first.
    // The error of this removal is overwritten by the next call.
    std::filesystem::remove(staging, error);
    std::filesystem::create_hard_link(file, staging, error);
    if (!error) {
        // Linking under a staging name and renaming over the backup means the old backup is not
        // deleted before its successor is ready.
        std::filesystem::rename(staging, backup, error);
        if (!error) {
            return "";
        }
        std::filesystem::remove(staging, error);
    }
    std::string failure;
    // Reached when linking or renaming failed, for instance on a file system without hard links.
    // The bytes read above are written out as a real copy.
    engine::Storage::WriteFileAtomic(backup, text, &failure);
    return failure;
}

void SaveSlot::DeleteAll(std::span<const std::string_view> saveNames) {
    try {
        const std::filesystem::path& folder = engine::Storage::PersistentDataPath();
        for (const std::string_view name : saveNames) {
            const std::filesystem::path file = folder / name;
            const std::filesystem::path backup = WithSuffix(file, BACKUP_SUFFIX);
            for (const std::filesystem::path& own :
                 {file, WithSuffix(file, TEMPORARY_SUFFIX), backup, WithSuffix(backup, TEMPORARY_SUFFIX)}) {
                // These names can be worked out in advance; numbered set-aside files and the
                // storage layer's temporaries have to be found by listing the folder.
                Remove(own);
            }
        }
        // Matches are collected first and removed after the loop, because it is unspecified
        // whether a directory iterator notices changes made while it runs.
        std::vector<std::filesystem::path> setAside;
        std::error_code error;
        // If the folder cannot be opened, the iterator equals the end and the loop is skipped.
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            const std::string name = entry.path().filename().string();
            if (std::any_of(saveNames.begin(), saveNames.end(),
                            [&](std::string_view saveName) {
                                // A temporary must also begin with one of the given save names, so
                                // that the preference store's own temporaries, for example, are
                                // not picked up by their kind alone.
                                return IsSetAsideName(name, saveName) ||
                                       (name.starts_with(saveName) && engine::Storage::IsTemporaryName(name));
                            })) {
                setAside.push_back(entry.path());
            }
        }
        for (const std::filesystem::path& file : setAside) {
            Remove(file);
        }
        // Comes last, so an exception during the file work leaves the preferences as they were.
        engine::Storage::Preferences().DeleteAll();
        engine::Storage::Preferences().Flush();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string(LOG_PREFIX) + "the saves were not deleted: " + error.what());
    }
}

} // namespace Persistence
