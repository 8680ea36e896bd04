#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/WindowPreferences.h"

namespace engine {

class IInputSource;
class SdlInputSource;

enum class DisplayMode {
    Window,
    // No window; a picture is drawn offscreen only when a screenshot is due.
    HeadlessWithScreenshot,
    Headless,
};

struct EngineSettings {
    DisplayMode Display = DisplayMode::Headless;
    // Headless, the screen in pixels; in a window its first size in points, until the player resized it
    // (the preference store remembers the window's size and fullscreen state).
    int Width = 540;
    int Height = 960;
    std::string Title;
    // Folder of saves and preferences; empty for the per-user folder.
    std::filesystem::path DataDir;
    std::string Organisation;
    std::string ApplicationName;
    long long MaxFrames = 0;
    bool SilentAudio = false;
    // A screenshot will be asked for: the headless fallback then still draws offscreen.
    bool ScreenshotWanted = false;
    // A window that cannot open keeps saves and preferences in a fresh temporary folder, removed at the
    // end, instead of DataDir: a run playing itself then leaves the player's own files alone.
    bool TemporaryDataWithoutDisplay = false;
};

// Opens the engine's backends, wires every facility into the frame loop in the order of one frame,
// and closes them again, leaving the process-wide state as ResetEngineState does. The game adds its own
// per-frame work (the scopes' ticks) through Application. In a window, F11 toggles fullscreen and game
// controllers are opened as they are plugged in; headless neither happens.
class EngineHost {
public:
    // Falls back to headless (with a log line) when a window was asked for and cannot open; with
    // ScreenshotWanted the fallback draws offscreen.
    explicit EngineHost(const EngineSettings& settings);
    ~EngineHost();
    EngineHost(const EngineHost&) = delete;
    EngineHost& operator=(const EngineHost&) = delete;

    Application& App() { return *_application; }
    DisplayMode Display() const { return _display; }
    // Where this frame's input comes from; the window's events unless replaced (tests, the bot). A
    // replaced window still closes, resizes and takes F12 and F3: its other events are dropped.
    void SetInputSource(std::unique_ptr<IInputSource> source);

    // Writes the current frame (drawing it first when it was not drawn); false when no picture can be
    // made.
    bool SaveScreenshot(const std::filesystem::path& file);

private:
    void Open(const EngineSettings& settings);
    void MoveDataToTemporaryFolder(const EngineSettings& settings);
    void Close();
    void AddFrameHandlers();
    void PollInput();
    void PollWindowControls();
    // Applies F11 and keeps the window's placement in the preference store.
    void FollowWindow();
    void Render();
    void DrawFrame();

    DisplayMode _display;
    std::unique_ptr<SdlInputSource> _window;
    std::unique_ptr<IInputSource> _replacement;
    std::unique_ptr<Application> _application;
    long long _drawnFrame = -1;
    // The temporary data folder of a window that could not open; empty otherwise.
    std::filesystem::path _temporaryData;
    WindowPlacement _placement;
    // Flushed at the end: a window being dragged to a new size changes it every frame.
    bool _placementChanged = false;
};

} // namespace engine
