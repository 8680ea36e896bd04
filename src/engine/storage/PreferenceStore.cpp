/*
 * Keeps typed settings in a sorted map in memory and moves them to and from a JSON file as one
 * whole. The constructor loads once; after that, setters and deletes change just the map, and
 * Flush alone writes it out, so unflushed changes are lost with the object. Setters refuse what
 * JSON cannot carry and Load refuses what the map cannot hold, so a flushed file reads back with
 * the same types and values.
 */
#include "engine/storage/PreferenceStore.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/storage/Storage.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

constexpr int INT_MIN_VALUE = std::numeric_limits<int>::min();
constexpr int INT_MAX_VALUE = std::numeric_limits<int>::max();

// Needs an integer value. The parser keeps non-negative integers as unsigned 64-bit, and these are
// compared unsigned: read as int64_t, 18446744073709551615 would turn into -1 and pass as an int.
bool FitsInt(const Json& value) {
    if (value.is_number_unsigned()) {
        return value.get<uint64_t>() <= static_cast<uint64_t>(INT_MAX_VALUE);
    }
    const int64_t number = value.get<int64_t>();
    return number >= INT_MIN_VALUE && number <= INT_MAX_VALUE;
}

// 1e39 is a finite double but exceeds the largest float, about 3.4e38, so it is refused before the
// narrowing in Load.
bool FitsFloat(const Json& value) {
    return std::fabs(value.get<double>()) <= static_cast<double>(std::numeric_limits<float>::max());
}

// JSON text must be UTF-8; refusing bad text here keeps Flush from failing later.
void RequireUtf8(std::string_view text, std::string_view what) {
    try {
        // Building the Json value accepts any bytes; it is dump that checks the encoding and
        // throws, so the text it returns is dropped.
        static_cast<void>(Json(std::string(text)).dump());
    } catch (const Json::exception&) {
        throw std::invalid_argument(std::string(what) + " is not valid UTF-8");
    }
}

} // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : _file(std::move(file)) {
    Load();
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    RequireUtf8(key, "key");
    _values.insert_or_assign(std::string(key), value);
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const int* value = Find<int>(key);
    return value != nullptr ? *value : defaultValue;
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    RequireUtf8(key, "key");
    if (!std::isfinite(value)) {
        throw std::invalid_argument("SetFloat: value of '" + std::string(key) + "' must be finite");
    }
    _values.insert_or_assign(std::string(key), value);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* value = Find<float>(key);
    return value != nullptr ? *value : defaultValue;
}

void PreferenceStore::SetString(std::string_view key, std::string value) {
    RequireUtf8(key, "key");
    RequireUtf8(value, "value of '" + std::string(key) + "'");
    _values.insert_or_assign(std::string(key), std::move(value));
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = Find<std::string>(key);
    return value != nullptr ? *value : std::string(defaultValue);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    const auto it = _values.find(key);
    if (it != _values.end()) {
        _values.erase(it);
    }
}

void PreferenceStore::DeleteAll() {
    _values.clear();
}

bool PreferenceStore::Flush() const {
    Json document = Json::object();
    for (const auto& entry : _values) {
        // A named reference, not a structured binding: clang 14 (the fuzz build) cannot capture those.
        const std::string& key = entry.first;
        std::visit([&document, &key](const auto& v) { document[key] = v; }, entry.second);
    }
    return Storage::WriteFileAtomic(_file, document.dump());
}

void PreferenceStore::Load() {
    std::error_code error;
    if (!std::filesystem::exists(_file, error)) {
        return;
    }
    std::string text;
    if (!Storage::ReadFile(_file, text)) {
        SetAside("it cannot be read");
        return;
    }
    // With exceptions turned off, bad text, an empty file included, gives a discarded value, which
    // also fails is_object.
    const Json document = Json::parse(text, nullptr, false);
    if (!document.is_object()) {
        SetAside(document.is_discarded() ? "it is not valid JSON" : "it is not a JSON object");
        return;
    }
    for (const auto& [key, value] : document.items()) {
        // The spelling of a number picks its type: 5 loads as int, 5.0 as float. An integer
        // outside the int range, such as 2147483648, matches no branch and rejects the file.
        if (value.is_number_integer() && FitsInt(value)) {
            _values.emplace(key, value.get<int>());
        } else if (value.is_number_float() && FitsFloat(value)) {
            _values.emplace(key, value.get<float>());
        } else if (value.is_string()) {
            _values.emplace(key, value.get<std::string>());
        } else {
            // Entries before the bad one are already in the map; dropping them makes a file count
            // whole or not at all.
            _values.clear();
            SetAside("the value of '" + key + "' is not an int, float or string");
            return;
        }
    }
}

void PreferenceStore::SetAside(std::string_view reason) const {
    std::filesystem::path aside = _file;
    aside += ".corrupt";
    std::error_code error;
    std::filesystem::rename(_file, aside, error);
    const std::string kept = error ? "it could not be moved aside (" + error.message() + ")"
                                   : "it is kept as " + aside.filename().string();
    Log::Error("Preferences file " + _file.string() + " ignored: " + std::string(reason) +
               "; starting empty, " + kept);
}

// Null both for a missing key and for a value of another type, so the getters need one check. The
// pointer leads into the map: use it before the entry changes.
template <class T> const T* PreferenceStore::Find(std::string_view key) const {
    const auto it = _values.find(key);
    return it != _values.end() ? std::get_if<T>(&it->second) : nullptr;
}

} // namespace engine
