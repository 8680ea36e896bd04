#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "persistence/ISavable.h"

namespace Persistence::testing {

// A savable whose state is a set of JSON fields with fixed kinds, shaped like a real record by its
// constructor's defaults. Reading refuses a missing field or one of another kind, as a real record would.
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
        _state = dynamic_cast<const SaveData&>(saveData).Fields;
        ++Deserialized;
        if (_applied != nullptr) {
            _applied->push_back(_key);
        }
    }

    std::string_view SaveKey() const override { return _key; }
    std::string_view SaveDataType() const override { return _type; }

    std::unique_ptr<ISaveData> ReadSaveData(const nlohmann::json& fields) const override {
        auto record = std::make_unique<SaveData>();
        for (const auto& [name, value] : _state.items()) {
            const nlohmann::json& read = fields.at(name);
            if (!SameKind(read, value)) {
                throw std::invalid_argument(name + " has the wrong kind");
            }
            record->Fields[name] = read;
        }
        return record;
    }

    const nlohmann::ordered_json& State() const { return _state; }
    nlohmann::ordered_json& State() { return _state; }

    int Deserialized = 0;
    bool FailSerialize = false;

private:
    template <class A, class B> static bool SameKind(const A& read, const B& expected) {
        if (expected.is_number_integer()) {
            return read.is_number_integer();
        }
        if (expected.is_number()) {
            return read.is_number();
        }
        return read.type() == static_cast<nlohmann::json::value_t>(expected.type());
    }

    std::string _key;
    std::string _type;
    nlohmann::ordered_json _state;
    std::vector<std::string>* _applied;
};

} // namespace Persistence::testing
