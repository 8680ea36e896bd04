#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/ISavable.h"

namespace Persistence {

// One save file in the persistent-data folder and the files kept beside it so that no progress is lost:
// "<name>.bak", the previous good save, refreshed before each replace; "<name>.bad-<n>", a file that could
// not be read, set aside and never overwritten; "<name>.bak.tmp", the backup's staging link; and the
// storage layer's half-written temporaries.
class SaveSlot {
public:
    static constexpr std::string_view BACKUP_SUFFIX = ".bak";
    static constexpr std::string_view SET_ASIDE_SUFFIX = ".bad-";
    static constexpr std::string_view TEMPORARY_SUFFIX = ".tmp";

    SaveSlot(std::vector<ISavable*> savables, std::string password, std::string saveName);

    // The save file, or failing that its backup, applied to the savables. A file that does not decode is
    // logged and set aside before the backup is tried. False when nothing was applied. Never throws.
    bool Read() const;
    // The savables' records, written over the file (the previous good file kept as the backup). Errors of a
    // savable's Serialize reach the caller; write errors are logged and return false, as does a backup
    // that could not be kept.
    bool Write() const;

    // One line per save file whose last write in this process failed: "<file not written>: <why>".
    static std::vector<std::string> FailedWrites();
    // Forgets what earlier writes left (the start of a run).
    static void ForgetWrites();

    const std::string& Password() const { return _password; }
    const std::string& SaveName() const { return _saveName; }
    // Throws std::logic_error before the storage is set up.
    std::filesystem::path SaveFilePath() const;

    // The document inside a file's text; SaveFormatError when any layer fails.
    static nlohmann::ordered_json Load(std::string_view text, std::string_view password);
    // Removes the named saves with their backups, temporaries and set-aside files, nothing else of the
    // folder, then clears and flushes the preference store. Failures are logged.
    static void DeleteAll(std::span<const std::string_view> saveNames);

private:
    std::optional<nlohmann::ordered_json> TryLoad(const std::filesystem::path& file) const;
    std::string KeepBackup(const std::filesystem::path& file) const;

    std::vector<ISavable*> _savables;
    std::string _password;
    std::string _saveName;
};

} // namespace Persistence
