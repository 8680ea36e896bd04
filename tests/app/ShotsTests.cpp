#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <unistd.h>

#include "Shots.h"
#include "support/LevelFixture.h"

namespace app {
namespace {

// A pixel counts as part of a text when it is within this distance (per channel, 0-255) of the text's
// colour: glyph edges blend into what is behind, their cores do not.
constexpr int TEXT_TOLERANCE = 40;
// The fewest such pixels a visible label leaves in its rectangle, even a single digit at phone size.
constexpr int MIN_TEXT_PIXELS = 6;
// A picture with fewer distinct colours than this is blank or a flat fill.
constexpr int MIN_COLOURS = 64;

class Picture {
public:
    explicit Picture(const std::filesystem::path& file) {
        if (SDL_Surface* loaded = IMG_Load(file.string().c_str())) {
            _surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture() { SDL_FreeSurface(_surface); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool Loaded() const { return _surface != nullptr; }
    int Width() const { return _surface->w; }
    int Height() const { return _surface->h; }

    // From the top left, as in the file.
    SDL_Color At(int x, int y) const {
        const auto* pixel = static_cast<const uint8_t*>(_surface->pixels) + y * _surface->pitch + x * 4;
        return {pixel[0], pixel[1], pixel[2], pixel[3]};
    }

    int DistinctColours() const {
        std::vector<uint32_t> seen;
        for (int y = 0; y < Height(); y += 2) {
            for (int x = 0; x < Width(); x += 2) {
                const SDL_Color c = At(x, y);
                seen.push_back(static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b);
            }
        }
        std::sort(seen.begin(), seen.end());
        return static_cast<int>(std::unique(seen.begin(), seen.end()) - seen.begin());
    }

    // Pixels near `colour` inside a rectangle given in screen points from the bottom left.
    int PixelsNear(const engine::UiRect& rect, const engine::Color& colour) const {
        const SDL_Color want = colour.ToSDL();
        const int left = std::max(0, static_cast<int>(rect.X));
        const int right = std::min(Width(), static_cast<int>(rect.X + rect.Width) + 1);
        const int top = std::max(0, Height() - static_cast<int>(rect.Y + rect.Height) - 1);
        const int bottom = std::min(Height(), Height() - static_cast<int>(rect.Y) + 1);
        int near = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                const SDL_Color c = At(x, y);
                near += std::abs(c.r - want.r) <= TEXT_TOLERANCE &&
                                std::abs(c.g - want.g) <= TEXT_TOLERANCE &&
                                std::abs(c.b - want.b) <= TEXT_TOLERANCE
                            ? 1
                            : 0;
            }
        }
        return near;
    }

private:
    SDL_Surface* _surface = nullptr;
};

class ShotsTest : public ::testing::Test {
protected:
    void SetUp() override {
        _folder = std::filesystem::temp_directory_path() /
                  ("shots-" + std::to_string(::getpid()) + "-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::create_directories(_folder);
        _options.Seed = 5;
        _options.AssetsDir = Tests::Support::LevelFixture::AssetsDir().string();
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }

    std::filesystem::path _folder;
    Options _options;
};

// Every picture of the table: written at its size, not blank, and each text of the HUD or the popup
// it is about leaves pixels of its colour inside its rectangle.
TEST_F(ShotsTest, EachPictureShowsItsScreenWithEveryTextDrawn) {
    for (const ShotSpec& shot : Shots()) {
        SCOPED_TRACE(shot.File);
        const std::filesystem::path file = _folder / shot.File;
        const ShotResult result = TakeShot(shot, file, _options);
        ASSERT_EQ(result.ExitCode, 0);
        const Picture picture(file);
        ASSERT_TRUE(picture.Loaded());
        EXPECT_EQ(picture.Width(), shot.Width);
        EXPECT_EQ(picture.Height(), shot.Height);
        EXPECT_GE(picture.DistinctColours(), MIN_COLOURS);
        EXPECT_FALSE(result.Texts.empty()) << "the screen has texts to check";
        for (const ShotText& text : result.Texts) {
            SCOPED_TRACE("text '" + text.Content + "' at " + std::to_string(text.ScreenRect.X) + ", " +
                         std::to_string(text.ScreenRect.Y) + " size " +
                         std::to_string(text.ScreenRect.Width) + " x " +
                         std::to_string(text.ScreenRect.Height));
            EXPECT_GE(picture.PixelsNear(text.ScreenRect, text.Color), MIN_TEXT_PIXELS);
        }
    }
}

} // namespace
} // namespace app
