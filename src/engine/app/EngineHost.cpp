#include "engine/app/EngineHost.h"

#include <SDL.h>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/app/EngineState.h"
#include "engine/app/detail/DeviceChatter.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInputSource.h"
#include "engine/physics/Physics.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Storage.h"
#include "engine/storage/StorageError.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigator.h"

namespace engine {
namespace {

// The device libraries' own messages, in the data folder.
constexpr const char* DEVICE_LOG = "engine.log";

RendererBackend BackendFor(DisplayMode display) {
    switch (display) {
    case DisplayMode::Window:
        return RendererBackend::Window;
    case DisplayMode::HeadlessWithScreenshot:
        return RendererBackend::Offscreen;
    case DisplayMode::Headless:
        break;
    }
    return RendererBackend::None;
}

// Without a display SDL still opens a "window" on a driver that shows nothing; that is no window.
bool OnScreenVideoDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::string_view(driver) != "offscreen" &&
           std::string_view(driver) != "dummy";
}

// With another input source driving, the window still closes, follows its size and takes the
// screenshot and overlay keys; pointers, keys and focus changes would fight the source.
bool IsWindowControl(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        return true;
    case SDL_WINDOWEVENT:
        return event.window.event == SDL_WINDOWEVENT_CLOSE ||
               event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
    case SDL_KEYDOWN:
        return event.key.keysym.scancode == SDL_SCANCODE_F12 ||
               event.key.keysym.scancode == SDL_SCANCODE_F11 || event.key.keysym.scancode == SDL_SCANCODE_F3;
    default:
        return false;
    }
}

} // namespace

EngineHost::EngineHost(const EngineSettings& settings) : _display(settings.Display) {
    try {
        Open(settings);
    } catch (...) {
        // A backend that fails to open (an unusable data folder) must not leave the others open.
        Close();
        throw;
    }
}

EngineHost::~EngineHost() {
    Close();
}

void EngineHost::Open(const EngineSettings& settings) {
    // The stop signals belong to the frame loop (StopSignals); SDL would turn them into a quit event
    // that nobody reads while another input source drives.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (_display != DisplayMode::Window) {
        // Without these SDL reaches for X and ALSA and fails on a machine without them.
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    // The store first: the window opens at the size it had last time.
    Storage::Init(settings.Organisation, settings.ApplicationName, settings.DataDir);
    RendererSettings renderer;
    renderer.Backend = BackendFor(_display);
    renderer.Width = settings.Width;
    renderer.Height = settings.Height;
    renderer.Title = settings.Title;
    if (_display == DisplayMode::Window) {
        _placement =
            WindowPreferences::Load(Storage::Preferences(), {settings.Width, settings.Height, false});
        renderer.Width = _placement.Width;
        renderer.Height = _placement.Height;
        renderer.Fullscreen = _placement.Fullscreen;
    }
    // What the device libraries print on their own goes to the data folder's log, not the terminal.
    detail::DeviceChatter chatter;
    const bool opened = Renderer::Init(renderer);
    if (_display == DisplayMode::Window && (!opened || !OnScreenVideoDriver())) {
        Log::Info("No display is available; running headless instead.");
        Renderer::Reset();
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        _display = settings.ScreenshotWanted ? DisplayMode::HeadlessWithScreenshot : DisplayMode::Headless;
        renderer.Backend = BackendFor(_display);
        // Headless keeps the size it was given, whatever a window was last.
        renderer.Width = settings.Width;
        renderer.Height = settings.Height;
        renderer.Fullscreen = false;
        Renderer::Init(renderer);
        if (settings.TemporaryDataWithoutDisplay) {
            MoveDataToTemporaryFolder(settings);
        }
    }
    CanvasRenderer::Register();
    FocusNavigator::Register();
    Audio::Init(settings.SilentAudio || _display != DisplayMode::Window);
    chatter.Keep(Storage::PersistentDataPath() / DEVICE_LOG);
    // Rumble needs a controller, and controllers are read in a window only: a headless run leaves SDL's
    // controller subsystem down and has no haptics.
    if (_display == DisplayMode::Window) {
        Haptics::Init();
    }

    ApplicationSettings loop;
    loop.FixedStep = _display != DisplayMode::Window;
    loop.MaxFrames = settings.MaxFrames;
    _application = std::make_unique<Application>(loop);
    _window = std::make_unique<SdlInputSource>();
    if (_display == DisplayMode::Window) {
        _window->EnableControllers();
    }
    Input::PauseChanged.Add([this](bool paused) { _application->SetPaused(paused); });
    AddFrameHandlers();
}

