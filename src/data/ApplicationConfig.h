#pragma once

#include <string>

namespace Data {

// What the platform needs to know about the game before anything else starts.
struct ApplicationConfig {
    // The window's title.
    std::string Title;
    // Together they name the per-user folder of saves and preferences.
    std::string Organisation;
    std::string Application;
    // The passwords of the three save files; changing one makes its existing file unreadable.
    struct SavePasswordsConfig {
        std::string Project;
        std::string Meta;
        std::string Core;
    } SavePasswords;
};

} // namespace Data
