#include "Shots.h"

#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>

#include "Game.h"
#include "container/Scope.h"
#include "core/combat/ApplyDamageComponent.h"
#include "core/progression/PlayerCompanionPickModel.h"
#include "core/stats/StatsService.h"
#include "core/waves/WavesRuntimeModel.h"
#include "core/world/EcsRuntimeModel.h"
#include "core/world/EcsRuntimeService.h"
#include "core/world/LevelRuntimeModel.h"
#include "core/world/PlayerRuntimeDataModel.h"
#include "core/world/UnitComponents.h"
#include "data/LevelConfig.h"
#include "data/StatType.h"
#include "data/UnitPresetsData.h"
#include "ecs/EcsFilterExtensions.h"
#include "ecs/World.h"
#include "engine/app/Application.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/Currencies.h"
#include "meta/SceneLoadService.h"
#include "meta/TalentsModel.h"
#include "meta/TalentsService.h"
#include "persistence/MetaSaveService.h"
#include "scenes/GameContent.h"
#include "scenes/GameSession.h"
#include "services/analytics/AnalyticsService.h"
#include "ui/level/LosePopup.h"
#include "ui/level/PausePopup.h"
#include "ui/level/PickCompanionPopup.h"
#include "ui/level/PopupsService.h"
#include "ui/level/VictoryPopup.h"
#include "ui/level/WaveFinishedPopup.h"
#include "ui/level/WaveProgressIcon.h"
#include "ui/meta/MetaTutorialReferencesHandler.h"
#include "ui/meta/MetaTutorialService.h"
#include "ui/meta/RollTalentsView.h"
#include "ui/meta/TabsController.h"

