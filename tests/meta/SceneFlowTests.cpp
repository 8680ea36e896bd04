#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "container/Scope.h"
#include "core/stats/StatsService.h"
#include "core/world/EcsRuntimeModel.h"
#include "core/world/EcsRuntimeService.h"
#include "core/world/LevelRuntimeModel.h"
#include "data/LevelsData.h"
#include "data/UnitPreset.h"
#include "data/UnitPresetsData.h"
#include "ecs/World.h"
#include "engine/app/Application.h"
#include "engine/app/EngineHost.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/TempFolder.h"
#include "engine/ui/CanvasGroup.h"
#include "meta/Currencies.h"
#include "meta/LevelsService.h"
#include "meta/SceneLoadService.h"
#include "meta/TalentsModel.h"
#include "scenes/GameContent.h"
#include "scenes/GameSession.h"
#include "scenes/LevelScenes.h"
#include "support/HeadlessSession.h"
#include "support/LevelFixture.h"
#include "ui/meta/LoadingScreen.h"
#include "ui/meta/MetaTutorialReferencesHandler.h"
#include "ui/meta/MetaTutorialService.h"

// The whole session as the game runs it: the scene flow opens the first level on the very first start,
// the menu on every later one, and goes back and forth behind the loading screen.
namespace {

using Services::Meta::SceneLoadService;

constexpr float FRAME = 1.0f / 60.0f;
// The load's second of waiting, the fades and the frames of the scene operations.
constexpr int LOAD_FRAMES = 150;

class SceneFlowTest : public ::testing::Test {
protected:
    void Start() { StartIn(_folder.Path()); }
    void StartIn(const std::filesystem::path& folder) {
        _session.reset();
        _session = std::make_unique<Scenes::GameSession>(Tests::Support::HeadlessSessionSettings(folder));
        auto input = std::make_unique<engine::ScriptedInputSource>();
        _input = input.get();
        _session->Host().SetInputSource(std::move(input));
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            _session->App().RunFrame(FRAME);
        }
    }

    SceneLoadService& Flow() const { return _session->ApplicationScope().Resolve<SceneLoadService>(); }
    Models::LevelRuntimeModel& Runtime() const {
        return _session->ApplicationScope().Resolve<Models::LevelRuntimeModel>();
    }
    Data::Currencies& Wallet() const { return _session->ApplicationScope().Resolve<Data::Currencies>(); }
    const Tutorial::Meta::MetaTutorialReferencesHandler& Menu() const {
        return _session->MenuScope()->Resolve<Tutorial::Meta::MetaTutorialReferencesHandler>();
    }
    // A tap on the control and the frames that take it in.
    void Tap(const engine::Button* button) {
        ASSERT_NE(button, nullptr);
        _input->ClickButton(*button);
        Frames(3);
    }
    // The first visit's tutorial up to the last step, which points at Play: the tab, the upgrade and its
    // roll, the roll's dismissal and the page's close.
    void TutorialUpToPlay() {
        Frames(40);
        Tap(Menu().TalentsTabButton);
        Tap(Menu().TalentsUnlockButton);
        Frames(150);
        Tap(Menu().TalentsApplyButton);
        Tap(Menu().TalentsCloseScreenButton);
        ASSERT_EQ(_session->MenuScope()->Resolve<Tutorial::Meta::MetaTutorialService>().Highlighted(),
                  Menu().PlayButton);
    }

    const UI::Meta::LoadingScreen& Loading() const {
        for (engine::Scene* scene : engine::SceneManager::LoadedScenes()) {
            if (const auto* screen = scene->FindObjectOfType<UI::Meta::LoadingScreen>(true)) {
                return *screen;
            }
        }
        throw std::logic_error("no loading screen");
    }

    // A won level, as the last wave's end leaves it.
    void WinTheLevel() {
        Runtime().SetIsLevelFinished(true);
        Flow().LoadMeta();
        Frames(LOAD_FRAMES);
    }

    std::vector<std::string> Expected(std::initializer_list<std::string> names) const { return names; }

    engine::testing::TempFolder _folder;
    std::unique_ptr<Scenes::GameSession> _session;
    engine::ScriptedInputSource* _input = nullptr;
};

