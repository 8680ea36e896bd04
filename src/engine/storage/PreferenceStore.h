#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// Small settings kept by key: int, float or text values, written to one JSON file by Flush.
// Reading a key as another type than it was stored with gives the default. Keys and text values must
// be UTF-8 (std::invalid_argument otherwise), as the file is JSON.
class PreferenceStore {
public:
    // Loads the file; a missing file is an empty store. A file that cannot be read or parsed is logged,
    // moved aside to "<file>.corrupt" so nothing overwrites it, and the store starts empty.
    explicit PreferenceStore(std::filesystem::path file);

    void SetInt(std::string_view key, int value);
    int GetInt(std::string_view key, int defaultValue = 0) const;
    // Throws std::invalid_argument for NaN or infinity, which the file cannot hold.
    void SetFloat(std::string_view key, float value);
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    void SetString(std::string_view key, std::string value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every key to the file atomically; false after a logged failure.
    bool Flush() const;
    const std::filesystem::path& File() const { return _file; }

private:
    using Value = std::variant<int, float, std::string>;

    void Load();
    void SetAside(std::string_view reason) const;
    template <class T> const T* Find(std::string_view key) const;

    std::filesystem::path _file;
    std::map<std::string, Value, std::less<>> _values;
};

} // namespace engine
