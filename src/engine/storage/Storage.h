#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/storage/PreferenceStore.h"

namespace engine {

// The persistent-data folder, its preference store and whole-file reads and writes.
class Storage {
public:
    static constexpr std::string_view PREFERENCES_FILE = "preferences.json";

    // Uses the per-user folder SDL gives for org and app, or `overrideDir` when it is not empty
    // (created if missing), then loads the preference store from it. Throws StorageError naming the
    // folder when it cannot be found or created.
    static void Init(std::string_view org, std::string_view app,
                     const std::filesystem::path& overrideDir = {});
    // Forgets the folder and the store without flushing (tests, shutdown after the final Flush).
    static void Shutdown();

    // Absolute, without a trailing separator. Throws std::logic_error before Init.
    static const std::filesystem::path& PersistentDataPath();
    // Throws std::logic_error before Init.
    static PreferenceStore& Preferences();

    // Replaces the file whole or not at all, even if the process dies half-way: the bytes go to
    // "<path>.tmp" in the same folder, reach the disk, then the temporary is renamed over the target.
    // Creates a missing folder. Returns false after logging what failed; never throws for I/O errors.
    static bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);
    // The whole file into `bytes`; false after logging what failed (a missing file included).
    static bool ReadFile(const std::filesystem::path& path, std::string& bytes);

    // Test hook: the next WriteFileAtomic stops after `bytes` of its temporary file, as if the process
    // had died there (the temporary is left behind, the target untouched), and returns false.
    static void InterruptNextWriteAfter(size_t bytes);
};

} // namespace engine