TEST_F(SceneFlowTest, TheVeryFirstStartGoesStraightIntoLevelOneBehindTheLoadingScreen) {
    Start();
    EXPECT_TRUE(Loading().IsShown());
    EXPECT_EQ(_session->LevelScope(), nullptr);

    Frames(LOAD_FRAMES);

    ASSERT_NE(_session->LevelScope(), nullptr);
    EXPECT_EQ(_session->MenuScope(), nullptr);
    EXPECT_EQ(Runtime().LevelNumber(), 1);
    const std::string levelScene = _session->Content().Levels.Levels().front().SceneName;
    EXPECT_EQ(Flow().ActiveScenes(), Expected({levelScene, Scenes::CORE_SCENE}));
    EXPECT_FALSE(Loading().IsShown());
    EXPECT_FALSE(Flow().IsLoading());
}

TEST_F(SceneFlowTest, AWinOpensTheMenuOnTheNextLevelAndALaterStartOpensTheMenu) {
    Start();
    Frames(LOAD_FRAMES);
    WinTheLevel();

    ASSERT_NE(_session->MenuScope(), nullptr);
    EXPECT_EQ(_session->LevelScope(), nullptr);
    EXPECT_EQ(Flow().ActiveScenes(), Expected({std::string(SceneLoadService::META_SCENE)}));
    const auto& levels = _session->MenuScope()->Resolve<Services::Meta::LevelsService>();
    EXPECT_EQ(levels.FinishedLevelsCount(), 1);
    EXPECT_EQ(Runtime().LevelNumber(), 2);
    EXPECT_TRUE(levels.CanSelectPrevLevel());
    EXPECT_FALSE(levels.CanSelectNextLevel());

    Start();
    Frames(LOAD_FRAMES);
    ASSERT_NE(_session->MenuScope(), nullptr) << "no longer a first start";
    EXPECT_EQ(_session->MenuScope()->Resolve<Services::Meta::LevelsService>().FinishedLevelsCount(), 1);
}

TEST_F(SceneFlowTest, ASecondRequestWhileALoadRunsIsIgnored) {
    Start();
    Frames(LOAD_FRAMES);
    const engine::LogCapture log;
    Flow().LoadMeta();
    Flow().LoadMeta();
    Flow().LoadCore();

    Frames(LOAD_FRAMES);

    EXPECT_TRUE(log.Contains("is ignored"));
    EXPECT_EQ(Flow().ActiveScenes(), Expected({std::string(SceneLoadService::META_SCENE)}));
}

TEST_F(SceneFlowTest, TheLoadingScreenBlocksTouchesForAsLongAsItIsShown) {
    Start();
    for (int frame = 0; frame < LOAD_FRAMES; ++frame) {
        const auto& loading = Loading();
        if (loading.IsShown()) {
            ASSERT_TRUE(loading.CanvasGroup->BlocksRaycasts()) << "frame " << frame;
        }
        Frames(1);
    }
}

TEST_F(SceneFlowTest, PlaySpendsTenEnergyOnceAndLoadsTheSelectedLevel) {
    Start();
    Frames(LOAD_FRAMES);
    WinTheLevel();
    ASSERT_EQ(Wallet().Get(Data::CurrencyType::Energy), 50u);
    TutorialUpToPlay();

    _input->ClickButton(*Menu().PlayButton);
    Frames(2);
    _input->ClickButton(*Menu().PlayButton);
    Frames(2);

    EXPECT_EQ(Wallet().Get(Data::CurrencyType::Energy), 40u);
    Frames(LOAD_FRAMES);
    ASSERT_NE(_session->LevelScope(), nullptr);
    EXPECT_EQ(Runtime().LevelNumber(), 2);
}