void EngineHost::MoveDataToTemporaryFolder(const EngineSettings& settings) {
    std::string pattern = (std::filesystem::temp_directory_path() / "game-data-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw StorageError("cannot make a temporary data folder in " +
                           std::filesystem::temp_directory_path().string());
    }
    _temporaryData = pattern;
    Storage::Shutdown();
    Storage::Init(settings.Organisation, settings.ApplicationName, _temporaryData);
    Log::Info("Saves of this run are kept in " + _temporaryData.string() + " and removed at its end.");
}

void EngineHost::Close() {
    if (_placementChanged) {
        _placementChanged = false;
        Storage::Preferences().Flush();
    }
    _window.reset();
    ResetEngineState();
    Input::PauseChanged.RemoveAll();
    _application.reset();
    Storage::Shutdown();
    if (!_temporaryData.empty()) {
        std::error_code error;
        std::filesystem::remove_all(_temporaryData, error);
        _temporaryData.clear();
    }
    Haptics::Shutdown();
    Audio::Shutdown();
    Renderer::Reset();
    SDL_Quit();
}

void EngineHost::SetInputSource(std::unique_ptr<IInputSource> source) {
    _replacement = std::move(source);
}

void EngineHost::AddFrameHandlers() {
    Application& app = *_application;
    app.AddFrameHandler(FramePhase::Input, [this] { PollInput(); });
    app.AddFrameHandler(FramePhase::Physics, [] { Physics::Step(Time::DeltaTime()); });
    app.AddFrameHandler(FramePhase::Behaviours, [] { SceneManager::UpdateBehaviours(); });
    app.AddFrameHandler(FramePhase::Tasks, [] { TaskScheduler::Update(); });
    app.AddFrameHandler(FramePhase::Animation, [] {
        TweenManager::Update();
        ParticleEffect::UpdateAll();
        Animator::UpdateAll();
    });
    app.AddFrameHandler(FramePhase::Destroy, [] { SceneManager::FlushDestroys(); });
    app.AddFrameHandler(FramePhase::Render, [this] { Render(); });
}

void EngineHost::PollInput() {
    Input::BeginFrame();
    if (_replacement) {
        PollWindowControls();
        _replacement->Poll();
    } else {
        _window->Poll();
    }
    EventSystem::Process();
    FocusNavigator::Process();
    if (_display == DisplayMode::Window) {
        FollowWindow();
    }
    if (Input::QuitRequested()) {
        _application->RequestQuit();
    }
}

void EngineHost::PollWindowControls() {
    SDL_Event event{};
    while (SDL_PollEvent(&event) != 0) {
        if (IsWindowControl(event)) {
            _window->Handle(event);
        }
    }
}

void EngineHost::FollowWindow() {
    if (Input::FullscreenToggleRequested()) {
        Renderer::SetFullscreen(!Renderer::IsFullscreen());
    }
    SDL_Window* window = Renderer::Window();
    if (window == nullptr) {
        return;
    }
    WindowPlacement now = _placement;
    now.Fullscreen = Renderer::IsFullscreen();
    // While fullscreen the window's own size is the desktop's; the size to come back to stays.
    const bool resizable = (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) == 0;
    if (!now.Fullscreen && resizable) {
        SDL_GetWindowSize(window, &now.Width, &now.Height);
    }
    if (now != _placement) {
        _placement = now;
        WindowPreferences::Save(Storage::Preferences(), _placement);
        _placementChanged = true;
    }
}

void EngineHost::Render() {
    switch (_display) {
    case DisplayMode::Window:
        DrawFrame();
        if (Input::ScreenshotRequested()) {
            SaveScreenshot("screenshot.png");
        }
        break;
    case DisplayMode::HeadlessWithScreenshot:
        // Only the last frame is ever looked at.
        if (_application->MaxFrames() > 0 && Time::FrameCount() >= _application->MaxFrames()) {
            DrawFrame();
        }
        break;
    case DisplayMode::Headless:
        break;
    }
}

void EngineHost::DrawFrame() {
    Renderer::RenderFrame();
    _drawnFrame = Time::FrameCount();
}

bool EngineHost::SaveScreenshot(const std::filesystem::path& file) {
    if (Renderer::Backend() == RendererBackend::None) {
        Log::Error("No picture to save: the game runs without a renderer.");
        return false;
    }
    // A run stopped before its last frame (a signal, a quit) has not drawn the frame it ends on.
    if (_display == DisplayMode::HeadlessWithScreenshot && _drawnFrame != Time::FrameCount()) {
        DrawFrame();
    }
    const bool saved = Renderer::SaveScreenshot(file);
    if (saved) {
        Log::Info("Screenshot written to " + file.string());
    }
    return saved;
}

} // namespace engine
