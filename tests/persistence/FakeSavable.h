/*
 * Stands in for real savables in the save tests. A save goes from the state through Serialize to
 * WriteFields; a load goes through ReadSaveData, which builds a record from the entry without
 * touching the state, and then Deserialize, which swaps that record in and reports the key. Marker
 * is the savable interface the object takes on, and so decides which service accepts it.
 */
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "persistence/ISavable.h"

namespace Persistence::testing {

// A savable whose state is a set of JSON fields with fixed kinds, shaped like a real record by its
// constructor's defaults. Each field is read by the entry's reader for its kind (flag, whole number, amount,
// or an object of amounts), so a missing field or one of another kind keeps its current value.
template <class Marker> class FakeSavable final : public Marker {
public:
    struct SaveData final : ISaveData {
        nlohmann::ordered_json Fields;
        void WriteFields(nlohmann::ordered_json& fields) const override {
            for (const auto& [name, value] : Fields.items()) {
                fields[name] = value;
            }
        }
    };

    // The type string is built from _key, which works because _key is declared before _type.
    // applied is not owned, may be null and has to outlive the object; several savables can share
    // it to show the order of loading.
    FakeSavable(std::string key, nlohmann::ordered_json defaults, std::vector<std::string>* applied = nullptr)
        : _key(std::move(key)), _type(_key + "+SaveData, Game"), _state(std::move(defaults)),
          _applied(applied) {}

    std::unique_ptr<ISaveData> Serialize() const override {
        if (FailSerialize) {
            throw std::runtime_error(_key + " cannot be saved");
        }
        auto record = std::make_unique<SaveData>();
        record->Fields = _state;
        return record;
    }

    void Deserialize(const ISaveData& saveData) override {
        // Throws std::bad_cast for a record of another type, before anything is changed or
        // counted.
        _state = dynamic_cast<const SaveData&>(saveData).Fields;
        ++Deserialized;
        if (_applied != nullptr) {
            _applied->push_back(_key);
        }
    }

    std::string_view SaveKey() const override { return _key; }
    std::string_view SaveDataType() const override { return _type; }

    std::unique_ptr<ISaveData> ReadSaveData(const EntryReader& entry) const override {
        auto record = std::make_unique<SaveData>();
        // Starting from the whole state keeps the member order and makes the record complete,
        // since Deserialize replaces the state with it.
        record->Fields = _state;
        for (const auto& [name, value] : _state.items()) {
            record->Fields[name] = Read(entry, name, value);
        }
        return record;
    }

    const nlohmann::ordered_json& State() const { return _state; }
    nlohmann::ordered_json& State() { return _state; }

    int Deserialized = 0;
    bool FailSerialize = false;

private:
    static nlohmann::ordered_json Read(const EntryReader& entry, const std::string& name,
                                       const nlohmann::ordered_json& current) {
        if (current.is_boolean()) {
            return entry.Flag(name, current.get<bool>());
        }
        // Has to come before the integer check, which is also true for unsigned numbers. The
        // default's literal decides the kind: 100u may reach UINT64_MAX, 0 only INT64_MAX.
        if (current.is_number_unsigned()) {
            return entry.Amount(name, UINT64_MAX, current.get<uint64_t>());
        }
        if (current.is_number_integer()) {
            return entry.WholeNumber(name, INT64_MIN, INT64_MAX, current.get<int64_t>());
        }
        if (current.is_object()) {
            const EntryReader inner = entry.Object(name);
            nlohmann::ordered_json read = current;
            for (const auto& [member, value] : current.items()) {
                read[member] = Read(inner, member, value);
            }
            return read;
        }
        return current;
    }

    std::string _key;
    std::string _type;
    nlohmann::ordered_json _state;
    std::vector<std::string>* _applied;
};

} // namespace Persistence::testing