// A whole session over two runs: the first level won, a talent bought in the menu and seen on the squad
// in the second level, then a later start with the clock two hours on finds the energy refilled.
TEST_F(SceneFlowTest, ASessionCarriesTheRewardTheTalentAndTheEnergyClockAcrossLevelsAndRuns) {
    Start();
    Frames(LOAD_FRAMES);
    Wallet().Add(Data::CurrencyType::Soft, Runtime().SelectedLevel()->SoftReward);
    WinTheLevel();
    auto& talents = _session->ApplicationScope().Resolve<Models::TalentsModel>();
    const uint64_t price = talents.UpgradeCost();
    const uint64_t soft = Wallet().Get(Data::CurrencyType::Soft);
    ASSERT_GE(soft, price);

    TutorialUpToPlay();

    EXPECT_EQ(Wallet().Get(Data::CurrencyType::Soft), soft - price);
    std::optional<Data::StatType> bought;
    for (const auto& entry : talents.TalentUpgrades()) {
        if (entry.Value.Level == 1) {
            bought = entry.Key;
        }
    }
    ASSERT_TRUE(bought.has_value()) << "one talent is raised to level 1";

    _input->ClickButton(*Menu().PlayButton);
    Frames(LOAD_FRAMES);
    ASSERT_NE(_session->LevelScope(), nullptr);
    const container::Scope& level = *_session->LevelScope();
    const auto& model = level.Resolve<Models::EcsRuntimeModel>();
    const auto& stats = level.Resolve<Services::Core::StatsService>();
    int player = -1;
    ASSERT_TRUE(
        model.PlayerEntity().Unpack(*level.Resolve<Services::Core::EcsRuntimeService>().World(), player));
    const Data::UnitPreset& preset = *_session->Content().PlayerPresets.GetPreset("Player");
    float base = 0.0f;
    for (const auto& stat : preset.Stats) {
        if (stat.Type == *bought) {
            base = stat.Value;
        }
    }
    EXPECT_NE(stats.Get(player, *bought), base) << "the talent's bonus is on the player";
    EXPECT_EQ(Wallet().Get(Data::CurrencyType::Energy), 40u);

    Start();
    auto& talentsAgain = _session->ApplicationScope().Resolve<Models::TalentsModel>();
    const int64_t later = engine::Clock::NowTicks() + 2 * 3600 * engine::Clock::TICKS_PER_SECOND;
    engine::Clock::SetSource([later] { return later; });
    Frames(LOAD_FRAMES);
    ASSERT_NE(_session->MenuScope(), nullptr);
    EXPECT_EQ(Wallet().Get(Data::CurrencyType::Energy), 50u);
    const auto* kept = talentsAgain.TalentUpgrades().Find(*bought);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->Level, 1) << "the talent is read back from the menu's file";
}

// What a kill -9 leaves: the files as they are on disk at that moment, without a quit or a scope end.
void CopySaves(const std::filesystem::path& from, const std::filesystem::path& to, std::string_view onlyName) {
    for (const auto& entry : std::filesystem::directory_iterator(from)) {
        const std::string name = entry.path().filename().string();
        if (name.find(onlyName) != std::string::npos) {
            std::filesystem::copy_file(entry.path(), to / name, std::filesystem::copy_options::overwrite_existing);
        }
    }
}

// The application's file carries the wallet and the talent levels together and is written at the end of
// the frame a purchase is paid in; the menu's copy of the levels never overrules it. So whichever of the
// two files a kill catches newer, the next start shows a state the player saw: paid with its level, or
// neither.
TEST_F(SceneFlowTest, AKillAtAnyPointOfAPurchaseKeepsThePaymentAndTheLevelTogether) {
    Start();
    Frames(LOAD_FRAMES);
    Wallet().Add(Data::CurrencyType::Soft, Runtime().SelectedLevel()->SoftReward);
    WinTheLevel();
    auto& talents = _session->ApplicationScope().Resolve<Models::TalentsModel>();
    const uint64_t softBefore = Wallet().Get(Data::CurrencyType::Soft);
    const engine::testing::TempFolder before;
    CopySaves(_folder.Path(), before.Path(), ".store");

    TutorialUpToPlay();
    ASSERT_EQ(talents.TotalUpgradesCount(), 1);
    const uint64_t softAfter = Wallet().Get(Data::CurrencyType::Soft);
    ASSERT_LT(softAfter, softBefore);
    const engine::testing::TempFolder after;
    CopySaves(_folder.Path(), after.Path(), ".store");

    const struct {
        const char* Name;
        const engine::testing::TempFolder& Project;
        const engine::testing::TempFolder& Menu;
        uint64_t Soft;
        int64_t Talents;
    } cases[] = {
        {"killed before the purchase", before, before, softBefore, 0},
        {"killed after it, before any quit", after, after, softAfter, 1},
        {"the menu's file newer", before, after, softBefore, 0},
        {"the application's file newer", after, before, softAfter, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        _session.reset();
        const engine::testing::TempFolder restart;
        CopySaves(c.Project.Path(), restart.Path(), "project");
        CopySaves(c.Menu.Path(), restart.Path(), "meta");
        CopySaves(c.Menu.Path(), restart.Path(), "core");
        StartIn(restart.Path());
        Frames(LOAD_FRAMES);
        ASSERT_NE(_session->MenuScope(), nullptr);
        EXPECT_EQ(Wallet().Get(Data::CurrencyType::Soft), c.Soft);
        EXPECT_EQ(_session->ApplicationScope().Resolve<Models::TalentsModel>().TotalUpgradesCount(), c.Talents);
        _session.reset();
    }
}

} // namespace
