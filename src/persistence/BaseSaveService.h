#pragma once

#include <filesystem>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "container/ScopeLifecycle.h"
#include "persistence/ISavable.h"
#include "persistence/SaveFileNames.h"
#include "persistence/SaveSlot.h"

namespace Persistence {

// The save service of one scope: reads the scope's file once when the scope initialises and writes it
// when asked. T is the marker of the scope's savables; they come in the order the scope registered them.
template <class T> class BaseSaveService : public container::IInitializable {
    static_assert(std::is_base_of_v<ISavable, T>, "T must be one of the savable markers");

public:
    BaseSaveService(const BaseSaveService&) = delete;
    BaseSaveService& operator=(const BaseSaveService&) = delete;

    // Reads the file (or its backup) and hands each record to its owner. Never throws.
    void Initialize() override { _slot.Read(); }
    // Errors of a savable's Serialize reach the caller; write errors are logged.
    void SaveGame() { _slot.Write(); }

    // A full reset: deletes the game's save files and what is kept beside them, and clears the
    // preference store. Other files of the folder stay.
    static void DeleteSave() { SaveSlot::DeleteAll(SAVE_NAMES); }

    const std::string& Kek() const { return _slot.Password(); }
    const std::string& SaveName() const { return _slot.SaveName(); }
    std::filesystem::path SaveFilePath() const { return _slot.SaveFilePath(); }

protected:
    BaseSaveService(const std::vector<T*>& savables, std::string kek, std::string saveName)
        : _slot(AsSavables(savables), std::move(kek), std::move(saveName)) {}
    ~BaseSaveService() override = default;

private:
    static std::vector<ISavable*> AsSavables(const std::vector<T*>& savables) {
        return std::vector<ISavable*>(savables.begin(), savables.end());
    }

    SaveSlot _slot;
};

} // namespace Persistence
