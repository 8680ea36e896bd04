/*
 * Checks the companion offer in a picture taken from a real headless run. PickPopupShot starts the
 * game, opens the offer at a set frame and, in that same frame, notes screen points with the
 * colours they must have. The run ends a few frames later and writes its screenshot, and the test
 * then reads the PNG at those points. The link between the two halves is the list of samples,
 * whose order the test relies on to name the card and the part that failed.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <unistd.h>

#include "AutoplayBot.h"
#include "Game.h"
#include "Shots.h"
#include "container/Scope.h"
#include "core/progression/PlayerCompanionPickModel.h"
#include "core/world/PlayerRuntimeDataModel.h"
#include "data/UnitPresetsData.h"
#include "engine/app/Application.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "scenes/GameContent.h"
#include "scenes/GameSession.h"
#include "support/LevelFixture.h"
#include "ui/level/PickCompanionPopup.h"
#include "ui/level/PickCompanionPopupItem.h"
#include "ui/level/PopupsService.h"

namespace app {
namespace {

using Data::CompanionType;
using UI::Popups::Core::PickCompanionPopup;

// The popup opens after this many frames of play, and the picture is taken a few frames later, well
// before the bot has read the cards.
constexpr int SHOW_AT_FRAME = 30;
constexpr int FRAMES = SHOW_AT_FRAME + 8;
// The 8 extra frames are about 0.13 s at 60 a second. If FRAMES grew past the bot's reading pause,
// the bot could pick a card and close the popup before the screenshot, so the build stops instead.
static_assert(FRAMES - SHOW_AT_FRAME < static_cast<int>(AutoplayBot::READING_PAUSE * 60.0f));

struct Sample {
    // Screen pixels, origin at the top left as in the picture.
    int X = 0;
    int Y = 0;
    engine::Color Expected;
};

// Shows a three-card offer over a running level and writes the frame to `file`; the points where the
// cards must show their types' pictures and accent hues are returned. The presets the content lacks are made
// up here, so the picture reads the same whatever the companion table holds.
class PickPopupShot {
public:
    // Use a new object for each call: _frame and _samples are not reset, so a second run would
    // never meet the opening frame again and would return the old points. The list stays empty if
    // the popup was not shown, which the caller has to check.
    std::vector<Sample> Take(const std::filesystem::path& file, const std::filesystem::path& dataDir) {
        Options options;
        options.Headless = true;
        options.Frames = FRAMES;
        options.Seed = 5;
        options.Level = 1;
        options.Autoplay = true;
        options.DataDir = dataDir.string();
        options.AssetsDir = Tests::Support::LevelFixture::AssetsDir().string();
        options.Screenshot = file.string();
        const int code = RunGame(options, [this](Scenes::GameSession& session) {
            // The handler runs after this callback has returned, so it keeps a pointer to the
            // session by value.
            Scenes::GameSession* playing = &session;
            session.App().AddFrameHandler(engine::FramePhase::Services, [this, playing] {
                // Counts from 1 and matches once only. If no level is running at that frame, the
                // offer is not tried again later.
                if (++_frame == SHOW_AT_FRAME && playing->LevelScope() != nullptr) {
                    Show(*playing);
                }
            });
        });
        EXPECT_EQ(code, 0);
        return _samples;
    }

private:
    void Show(Scenes::GameSession& session) {
        PickCompanionPopup& popup = StagePickOffer(session, _madeUp);
        const float height = static_cast<float>(engine::Screen::Height());
        // The point is given as a fraction of the image's rectangle, measured from its lower left
        // corner, and y is flipped for the picture. With a corner at (100, 200), a size of 80 by
        // 80 and a screen height of 960, the fraction 0.125 gives (110, 210) and is stored as X
        // 110, Y 750.
        const auto sample = [this, height](const engine::Image& image, glm::vec2 at, engine::Color expected) {
            const engine::UiRect rect =
                image.GetGameObject().RequireComponent<engine::RectTransform>().GetScreenRect();
            const glm::vec2 point = rect.Min() + at * glm::vec2(rect.Width, rect.Height);
            _samples.push_back({static_cast<int>(point.x), static_cast<int>(height - point.y), expected});
        };
        struct Card {
            CompanionType Type;
            // The plain tile of the type's picture, near its lower left corner.
            engine::Color Tile;
        };
        // Listed in the order in which the offer shows its cards, as the loop below pairs them by
        // index. It needs at least CARDS_COUNT entries.
        const Card cards[] = {{CompanionType::Sniper, engine::Color::FromHex("#2FA650")},
                              {CompanionType::MachineGun, engine::Color::FromHex("#4257D6")},
                              {CompanionType::Knife, engine::Color::FromHex("#17B8A6")}};
        for (int k = 0; k < PickCompanionPopup::CARDS_COUNT; ++k) {
            const auto& views = popup.CompanionItem(k)->GetViews();
            // The picture's point goes in before the accent's for each card; the test derives its
            // labels from this order.
            sample(*views.Icon, {0.125f, 0.125f}, cards[k].Tile);
            sample(*views.Hue.front(), {0.5f, 0.5f}, UI::Popups::Core::LookOf(cards[k].Type).Hue);
        }
    }

    int _frame = 0;
    // A deque keeps its elements in place while it grows at the end, and as a member it outlives
    // the run that shows the presets.
    std::deque<Data::UnitPreset> _madeUp;
    std::vector<Sample> _samples;
};

class PickCompanionPopupRender : public ::testing::Test {
protected:
    void SetUp() override {
        _directory = std::filesystem::temp_directory_path() /
                     ("pick-render-" + std::to_string(::getpid()) + "-" +
                      std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::create_directories(_directory);
    }
    void TearDown() override { std::filesystem::remove_all(_directory); }

    std::filesystem::path _directory;
};

TEST_F(PickCompanionPopupRender, EachCardShowsItsTypesPictureAndHueOnTopOfTheDimmedLevel) {
    const std::filesystem::path file = _directory / "pick.png";
    const std::vector<Sample> samples = PickPopupShot().Take(file, _directory / "data");
    // Two points for each of the three cards. An empty list means that the offer never opened.
    ASSERT_EQ(samples.size(), 6u);

    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(picture, nullptr);
    for (size_t k = 0; k < samples.size(); ++k) {
        // Even indices are pictures and odd ones accents: index 3 gives 3 / 2 + 1 = card 2,
        // accent.
        SCOPED_TRACE("card " + std::to_string(k / 2 + 1) + (k % 2 == 0 ? ", picture" : ", accent"));
        const Sample& sample = samples[k];
        // Fatal, because the pointer below must not be formed from a point outside the picture.
        ASSERT_TRUE(sample.X >= 0 && sample.X < picture->w && sample.Y >= 0 && sample.Y < picture->h);
        // Rows are stepped by the pitch in bytes and columns by 4. For X 110, Y 750 and a pitch of
        // 2160 the offset is 750 * 2160 + 440 = 1620440. RGBA32 puts the bytes in the order red,
        // green, blue, alpha on any machine.
        const auto* pixel =
            static_cast<const uint8_t*>(picture->pixels) + sample.Y * picture->pitch + sample.X * 4;
        const SDL_Color expected = sample.Expected.ToSDL();
        // Six steps out of 255 leave room for rounding and blending. Alpha is not compared.
        EXPECT_NEAR(pixel[0], expected.r, 6);
        EXPECT_NEAR(pixel[1], expected.g, 6);
        EXPECT_NEAR(pixel[2], expected.b, 6);
    }
    SDL_FreeSurface(picture);
}

// Remakes the picture in docs/: --gtest_also_run_disabled_tests --gtest_filter=*DocsPicture*
TEST_F(PickCompanionPopupRender, DISABLED_DocsPicture) {
    // Goes up two folders from this source file, so tests/app/../../docs becomes docs. The path is
    // resolved as text, without looking at the disk.
    const std::filesystem::path docs =
        (std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "docs").lexically_normal();
    PickPopupShot().Take(docs / "pick-companion.png", _directory / "data");
}

} // namespace
} // namespace app
