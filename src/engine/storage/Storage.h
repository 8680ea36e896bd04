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

    // Held with an exclusive advisory lock while the folder is in use, so two copies never share it.
    static constexpr std::string_view LOCK_FILE = "data.lock";

    // Uses the per-user folder SDL gives for org and app (an empty XDG_DATA_HOME counts as unset), or
    // `overrideDir` when it is not empty (created if missing); locks it, removes the temporaries that
    // writes cut short left behind, then loads the preference store from it. Throws StorageError naming
    // the folder when it cannot be found, created or locked (another copy of the game uses it).
    static void Init(std::string_view org, std::string_view app,
                     const std::filesystem::path& overrideDir = {});
    // Forgets the folder and the store without flushing, and releases the lock (tests, shutdown after
    // the final Flush).
    static void Shutdown();

    // Absolute, without a trailing separator. Throws std::logic_error before Init.
    static const std::filesystem::path& PersistentDataPath();
    // Throws std::logic_error before Init.
    static PreferenceStore& Preferences();

    // Replaces the file whole or not at all, even if the process dies half-way: the bytes go to a new
    // temporary "<path>.tmp-<pid>-<n>" in the same folder (created exclusively, never through a symbolic
    // link), reach the disk, then the temporary is renamed over the target. Creates a missing folder.
    // Returns false after logging what failed, with the reason in `failure` if given; never throws for
    // I/O errors. Every atomic write of the game goes through here.
    static bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                                std::string* failure = nullptr);
    // Whether `name` is one of WriteFileAtomic's temporaries.
    static bool IsTemporaryName(std::string_view name);
    // The whole file into `bytes`; false after logging what failed (a missing file included).
    static bool ReadFile(const std::filesystem::path& path, std::string& bytes);

    // Test hook: the next WriteFileAtomic stops after `bytes` of its temporary file, as if the process
    // had died there (the temporary is left behind, the target untouched), and returns false.
    static void InterruptNextWriteAfter(size_t bytes);
};

} // namespace engine
