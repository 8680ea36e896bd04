/*
 * Registers the builders of the game's scenes and starts levels from them. A level is two scenes:
 * the arena, built from its data file, and the core scene, which holds the interface and a
 * SceneContext whose scope hangs from the application scope. RegisterLevelScenes has to run before
 * StartLevel, which loads scenes by name. StartLevel records the chosen level in the application
 * scope's LevelRuntimeModel, loads both scenes and returns the new scope.
 */
#include "scenes/LevelScenes.h"

#include <set>
#include <stdexcept>
#include <string>

#include "composition/CoreInstaller.h"
#include "composition/CoreInterfaceInstaller.h"
#include "container/SceneContext.h"
#include "core/combat/DeathParticle.h"
#include "core/movement/JoystickInputHandler.h"
#include "core/world/LevelRuntimeModel.h"
#include "data/ArenaLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "scenes/ArenaScene.h"
#include "scenes/EffectTemplates.h"
#include "scenes/GameContent.h"
#include "scenes/LevelHud.h"
#include "scenes/LevelHudNumbers.h"
#include "scenes/LevelPopups.h"
#include "scenes/LevelTutorial.h"
#include "scenes/ProgressionTemplates.h"
#include "scenes/UiBuilder.h"
#include "services/audio/AudioService.h"
#include "ui/level/JoystickIdleFade.h"

