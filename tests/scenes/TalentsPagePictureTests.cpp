/*
 * Builds the talent page of the shipped table on an offscreen renderer, checks its card pictures
 * and where taps land, and saves screenshots. SetUp works in a fixed order: the base fixture's
 * scene, the renderer, the canvas with the page and its overlay, then the model, and last the two
 * Construct calls that give the views their data. The tests then run frames and raycast at button
 * centres, before, during and after a roll. gtest makes a new fixture for each test, so levels and
 * currency from one test do not reach the other.
 */
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

#include "data/ConfigLoader.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "meta/Currencies.h"
#include "meta/TalentsModel.h"
#include "meta/TalentsService.h"
#include "scenes/MenuTalentsPage.h"
#include "scenes/UiBuilder.h"
#include "support/LevelFixture.h"
#include "ui/meta/RollTalentsView.h"
#include "ui/meta/TalentCardsFixture.h"
#include "ui/meta/TalentItem.h"
#include "ui/meta/TalentsScreen.h"

namespace {

using Data::StatType;

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;
// Where the menu leaves room for its panels along the top and its tabs along the bottom.
constexpr float PAGE_BOTTOM = 0.09f;
// The page gets 0.905 - 0.09 = 0.815 of the canvas height, the rest staying free for the menu's
// own bars.
constexpr float PAGE_TOP = 0.905f;

std::filesystem::path UiDir() {
    return Tests::Support::LevelFixture::AssetsDir() / "ui";
}

// The talent page of the shipped table at phone size, and its roll. Set GAME_PICTURE_DIR to keep the
// pictures for a look; the README's come from the shots table.
class TalentsPagePicture : public Tests::TalentCards::TalentCardsFixture {
protected:
    void SetUp() override {
        TalentCardsFixture::SetUp();
        engine::Scene& scene = *_scene;
        // A failed ASSERT leaves SetUp at once; gtest then skips the test body but still runs
        // TearDown.
        ASSERT_TRUE(engine::Renderer::Init({engine::RendererBackend::Offscreen, WIDTH, HEIGHT, "talents"}));
        engine::CanvasRenderer::Register();

        Scenes::UiBuilder ui(scene);
        engine::Transform& canvas = ui.Canvas("MenuCanvas").GetTransform();
        ui.Stretched("Backdrop", canvas, {0.0f, 0.0f}, {1.0f, 1.0f})
            .GetGameObject()
            .AddComponent<engine::Image>()
            .SetColor(engine::Color::FromHex("#1B2450"));
        engine::RectTransform& page =
            ui.Stretched("TalentsPage", canvas, {0.0f, PAGE_BOTTOM}, {1.0f, PAGE_TOP});
        // The overlay's parent spans the whole canvas, not just the page's band from 0.09 to
        // 0.905.
        engine::Transform& overlay =
            ui.Stretched("Overlay", canvas, {0.0f, 0.0f}, {1.0f, 1.0f}).GetTransform();
        _page = Scenes::BuildMenuTalentsPage(ui, page, overlay, UiDir());

        // The model must be filled before the loop below, which dereferences what Find returns
        // without a null check.
        Tests::TalentCards::FillAtZero(_model, _data);
        // The first element spells out std::pair so that the list's type can be deduced; the bare
        // braces after it take their type from it.
        for (const auto& [stat, level] : {std::pair{StatType::Damage, 3},
                                          {StatType::MaxHealth, 2},
                                          {StatType::CriticalMultiplier, 1},
                                          {StatType::Cooldown, 2}}) {
            _model.TalentUpgrades().Find(stat)->Level = level;
        }
        // Priced from the model's own upgrade count, so it has to follow the loop that writes the
        // levels (3 + 2 + 1 + 2 = 8).
        _model.SetUpgradeCost(
            Services::Meta::TalentsService::CalculateUpgradeCost(_model.TotalUpgradesCount()));
        _currencies.Add(Data::CurrencyType::Soft, 850);
        // The views are bound last, when the model, the table and the currencies already hold what
        // the picture should show.
        _page.Screen->Construct(_model, _data, _currencies, nullptr);
        _page.RollView->Construct(_data, _model, nullptr);
    }

