#include "engine/app/EngineHost.h"

#include <SDL.h>
#include <string_view>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInputSource.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Storage.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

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

} // namespace

EngineHost::EngineHost(const EngineSettings& settings)
    : _display(settings.Display), _maxFrames(settings.MaxFrames) {
    if (_display != DisplayMode::Window) {
        // Without these SDL reaches for X and ALSA and fails on a machine without them.
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    RendererSettings renderer;
    renderer.Backend = BackendFor(_display);
    renderer.Width = settings.Width;
    renderer.Height = settings.Height;
    renderer.Title = settings.Title;
    const bool opened = Renderer::Init(renderer);
    if (_display == DisplayMode::Window && (!opened || !OnScreenVideoDriver())) {
        Log::Info("No display is available; running headless instead.");
        Renderer::Reset();
        _display = DisplayMode::Headless;
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    CanvasRenderer::Register();
    Audio::Init(settings.SilentAudio || _display != DisplayMode::Window);
    Haptics::Init();
    Storage::Init(settings.Organisation, settings.ApplicationName, settings.DataDir);

    ApplicationSettings loop;
    loop.FixedStep = _display != DisplayMode::Window;
    loop.MaxFrames = settings.MaxFrames;
    _application = std::make_unique<Application>(loop);
    _input = std::make_unique<SdlInputSource>();
    Input::PauseChanged.Add([this](bool paused) { _application->SetPaused(paused); });
    AddFrameHandlers();
}

EngineHost::~EngineHost() {
    SceneManager::Reset();
    TweenManager::Reset();
    TaskScheduler::Reset();
    EventSystem::Reset();
    Input::PauseChanged.RemoveAll();
    Input::Reset();
    Physics::Reset();
    NavMesh::Clear();
    _application.reset();
    Storage::Shutdown();
    Haptics::Shutdown();
    Audio::Shutdown();
    Renderer::Reset();
    Screen::Reset();
    SDL_Quit();
}

void EngineHost::SetInputSource(std::unique_ptr<IInputSource> source) {
    _input = std::move(source);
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
    _input->Poll();
    EventSystem::Process();
    if (Input::QuitRequested()) {
        _application->RequestQuit();
    }
}

void EngineHost::Render() {
    switch (_display) {
    case DisplayMode::Window:
        Renderer::RenderFrame();
        if (Input::ScreenshotRequested()) {
            SaveScreenshot("screenshot.png");
        }
        break;
    case DisplayMode::HeadlessWithScreenshot:
        // Only the last frame is ever looked at.
        if (_maxFrames > 0 && Time::FrameCount() >= _maxFrames) {
            Renderer::RenderFrame();
        }
        break;
    case DisplayMode::Headless:
        break;
    }
}

bool EngineHost::SaveScreenshot(const std::filesystem::path& file) {
    if (Renderer::Backend() == RendererBackend::None) {
        Log::Error("No picture to save: the game runs without a renderer.");
        return false;
    }
    const bool saved = Renderer::SaveScreenshot(file);
    if (saved) {
        Log::Info("Screenshot written to " + file.string());
    }
    return saved;
}

} // namespace engine
