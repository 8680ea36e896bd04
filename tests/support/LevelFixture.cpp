#include "support/LevelFixture.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "composition/ProjectInstaller.h"
#include "container/SceneContext.h"
#include "container/Scope.h"
#include "container/ScopeRunner.h"
#include "core/stats/StatsService.h"
#include "core/world/EcsRuntimeModel.h"
#include "core/world/EcsRuntimeService.h"
#include "core/world/LevelRuntimeModel.h"
#include "ecs/World.h"
#include "engine/app/EngineHost.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "scenes/GameContent.h"
#include "scenes/LevelScenes.h"
#include "services/analytics/AppMetricaRealization.h"

namespace Tests::Support {
namespace {

// A touch, not the mouse, as on a phone.
constexpr int JOYSTICK_FINGER = 1;

void ResetEngineState(uint32_t seed) {
    engine::SceneManager::Reset();
    engine::TweenManager::Reset();
    engine::TaskScheduler::Reset();
    engine::EventSystem::Reset();
    engine::Input::Reset();
    engine::Physics::Reset();
    engine::NavMesh::Clear();
    engine::Screen::Reset();
    engine::Time::Reset();
    engine::Random::InitState(seed);
}

} // namespace

LevelFixture::LevelFixture(LevelSettings settings) {
    try {
        Start(settings);
    } catch (...) {
        TearDown();
        throw;
    }
}

LevelFixture::~LevelFixture() {
    TearDown();
}

std::filesystem::path LevelFixture::AssetsDir() {
    if (const char* assets = std::getenv("GAME_ASSETS"); assets != nullptr && *assets != '\0') {
        return assets;
    }
    return (std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "assets").lexically_normal();
}

void LevelFixture::Start(const LevelSettings& settings) {
    ResetEngineState(settings.Seed);

    engine::EngineSettings engineSettings;
    engineSettings.Display = engine::DisplayMode::Headless;
    engineSettings.DataDir = _folder.Path();
    engineSettings.SilentAudio = true;
    _host = std::make_unique<engine::EngineHost>(engineSettings);
    auto input = std::make_unique<engine::ScriptedInputSource>();
    _input = input.get();
    _host->SetInputSource(std::move(input));

    _content = std::make_unique<Scenes::GameContent>(AssetsDir());
    _applicationScope = std::make_unique<container::Scope>("application scope");
    Installers::ProjectInstaller({&_content->Levels, AnalyticsFile()}).InstallBindings(*_applicationScope);
    _applicationScope->Initialize();
    container::ScopeRunner::Register(*_applicationScope);
    _host->App().AddFrameHandler(engine::FramePhase::Services, [] { container::ScopeRunner::TickAll(); });

    Scenes::RegisterLevelScenes(*_content, *_applicationScope);
    StartLevel(settings.LevelNumber);
}

void LevelFixture::StartLevel(int levelNumber) {
    _levelScope = &Scenes::StartLevel(*_content, *_applicationScope, levelNumber);
    _level = _applicationScope->Resolve<Models::LevelRuntimeModel>().SelectedLevel();
}

void LevelFixture::TearDown() {
    // Scene scopes end before the application scope they hang from.
    engine::SceneManager::Reset();
    _levelScope = nullptr;
    if (_applicationScope != nullptr) {
        container::ScopeRunner::Unregister(*_applicationScope);
        _applicationScope->Dispose();
        _applicationScope.reset();
    }
    _input = nullptr;
    _host.reset();
    _content.reset();
    engine::Time::Reset();
}

void LevelFixture::StepFrames(int count, float seconds) {
    for (int frame = 0; frame < count; ++frame) {
        _host->App().RunFrame(seconds);
    }
}

void LevelFixture::SetJoystick(const glm::vec2& direction) {
    engine::Joystick& joystick = Joystick();
    if (direction == glm::vec2(0.0f)) {
        if (_fingerDown) {
            _input->Release(JOYSTICK_FINGER);
            _fingerDown = false;
        }
        return;
    }
    const auto& area = joystick.GetGameObject().RequireComponent<engine::RectTransform>();
    const glm::vec2 centre = area.GetScreenRect().Center();
    if (!_fingerDown) {
        _input->Press(centre, JOYSTICK_FINGER);
        _fingerDown = true;
    }
    const engine::Canvas* canvas = engine::Canvas::Of(joystick.GetGameObject());
    const float pixelsPerUnit = canvas == nullptr ? 1.0f : canvas->ScaleFactor();
    // The base stays where the finger first came down, at the centre.
    _input->Drag(centre + direction * joystick.HandleRange() * pixelsPerUnit, JOYSTICK_FINGER);
}

engine::Joystick& LevelFixture::Joystick() const {
    engine::Scene* core = engine::SceneManager::GetSceneByName(Scenes::CORE_SCENE);
    auto* joystick = core == nullptr ? nullptr : core->FindObjectOfType<engine::Joystick>(true);
    if (joystick == nullptr) {
        throw std::logic_error("the level scene has no joystick");
    }
    return *joystick;
}

ecs::World& LevelFixture::World() const {
    ecs::World* world = _levelScope->Resolve<Services::Core::EcsRuntimeService>().World();
    if (world == nullptr) {
        throw std::logic_error("the level's world is not running");
    }
    return *world;
}

Services::Core::StatsService& LevelFixture::Stats() const {
    return _levelScope->Resolve<Services::Core::StatsService>();
}

Models::EcsRuntimeModel& LevelFixture::RuntimeModel() const {
    return _levelScope->Resolve<Models::EcsRuntimeModel>();
}

int LevelFixture::PlayerEntity() const {
    int player = -1;
    if (!RuntimeModel().PlayerEntity().Unpack(World(), player)) {
        throw std::logic_error("the player's unit is gone");
    }
    return player;
}

std::filesystem::path LevelFixture::AnalyticsFile() const {
    return _folder.Path() / std::string(Services::Analytics::AppMetricaRealization::FILE_NAME);
}

} // namespace Tests::Support
