#include "persistence/SaveSlot.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/storage/Storage.h"
#include "persistence/SaveDocument.h"
#include "persistence/SaveFormat.h"

namespace Persistence {
namespace {

constexpr std::string_view LOG_PREFIX = "[SaveService] ";

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += std::string(suffix);
    return result;
}

bool Exists(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::exists(file, error);
}

// The first free "<file>.bad-<n>", so an earlier set-aside file is never replaced. Says where it went.
std::string SetAside(const std::filesystem::path& file) {
    for (int n = 1;; ++n) {
        const std::filesystem::path target =
            WithSuffix(file, std::string(SaveSlot::SET_ASIDE_SUFFIX) + std::to_string(n));
        if (Exists(target)) {
            continue;
        }
        std::error_code error;
        std::filesystem::rename(file, target, error);
        if (error) {
            return "it could not be set aside: " + error.message();
        }
        return "set aside as " + target.filename().string();
    }
}

bool IsSetAsideName(std::string_view name, std::string_view saveName) {
    const std::string prefix = std::string(saveName) + std::string(SaveSlot::SET_ASIDE_SUFFIX);
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) {
        return false;
    }
    const std::string_view number = name.substr(prefix.size());
    return std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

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

nlohmann::ordered_json SaveSlot::Load(std::string_view text, std::string_view password) {
    return SaveDocument::Parse(SaveFormat::Decode(text, password));
}

bool SaveSlot::Read() const {
    try {
        const std::filesystem::path file = SaveFilePath();
        const std::filesystem::path backup = WithSuffix(file, BACKUP_SUFFIX);
        for (const std::filesystem::path& candidate : {file, backup}) {
            if (!Exists(candidate)) {
                continue;
            }
            const std::optional<nlohmann::ordered_json> document = TryLoad(candidate);
            if (!document) {
                continue;
            }
            if (candidate == backup) {
                engine::Log::Info(std::string(LOG_PREFIX) + _saveName + " is read from its backup");
            }
            return SaveDocument::Apply(*document, _savables, candidate.filename().string());
        }
    } catch (const std::exception& error) {
        engine::Log::Error(std::string(LOG_PREFIX) + _saveName + " was not read: " + error.what());
    }
    return false;
}

bool SaveSlot::Write() const {
    const std::string json = SaveDocument::Write(_savables, engine::Clock::NowTicks());
    try {
        const std::filesystem::path file = SaveFilePath();
        const std::string text = SaveFormat::Encode(json, _password);
        KeepBackup(file);
        if (!engine::Storage::WriteFileAtomic(file, text)) {
            return false;
        }
        return engine::Storage::Preferences().Flush();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string(LOG_PREFIX) + _saveName + " was not written: " + error.what());
        return false;
    }
}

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
// inode, so the backup keeps the old bytes. Only a file that still decodes is worth keeping.
void SaveSlot::KeepBackup(const std::filesystem::path& file) const {
    if (!Exists(file)) {
        return;
    }
    std::string text;
    if (!engine::Storage::ReadFile(file, text)) {
        return;
    }
    try {
        Load(text, _password);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string(LOG_PREFIX) + _saveName + " on disk does not decode (" + error.what() +
                           "); the backup stays as it was");
        return;
    }
    const std::filesystem::path backup = WithSuffix(file, BACKUP_SUFFIX);
    const std::filesystem::path staging = WithSuffix(backup, TEMPORARY_SUFFIX);
    std::error_code error;
    std::filesystem::remove(staging, error);
    std::filesystem::create_hard_link(file, staging, error);
    if (!error) {
        std::filesystem::rename(staging, backup, error);
        if (!error) {
            return;
        }
        std::filesystem::remove(staging, error);
    }
    engine::Storage::WriteFileAtomic(backup, text);
}

void SaveSlot::DeleteAll(std::span<const std::string_view> saveNames) {
    try {
        const std::filesystem::path& folder = engine::Storage::PersistentDataPath();
        for (const std::string_view name : saveNames) {
            const std::filesystem::path file = folder / name;
            const std::filesystem::path backup = WithSuffix(file, BACKUP_SUFFIX);
            for (const std::filesystem::path& own :
                 {file, WithSuffix(file, TEMPORARY_SUFFIX), backup, WithSuffix(backup, TEMPORARY_SUFFIX)}) {
                Remove(own);
            }
        }
        std::vector<std::filesystem::path> setAside;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            const std::string name = entry.path().filename().string();
            if (std::any_of(saveNames.begin(), saveNames.end(),
                            [&](std::string_view saveName) { return IsSetAsideName(name, saveName); })) {
                setAside.push_back(entry.path());
            }
        }
        for (const std::filesystem::path& file : setAside) {
            Remove(file);
        }
        engine::Storage::Preferences().DeleteAll();
        engine::Storage::Preferences().Flush();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string(LOG_PREFIX) + "the saves were not deleted: " + error.what());
    }
}

} // namespace Persistence
