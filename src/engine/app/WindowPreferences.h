#pragma once

#include <string_view>

namespace engine {

class PreferenceStore;

// The window's size (points) and whether it covers the desktop.
struct WindowPlacement {
    int Width = 0;
    int Height = 0;
    bool Fullscreen = false;

    bool operator==(const WindowPlacement&) const = default;
};

// Keeps the window's placement between runs in the preference store.
class WindowPreferences {
public:
    static constexpr std::string_view WIDTH_KEY = "window.width";
    static constexpr std::string_view HEIGHT_KEY = "window.height";
    static constexpr std::string_view FULLSCREEN_KEY = "window.fullscreen";
    // Smaller cannot show the interface; larger is a broken file rather than a screen.
    static constexpr int MIN_SIZE = 160;
    static constexpr int MAX_SIZE = 16384;

    // The stored placement. A size that is missing, of another type or outside [MIN_SIZE, MAX_SIZE]
    // gives both sides of `defaults`; a missing flag gives its flag.
    static WindowPlacement Load(const PreferenceStore& store, const WindowPlacement& defaults);
    // Sizes are clamped into [MIN_SIZE, MAX_SIZE]. Not flushed.
    static void Save(PreferenceStore& store, const WindowPlacement& placement);
};

} // namespace engine