namespace app {
namespace {

using UI::Popups::Core::PopupsService;

// Phone size, upright and turned; the HUD and popups lay out on the 1080 x 1920 reference canvas.
constexpr int PHONE_WIDTH = 540;
constexpr int PHONE_HEIGHT = 960;
// Fifteen seconds of play: the first streams have reached the squad and the numbers fly.
constexpr int FIGHT_FRAMES = 900;
// A popup opens over that fight and is pictured once its opening animation has ended, well before
// the bot has read it.
constexpr int POPUP_FRAMES = FIGHT_FRAMES + 30;
// The wave popup's strip has turned the cleared wave's node and the next one's.
constexpr int WAVE_CLEARED_FRAMES = FIGHT_FRAMES + 50;
constexpr const char* HUD_ROOT = "Hud";
// The level is left on its first frame; by this frame the menu has loaded and faded in.
constexpr int MENU_STAGE_FRAME = 200;
// Half a second more, for a tab's page to settle.
constexpr int MENU_FRAMES = MENU_STAGE_FRAME + 30;
// The roll waits half a second, then spins for 1.6 s: this is about half-way through the spin.
constexpr int ROLL_FRAMES = MENU_STAGE_FRAME + 30 + 50;
constexpr const char* MENU_ROOT = "MenuCanvas";

PopupsService& Popups(Scenes::GameSession& session) {
    return session.LevelScope()->Resolve<PopupsService>();
}

engine::GameObject* StagePick(Scenes::GameSession& session) {
    // The made-up presets outlive the popup that points at them: they end with the process.
    static std::deque<Data::UnitPreset> madeUp;
    return &StagePickOffer(session, madeUp).GetGameObject();
}

engine::GameObject* StageWaveCleared(Scenes::GameSession& session) {
    container::Scope& scope = *session.LevelScope();
    const Data::LevelConfig* level = scope.Resolve<Models::LevelRuntimeModel>().SelectedLevel();
    // The second wave of several, so the strip shows waves done, the next one and those to come.
    if (level != nullptr && level->Waves.size() > 2) {
        scope.Resolve<Models::WavesRuntimeModel>().CurrentWaveIndex = 1;
    }
    auto& popup = Popups(session).Show<UI::Popups::Core::WaveFinishedPopup>();
    // The first wave was cleared in a show of the popup this run skipped.
    if (scope.Resolve<Models::WavesRuntimeModel>().CurrentWaveIndex == 1 && !popup.WaveIcons().empty()) {
        popup.WaveIcons().front()->SetCompletedState();
    }
    return &popup.GetGameObject();
}

engine::GameObject* StageLose(Scenes::GameSession& session) {
    return &Popups(session).Show<UI::Popups::Core::LosePopup>().GetGameObject();
}

engine::GameObject* StagePause(Scenes::GameSession& session) {
    return &Popups(session).Show<UI::Popups::Core::PausePopup>().GetGameObject();
}

// The end of a won level: the last wave cleared, the victory screen once its reward has counted up.
constexpr int VICTORY_FRAMES = FIGHT_FRAMES + 60;
// A few frames after a heavy hit, while the screen's edges still glow red.
constexpr int HURT_FRAMES = FIGHT_FRAMES + 4;
// Enough of the player's health to flash fully, shake the camera and leave the bar pulsing.
constexpr float HURT_SHARE = 0.7f;

engine::GameObject* StageVictory(Scenes::GameSession& session) {
    container::Scope& scope = *session.LevelScope();
    const Data::LevelConfig* level = scope.Resolve<Models::LevelRuntimeModel>().SelectedLevel();
    auto& waves = scope.Resolve<Models::WavesRuntimeModel>();
    if (level != nullptr && !level->Waves.empty()) {
        waves.CurrentWaveIndex = static_cast<int32_t>(level->Waves.size()) - 1;
    }
    waves.WaveState = Data::WaveState::WaitForStartNextWave;
    return &Popups(session).Show<UI::Popups::Core::VictoryPopup>().GetGameObject();
}

// A hit as the attack systems record one, so everything that answers a hit answers it.
engine::GameObject* StageHurt(Scenes::GameSession& session) {
    container::Scope& scope = *session.LevelScope();
    const auto& runtime = scope.Resolve<Services::Core::EcsRuntimeService>();
    int player = -1;
    if (runtime.World() != nullptr &&
        scope.Resolve<Models::EcsRuntimeModel>().PlayerEntity().Unpack(*runtime.World(), player)) {
        ecs::World& world = *runtime.World();
        const float maxHealth =
            scope.Resolve<Services::Core::StatsService>().Get(player, Data::StatType::MaxHealth);
        ecs::EcsFilterExtensions::GetOrAdd(world.GetPool<ECS::Components::ApplyDamageComponent>(), player)
            .Damages.push_back({world.PackEntity(player), maxHealth * HURT_SHARE});
    }
    return nullptr;
}

container::Scope& Menu(Scenes::GameSession& session) {
    return *session.MenuScope();
}

// A player back from a level or two: some energy spent, so its timer runs.
engine::GameObject* StageMenu(Scenes::GameSession& session) {
    session.ApplicationScope().Resolve<Data::Currencies>().TryToSpend(Data::CurrencyType::Energy, 10);
    return engine::GameObject::Find(MENU_ROOT);
}

// A few talents bought and the coins for the next one.
void StageTalentsBought(Scenes::GameSession& session) {
    auto& model = session.ApplicationScope().Resolve<Models::TalentsModel>();
    for (const auto& [stat, level] : {std::pair{Data::StatType::Damage, 3},
                                      {Data::StatType::MaxHealth, 2},
                                      {Data::StatType::CriticalMultiplier, 1},
                                      {Data::StatType::Cooldown, 2}}) {
        if (Models::TalentsModel::Upgrade* upgrade = model.TalentUpgrades().Find(stat)) {
            upgrade->Level = level;
        }
    }
    model.SetUpgradeCost(Services::Meta::TalentsService::CalculateUpgradeCost(model.TotalUpgradesCount()));
    session.ApplicationScope().Resolve<Data::Currencies>().Add(Data::CurrencyType::Soft, model.UpgradeCost());
    Menu(session).Resolve<UI::Meta::TabsController>().ForceOpenTab(UI::Meta::TabType::Talents);
}

engine::GameObject* StageTalents(Scenes::GameSession& session) {
    StageTalentsBought(session);
    return engine::GameObject::Find(MENU_ROOT);
}

// The cards fly through the window mid-spin, so the texts checked are the title's, which stands still.
engine::GameObject* StageRoll(Scenes::GameSession& session) {
    StageTalentsBought(session);
    Menu(session).Resolve<Services::Meta::TalentsService>().OnUpgradeClicked();
    engine::Transform* title =
        Menu(session).Resolve<UI::Meta::RollTalentsView>().GetTransform().Find("Panel/Title");
    return title == nullptr ? nullptr : &title->GetGameObject();
}

// The menu's file as the first visit leaves it: the tutorial done, nothing else kept yet.
void SaveMenuTutorialDone(Scenes::GameSession& session) {
    const Tutorial::Meta::MetaTutorialReferencesHandler noControls;
    Tutorial::Meta::MetaTutorialService tutorial(
        noControls, session.ApplicationScope().Resolve<Services::Analytics::AnalyticsService>());
    tutorial.Deserialize(Tutorial::Meta::MetaTutorialService::SaveData(true));
    Persistence::MetaSaveService({&tutorial}, session.Application().SavePasswords.Meta).SaveGame();
}

const Data::UnitPreset* PresetOf(Scenes::GameSession& session, std::deque<Data::UnitPreset>& madeUp,
                                 const std::string& id, const char* name, const char* description,
                                 std::vector<Data::Stat> stats) {
    for (const Data::UnitPreset& preset : session.Content().CompanionPresets.Presets()) {
        if (preset.Id == id) {
            return &preset;
        }
    }
    Data::UnitPreset& made = madeUp.emplace_back();
    made.Id = id;
    made.Name = name;
    made.Description = description;
    made.Stats = std::move(stats);
    return &made;
}

// A level-up would open the real pick popup over the screen a shot is about, at a moment that depends
// on the seed and the content; a player who gains no experience never levels up.
void KeepFromLevellingUp(container::Scope& level) {
    const auto& runtime = level.Resolve<Services::Core::EcsRuntimeService>();
    int player = -1;
    if (runtime.World() != nullptr &&
        level.Resolve<Models::EcsRuntimeModel>().PlayerEntity().Unpack(*runtime.World(), player)) {
        level.Resolve<Services::Core::StatsService>().SetBaseStat(player,
                                                                  Data::StatType::ExperienceMultiplier, 0.0f);
    }
}

// The opaque texts shown under `root`. A translucent one (a drop shadow) blends into what lies behind
// it, so its own colour is nowhere in the picture.
std::vector<ShotText> TextsUnder(const engine::GameObject& root) {
    std::vector<engine::Text*> texts;
    root.GetComponentsInChildren<engine::Text>(texts);
    std::vector<ShotText> seen;
    for (const engine::Text* text : texts) {
        const auto* rect = text->GetGameObject().GetComponent<engine::RectTransform>();
        if (rect == nullptr || !text->Enabled() || !text->GetGameObject().ActiveInHierarchy() ||
            text->Runs().empty() || text->GetColor().a < 1.0f) {
            continue;
        }
        const engine::TextRun& first = text->Runs().front();
        seen.push_back(
            {text->GetText(), rect->GetScreenRect(), first.HasColor ? first.TagColor : text->GetColor()});
    }
    return seen;
}

// The arenas at their busiest: the level jumps to the start of its last wave with the player kept
// alive, and is pictured once that wave's streams have poured in.
constexpr int HORDE_STAGE_FRAME = 60;
constexpr int HORDE_SECONDS = 20;
constexpr int HORDE_FRAMES = HORDE_STAGE_FRAME + 60 * HORDE_SECONDS;
// Heals faster than any crowd hurts, with health enough for the hardest blow, and a health bar that
// still reads as one.
constexpr float UNDYING_REGENERATION = 1e6f;
constexpr float UNDYING_HEALTH = 999.0f;

engine::GameObject* StageLastWave(Scenes::GameSession& session) {
    container::Scope& scope = *session.LevelScope();
    const Data::LevelConfig* level = scope.Resolve<Models::LevelRuntimeModel>().SelectedLevel();
    auto& waves = scope.Resolve<Models::WavesRuntimeModel>();
    if (level != nullptr) {
        waves.CurrentWaveIndex = static_cast<int32_t>(level->Waves.size()) - 1;
        waves.WaveTime = 0.0f;
        waves.WaveState = Data::WaveState::InProgress;
    }
    const auto& runtime = scope.Resolve<Services::Core::EcsRuntimeService>();
    int player = -1;
    if (runtime.World() != nullptr &&
        scope.Resolve<Models::EcsRuntimeModel>().PlayerEntity().Unpack(*runtime.World(), player)) {
        auto& stats = scope.Resolve<Services::Core::StatsService>();
        stats.SetBaseStat(player, Data::StatType::HealthRegeneration, UNDYING_REGENERATION);
        stats.SetBaseStat(player, Data::StatType::MaxHealth, UNDYING_HEALTH);
        runtime.World()->GetPool<ECS::Components::HealthComponent>().Get(player).Health = UNDYING_HEALTH;
    }
    return nullptr;
}

} // namespace

const std::vector<ShotSpec>& Shots() {
    static const std::vector<ShotSpec> shots = {
        {"fight-hud.png", PHONE_WIDTH, PHONE_HEIGHT, FIGHT_FRAMES, 0, nullptr},
        {"pick-companion.png", PHONE_WIDTH, PHONE_HEIGHT, POPUP_FRAMES, FIGHT_FRAMES, StagePick},
        {"wave-cleared.png", PHONE_WIDTH, PHONE_HEIGHT, WAVE_CLEARED_FRAMES, FIGHT_FRAMES, StageWaveCleared},
        {"pause.png", PHONE_WIDTH, PHONE_HEIGHT, POPUP_FRAMES, FIGHT_FRAMES, StagePause},
        {"lose.png", PHONE_WIDTH, PHONE_HEIGHT, POPUP_FRAMES, FIGHT_FRAMES, StageLose},
        {"fight-hud-landscape.png", PHONE_HEIGHT, PHONE_WIDTH, FIGHT_FRAMES, 0, nullptr},
        {"pick-companion-landscape.png", PHONE_HEIGHT, PHONE_WIDTH, POPUP_FRAMES, FIGHT_FRAMES, StagePick},
        {"menu.png", PHONE_WIDTH, PHONE_HEIGHT, MENU_FRAMES, MENU_STAGE_FRAME, StageMenu, ShotScene::Menu},
        {"talents.png", PHONE_WIDTH, PHONE_HEIGHT, MENU_FRAMES, MENU_STAGE_FRAME, StageTalents,
         ShotScene::Menu},
        {"talent-roll.png", PHONE_WIDTH, PHONE_HEIGHT, ROLL_FRAMES, MENU_STAGE_FRAME, StageRoll,
         ShotScene::Menu},
        // Each arena mid-fight at its level's peak horde.
        {"horde-level1.png", PHONE_WIDTH, PHONE_HEIGHT, HORDE_FRAMES, HORDE_STAGE_FRAME, StageLastWave, ShotScene::Level, 1},
        {"horde-level2.png", PHONE_WIDTH, PHONE_HEIGHT, HORDE_FRAMES, HORDE_STAGE_FRAME, StageLastWave, ShotScene::Level, 2},
        {"horde-level3.png", PHONE_WIDTH, PHONE_HEIGHT, HORDE_FRAMES, HORDE_STAGE_FRAME, StageLastWave, ShotScene::Level, 3},
        {"horde-level4.png", PHONE_WIDTH, PHONE_HEIGHT, HORDE_FRAMES, HORDE_STAGE_FRAME, StageLastWave, ShotScene::Level, 4},
        {"horde-level5.png", PHONE_WIDTH, PHONE_HEIGHT, HORDE_FRAMES, HORDE_STAGE_FRAME, StageLastWave, ShotScene::Level, 5},
        {"horde-level6.png", PHONE_WIDTH, PHONE_HEIGHT, HORDE_FRAMES, HORDE_STAGE_FRAME, StageLastWave, ShotScene::Level, 6},
        // The end of a won level, the feedback of a heavy hit, the pause menu sideways.
        {"victory.png", PHONE_WIDTH, PHONE_HEIGHT, VICTORY_FRAMES, FIGHT_FRAMES, StageVictory},
        {"hurt.png", PHONE_WIDTH, PHONE_HEIGHT, HURT_FRAMES, FIGHT_FRAMES, StageHurt},
        {"pause-landscape.png", PHONE_HEIGHT, PHONE_WIDTH, POPUP_FRAMES, FIGHT_FRAMES, StagePause},
    };
    return shots;
}

ShotResult TakeShot(const ShotSpec& shot, const std::filesystem::path& file, const Options& base) {
    Options options = base;
    options.Headless = true;
    options.Autoplay = true;
    options.Level = shot.Level > 0 ? shot.Level : (options.Level > 0 ? options.Level : 1);
    options.Frames = shot.Frames;
    options.Width = shot.Width;
    options.Height = shot.Height;
    options.Screenshot = file.string();
    options.Report.clear();
    // A fresh folder of saves per picture, so no run sees another's progress or a player's own; a menu
    // picture writes the menu's file, so it never uses a player's folder.
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("shot-" + std::to_string(::getpid()) + "-" + shot.File);
    const bool inMenu = shot.Scene == ShotScene::Menu;
    if (base.DataDir.empty() || inMenu) {
        options.DataDir = scratch.string();
    }
    if (inMenu) {
        // Leaving the first level ends it; the run goes on in the menu until the picture.
        options.Levels = 2;
    }
    ShotResult result;
    int frame = 0;
    bool staged = false;
    bool levellingHeld = false;
    engine::GameObject* root = nullptr;
    result.ExitCode = RunGame(options, [&](Scenes::GameSession& session) {
        Scenes::GameSession* playing = &session;
        if (inMenu) {
            SaveMenuTutorialDone(session);
            session.Host().SetInputSource(std::make_unique<engine::ScriptedInputSource>());
        }
        session.App().AddFrameHandler(engine::FramePhase::Services, [&, playing] {
            ++frame;
            auto& sceneLoad = playing->ApplicationScope().Resolve<Services::Meta::SceneLoadService>();
            if (inMenu && playing->LevelScope() != nullptr && !sceneLoad.IsLoading()) {
                sceneLoad.LoadMeta();
            }
            const bool ready = inMenu ? playing->MenuScope() != nullptr && !sceneLoad.IsLoading()
                                      : playing->LevelScope() != nullptr;
            if (!ready) {
                return;
            }
            if (!inMenu && !levellingHeld) {
                KeepFromLevellingUp(*playing->LevelScope());
                levellingHeld = true;
            }
            if (shot.Stage != nullptr && !staged && frame >= shot.StageFrame) {
                root = shot.Stage(*playing);
                staged = true;
            }
            if (frame == shot.Frames - 1) {
                if (root == nullptr) {
                    root = engine::GameObject::Find(HUD_ROOT);
                }
                if (root != nullptr) {
                    result.Texts = TextsUnder(*root);
                }
            }
        });
    });
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    return result;
}

int WriteShots(const std::filesystem::path& folder, const Options& base) {
    for (const ShotSpec& shot : Shots()) {
        const std::filesystem::path file = folder / shot.File;
        const ShotResult result = TakeShot(shot, file, base);
        if (result.ExitCode != 0) {
            std::fprintf(stderr, "cannot make %s (exit status %d)\n", file.string().c_str(), result.ExitCode);
            return result.ExitCode;
        }
    }
    return 0;
}

UI::Popups::Core::PickCompanionPopup& StagePickOffer(Scenes::GameSession& session,
                                                     std::deque<Data::UnitPreset>& madeUp) {
    using Data::CompanionType;
    using Data::StatType;
    container::Scope& scope = *session.LevelScope();
    Models::PlayerCompanionPickModel& model =
        scope.Resolve<Models::PlayerRuntimeDataModel>().CompanionPickModel();
    model.Companion1 = {CompanionType::Sniper, nullptr,
                        PresetOf(session, madeUp, "Sniper1", "Sniper",
                                 "One slow shot that pierces the crowd.", {{StatType::Damage, 30.0f}}),
                        0};
    model.Companion2 = {
        CompanionType::MachineGun,
        PresetOf(session, madeUp, "MachineGun2", "Machine Gun", "Bursts of bullets.",
                 {{StatType::ProjectileCount, 4.0f}, {StatType::Cooldown, 1.5f}, {StatType::Damage, 5.2f}}),
        PresetOf(session, madeUp, "MachineGun3", "Machine Gun", "Bursts of bullets.",
                 {{StatType::ProjectileCount, 5.0f}, {StatType::Cooldown, 1.4f}, {StatType::Damage, 6.76f}}),
        2};
    model.Companion3 = {CompanionType::Knife,
                        PresetOf(session, madeUp, "Knife5", "Knife", "Throws knives.",
                                 {{StatType::Cooldown, 0.8f}, {StatType::Damage, 26.57f}}),
                        PresetOf(session, madeUp, "Knife6", "Knife", "Throws knives.",
                                 {{StatType::Cooldown, 0.7f}, {StatType::Damage, 35.87f}}),
                        5};
    model.OwnCompanions = {{2, "companions/machinegun", CompanionType::MachineGun},
                           {5, "companions/knife", CompanionType::Knife},
                           {1, "companions/rpg", CompanionType::Rpg},
                           {3, "companions/famas", CompanionType::Famas}};
    return Popups(session).Show<UI::Popups::Core::PickCompanionPopup>();
}

} // namespace app
