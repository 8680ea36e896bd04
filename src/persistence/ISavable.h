#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>

#include "persistence/SaveFields.h"

namespace Persistence {

// A record of what a savable keeps between runs: plain values only. Each savable declares its own record
// class, named SaveData, that implements this.
class ISaveData {
public:
    virtual ~ISaveData() = default;

    // The record's fields as JSON members, by their names, in declaration order (no "$type": the save
    // service writes that first).
    virtual void WriteFields(nlohmann::ordered_json& fields) const = 0;

protected:
    ISaveData() = default;
    ISaveData(const ISaveData&) = default;
    ISaveData& operator=(const ISaveData&) = default;
};

// An object whose state outlives a run. It must work without ever receiving Deserialize (a first run,
// or a file without its entry).
class ISavable {
public:
    virtual ~ISavable() = default;

    // A new record of the state to keep.
    virtual std::unique_ptr<ISaveData> Serialize() const = 0;
    // Applies a record read back: one this savable made (ReadSaveData's result). Values out of range are
    // clamped and logged: a file edited by hand must not break the game.
    virtual void Deserialize(const ISaveData& saveData) = 0;

    // The entry's key in the file: the savable's namespace-qualified class name ("Data.Currencies").
    virtual std::string_view SaveKey() const = 0;
    // The record's "$type" text ("Data.Currencies+SaveData, Game").
    virtual std::string_view SaveDataType() const = 0;
    // The record read from an entry's members ("$type" included, to be skipped), each through the
    // entry's reader so that a bad member takes its default and costs nothing else. Never null.
    virtual std::unique_ptr<ISaveData> ReadSaveData(const EntryReader& entry) const = 0;

protected:
    ISavable() = default;
    ISavable(const ISavable&) = default;
    ISavable& operator=(const ISavable&) = default;
};

// Which file a savable is kept in: the application's, the menu's or the level's.
class IProjectSavable : public ISavable {};
class IMetaSavable : public ISavable {};
class ICoreSavable : public ISavable {};

} // namespace Persistence