namespace Scenes {
namespace {

// The joystick takes touches on the lower part of the screen, below the heads-up display.
constexpr float JOYSTICK_AREA_TOP = 0.7f;
// Where the stick waits for the thumb, as fractions of its area: low on the right, mirrored for the
// left hand.
constexpr glm::vec2 JOYSTICK_REST{0.72f, 0.24f};
constexpr const char* DEATH_PARTICLES_NODE = "DeathParticles";

// The result refers to the template held by `content`, not to a copy. A missing template throws
// while the core scene is being built, before any installer is added.
const ECS::Components::DeathParticle& DeathParticleTemplate(const GameContent& content) {
    const engine::GameObject* root = content.Templates.Find(DEATH_PARTICLE_TEMPLATE);
    if (root == nullptr) {
        throw std::logic_error("there is no death effect template");
    }
    return root->RequireComponent<ECS::Components::DeathParticle>();
}

const engine::GameObject& ExperienceOrbTemplate(const GameContent& content) {
    const engine::GameObject* root = content.Templates.Find(EXPERIENCE_ORB_TEMPLATE);
    if (root == nullptr) {
        throw std::logic_error("there is no experience orb template");
    }
    return *root;
}

// Several levels may share an arena, and a scene name is registered only once: levels using
// Level1, Level2 and Level1 give two builders, and the third is skipped without reading its file
// again.
void RegisterArenaScenes(const GameContent& content) {
    std::set<std::string> registered;
    for (const Data::LevelConfig& level : content.Levels.Levels()) {
        if (!registered.insert(level.SceneName).second) {
            continue;
        }
        // Read now, so a broken arena file stops start-up rather than a level load.
        const Data::Arena arena = Data::ArenaLoader::Load(content.ArenaFile(level.SceneName));
        // The arena is captured by value because the builder runs at a later load, long after this
        // loop's local is gone. Each load thus builds from the data read at start-up, not from the
        // file.
        engine::SceneManager::RegisterBuilder(
            level.SceneName, [arena](engine::Scene& scene) { BuildArenaScene(scene, arena); });
    }
}

// The context is created first, but its installer is added only at the end, since it needs
// pointers to the joystick, the display and the popups built in between.
void BuildCoreScene(engine::Scene& scene, GameContent& content, const container::Scope& applicationScope) {
    auto& context = scene.CreateObject("Installers")
                        .AddComponent<container::SceneContext>("level scope", &applicationScope);

    UiBuilder ui(scene);
    ui.SetClickAudio(applicationScope.TryResolve<Services::AudioService>());
    engine::Canvas& canvas = ui.Canvas("LevelCanvas");
    canvas.SetTurnsWithScreen(true);
    // First widget in the canvas, so the display and the popups created after it lie above the
    // touch area.
    engine::Joystick& joystick = ui.Joystick(canvas.GetTransform(), {0.0f, 0.0f}, {1.0f, JOYSTICK_AREA_TOP});
    joystick.SetRestPoint(JOYSTICK_REST);
    joystick.GetGameObject().AddComponent<UI::Core::JoystickIdleFade>().SetViews(
        &joystick, &joystick.Base()->GetGameObject().RequireComponent<engine::Image>(),
        &joystick.Handle()->GetGameObject().RequireComponent<engine::Image>());
    auto& joystickHandler = joystick.GetGameObject().AddComponent<UI::Core::JoystickInputHandler>();
    const UI::Core::HudNumbersViews hudNumbers = BuildLevelHudNumbers(ui, canvas.GetTransform());
    const UI::Core::LevelHud hud = BuildLevelHud(ui, canvas.GetTransform(), content.AssetsDir() / "ui");
    // Last in the canvas, so the popups are drawn above the rest of the interface.
    const LevelPopups popups = BuildLevelPopups(ui, canvas.GetTransform(), content.AssetsDir() / "ui",
                                                content.GradeIcons, content.Talents);

    // These settings point into `content`, which must therefore outlive every level scope built
    // from them.
    Installers::CoreInstallerSettings core;
    core.WeaponPresets = &content.WeaponPresets;
    core.PlayerPresets = &content.PlayerPresets;
    core.EnemyPresets = &content.EnemyPresets;
    core.CompanionPresets = &content.CompanionPresets;
    core.AuraPresets = &content.AuraPresets;
    core.ExperienceData = &content.Experience;
    core.ExperienceTemplate = &ExperienceOrbTemplate(content);
    core.MergeVisualSettingsData = &content.MergeVisuals;
    core.DeathParticleTemplate = &DeathParticleTemplate(content);
    core.DeathParticlesRoot = &scene.CreateObject(DEATH_PARTICLES_NODE).GetTransform();
    Installers::CoreInterfaceInstallerSettings interface;
    interface.JoystickHandler = &joystickHandler;
    interface.Joystick = &joystick;
    interface.Popups = popups.All();
    interface.TutorialReferences = BuildTutorialBubbles(ui);
    interface.Hud = hud;
    interface.HudNumbers = hudNumbers;

    // The settings are captured by value because this function's locals are gone once the
    // installer runs; the pointers inside them lead to the content and to objects of the scene.
    context.AddInstaller([core, interface](container::Scope& scope) {
        // Constructed first because the core settings need its popups, yet it installs its
        // bindings last, after the core ones.
        Installers::CoreInterfaceInstaller levelInterface(interface);
        // The captured settings are const inside the lambda, so the popups are set on a copy.
        Installers::CoreInstallerSettings level = core;
        level.Popups = &levelInterface.LevelPopups();
        Installers::CoreInstaller(level).InstallBindings(scope);
        levelInterface.InstallBindings(scope);
    });
}

} // namespace

// The number is checked before anything changes, so a bad one leaves the model and the scenes as
// they were. With five levels, 1 to 5 are valid and 3 picks index 2; 0 and 6 throw.
container::Scope& StartLevel(const GameContent& content, container::Scope& applicationScope,
                             int levelNumber) {
    const auto& levels = content.Levels.Levels();
    if (levelNumber < 1 || levelNumber > static_cast<int>(levels.size())) {
        throw std::invalid_argument("there is no level " + std::to_string(levelNumber) + " (the game has " +
                                    std::to_string(levels.size()) + ")");
    }
    const Data::LevelConfig& level = levels[static_cast<size_t>(levelNumber - 1)];
    // Set before the scenes load, so that whatever reads the model while they are built finds the
    // new level. The model gets a pointer into the level list, which must stay unchanged in memory
    // while it is in use.
    auto& levelRuntime = applicationScope.Resolve<Models::LevelRuntimeModel>();
    levelRuntime.SetSelectedLevel(&level);
    levelRuntime.SetLevelNumber(levelNumber);
    engine::SceneManager::LoadScene(level.SceneName);
    // The core scene loads after the arena and becomes the active one.
    engine::SceneManager::SetActiveScene(engine::SceneManager::LoadScene(CORE_SCENE));
    container::Scope* scope = RunningLevelScope();
    if (scope == nullptr) {
        throw std::logic_error("the level scene went live without its scope");
    }
    // Reached only once the scope exists, so a start that failed above does not change the music.
    applicationScope.Resolve<Services::AudioService>().PlayCoreAmbient();
    return *scope;
}

// Looks the scope up by scene name at each call and keeps no pointer here. Null means that no
// level scope is live, which StartLevel treats as an error right after loading.
container::Scope* RunningLevelScope() {
    return container::SceneContext::ScopeOfScene(CORE_SCENE);
}

// The arenas come first, so a broken file throws before the core builder is registered. That
// builder holds both arguments by reference and uses them at each load, so they must outlive the
// last level start.
void RegisterLevelScenes(GameContent& content, const container::Scope& applicationScope) {
    RegisterArenaScenes(content);
    engine::SceneManager::RegisterBuilder(CORE_SCENE, [&content, &applicationScope](engine::Scene& scene) {
        BuildCoreScene(scene, content, applicationScope);
    });
}

} // namespace Scenes