    // Pictures written to GAME_PICTURE_DIR survive this, as just the temporary folder is deleted.
    // remove_all does not fail when that folder was not created.
    void TearDown() override {
        engine::Renderer::Reset();
        TalentCardsFixture::TearDown();
        std::filesystem::remove_all(_folder);
    }

    // Renders a frame first, so that the screenshot shows the present state of the page, then
    // writes it under the given name. A failed save marks the test as failed but lets it go on.
    std::filesystem::path Save(const char* name) const {
        const char* kept = std::getenv("GAME_PICTURE_DIR");
        // An unset and an empty variable both fall back to the temporary folder; the null test
        // must stay ahead of the dereference.
        const std::filesystem::path folder = kept != nullptr && *kept != '\0' ? kept : _folder;
        std::filesystem::create_directories(folder);
        engine::Renderer::RenderFrame();
        const std::filesystem::path file = folder / name;
        EXPECT_TRUE(engine::Renderer::SaveScreenshot(file)) << file;
        return file;
    }

    // The middle of the button's screen rect, the point a tap is aimed at: with X = 100 and Width
    // = 80 the x is 100 + 80 * 0.5 = 140.
    static glm::vec2 CentreOf(const engine::Button& button) {
        const engine::UiRect rect =
            button.GetGameObject().RequireComponent<engine::RectTransform>().GetScreenRect();
        return {rect.X + rect.Width * 0.5f, rect.Y + rect.Height * 0.5f};
    }

    Data::TalentsData _data{Data::ConfigLoader::LoadTalents(Tests::Support::LevelFixture::AssetsDir() /
                                                            "config" / Data::ConfigLoader::TALENTS_FILE)};
    Models::TalentsModel _model;
    Data::Currencies _currencies;
    UI::Meta::MenuTalentsPage _page;
    // The process id keeps test processes running side by side apart. Tests in one process share
    // the name, which is why TearDown removes the folder.
    std::filesystem::path _folder =
        std::filesystem::temp_directory_path() / ("talents-picture-" + std::to_string(::getpid()));
};

// One card per talent in the table, and both pictures of a card must name a file on disk. This
// checks the path, not whether the picture can be decoded.
TEST_F(TalentsPagePicture, EveryCardOfTheShippedTableHasItsPictures) {
    ASSERT_EQ(_page.Screen->TalentItems().size(), _data.Talents().size());
    for (const UI::Meta::TalentItem* card : _page.Screen->TalentItems()) {
        SCOPED_TRACE(Data::ToString(card->Stat()));
        for (const engine::Image* image : {card->GetViews().Icon, card->GetViews().Back}) {
            EXPECT_TRUE(std::filesystem::is_regular_file(image->Sprite())) << image->Sprite();
        }
    }
    Frames(2);
    Save("talents.png");
}

TEST_F(TalentsPagePicture, TheRollCoversThePageAndTakesItsTouches) {
    // The point is taken once, before the roll, so both raycasts probe the same spot.
    const glm::vec2 upgrade = CentreOf(*_page.UpgradeButton);
    // The baseline for the check during the roll: without it, that check would also pass if the
    // point missed the button from the start.
    EXPECT_EQ(engine::EventSystem::Raycast(upgrade).Handler, _page.UpgradeButton);

    engine::Task<> roll = _page.RollView->Show(StatType::Vampirism);
    // Turns the start delay plus 0.3 seconds into a number of frames; the cast drops the fraction,
    // and the 0.3 carries the test past the delay into the spin.
    Frames(static_cast<int>((UI::Meta::RollTalentsView::START_DELAY_SECONDS + 0.3f) / FRAME));
    ASSERT_TRUE(_page.RollView->IsSpinning());
    Save("talent_roll.png");
    EXPECT_NE(engine::EventSystem::Raycast(upgrade).Handler, _page.UpgradeButton)
        << "a tap during the roll reaches the page";

    // Enough further frames for the roll to end, which the next line confirms before the Apply
    // button is probed.
    Frames(150);
    ASSERT_TRUE(roll.IsCompleted());
    EXPECT_EQ(engine::EventSystem::Raycast(CentreOf(*_page.ApplyButton)).Handler, _page.ApplyButton);
    Save("talent_roll_done.png");
}

} // namespace
