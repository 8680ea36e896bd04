/*
 * Draws canvas widgets into an offscreen picture and checks the colours of single pixels. Each
 * test places widgets in canvas units, calls Draw once the widgets are set up, and then reads
 * pixels from the picture that call stored. Some tests also compare the renderer's geometry call
 * count with one, so they fail when widgets stop sharing a batch. The renderer is static state, so
 * the fixture starts it for each test and resets it afterwards.
 */
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <unistd.h>
#include <utility>

#include "OffscreenPicture.h"
#include "UiFixture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Text.h"

namespace engine::testing {
namespace {

// A tenth of the reference resolution: one pixel per ten canvas units.
constexpr int WIDTH = 108;
constexpr int HEIGHT = 192;
constexpr Color BACKGROUND{0.0f, 0.0f, 1.0f, 1.0f};
constexpr Color RED{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color GREEN{0.0f, 1.0f, 0.0f, 1.0f};
// These are the colours above packed as 0xRRGGBB without alpha, the form in which pixels are read
// back. The two sets have to be changed together.
constexpr uint32_t BACKGROUND_RGB = 0x0000FF;
constexpr uint32_t RED_RGB = 0xFF0000;
constexpr uint32_t GREEN_RGB = 0x00FF00;

class CanvasDrawing : public UiFixture {
protected:
    // The renderer has to be running before the canvas drawing is registered. A failed ASSERT in
    // SetUp makes the test framework skip the test body but still run TearDown.
    void SetUp() override {
        UiFixture::SetUp();
        ASSERT_TRUE(Renderer::Init({RendererBackend::Offscreen, WIDTH, HEIGHT, "ui"}));
        Renderer::SetBackgroundColor(BACKGROUND);
        CanvasRenderer::Register();
    }

    void TearDown() override {
        _picture.reset();
        Renderer::Reset();
        UiFixture::TearDown();
    }

    Image& Solid(const std::string& name, const glm::vec2& position, const glm::vec2& size, Color color) {
        Image& image = Widget(name, position, size).GetGameObject().AddComponent<Image>();
        image.SetColor(color);
        return image;
    }

    // Replaces the stored picture with a new one. Changes made to widgets afterwards do not show
    // in it, and reading a pixel before the first call would use an empty optional.
    void Draw() {
        _picture.emplace();
        ASSERT_TRUE(_picture->Loaded());
    }

    // From the bottom left, like screen points.
    uint32_t At(int x, int y) const { return _picture->At(x, y); }

private:
    std::optional<OffscreenPicture> _picture;
};

// 540 x 960 units are 54 x 96 pixels, so (50, 90) lies just inside, (60, 10) to the right and (10,
// 100) above. With y pointing down the image would fill rows 96 to 191 and the first check would
// see the background.
TEST_F(CanvasDrawing, ImagesLandWhereTheirRectanglesAreWithYUp) {
    Solid("corner", {0.0f, 0.0f}, {540.0f, 960.0f}, RED);
    Draw();
    EXPECT_EQ(At(10, 10), RED_RGB);
    EXPECT_EQ(At(50, 90), RED_RGB);
    EXPECT_EQ(At(60, 10), BACKGROUND_RGB);
    EXPECT_EQ(At(10, 100), BACKGROUND_RGB);
}

// The green image covers the left 54 pixel columns, so x = 20 falls on both images and x = 80 on
// the red one alone.
TEST_F(CanvasDrawing, LaterSiblingsCoverEarlierOnesAndOneGeometryCallDrawsThemAll) {
    Solid("under", {0.0f, 0.0f}, {1080.0f, 1920.0f}, RED);
    Solid("over", {0.0f, 0.0f}, {540.0f, 1920.0f}, GREEN);
    Draw();
    EXPECT_EQ(At(20, 100), GREEN_RGB);
    EXPECT_EQ(At(80, 100), RED_RGB);
    EXPECT_EQ(Renderer::GeometryCallCount(), 1);
}

// A quarter of 108 pixels is 27, so filling from the right paints columns 81 to 107: x = 100 is
// inside and x = 70 is not.
TEST_F(CanvasDrawing, AHorizontalFillShowsOnlyItsShareFromTheOrigin) {
    Image& bar = Solid("bar", {0.0f, 0.0f}, {1080.0f, 1920.0f}, RED);
    bar.SetFillMethod(Image::FillMethod::Horizontal);
    bar.SetFillOrigin(Image::FillOrigin::Right);
    bar.SetFillAmount(0.25f);
    Draw();
    EXPECT_EQ(At(100, 100), RED_RGB);
    EXPECT_EQ(At(70, 100), BACKGROUND_RGB);
}

TEST_F(CanvasDrawing, AnImageWithAClearMiddleDrawsOnlyItsBorderBand) {
    Image& vignette = Solid("vignette", {0.0f, 0.0f}, {1080.0f, 1920.0f}, RED);
    vignette.SetClearMiddle(0.8f);
    Draw();
    EXPECT_EQ(At(54, 96), BACKGROUND_RGB) << "the middle is left out";
    EXPECT_EQ(At(54, 50), BACKGROUND_RGB);
    // One pixel in from two opposite corners and from the bottom, left and right edges of the 108
    // x 192 picture.
    for (const auto& [x, y] : {std::pair{1, 1}, std::pair{106, 190}, std::pair{54, 1}, std::pair{1, 96}, std::pair{106, 96}}) {
        EXPECT_EQ(At(x, y), RED_RGB) << "the border at " << x << ", " << y;
    }
    EXPECT_EQ(Renderer::GeometryCallCount(), 1);
}

// The two widgets take one half each, so each sampled pixel tests one way of not being drawn: a
// group alpha of zero on the left, an inactive object on the right.
TEST_F(CanvasDrawing, GroupAlphaFadesAndInactiveWidgetsAreNotDrawn) {
    Image& faded = Solid("faded", {0.0f, 0.0f}, {540.0f, 1920.0f}, RED);
    faded.GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0.0f);
    Image& hidden = Solid("hidden", {540.0f, 0.0f}, {540.0f, 1920.0f}, RED);
    hidden.GetGameObject().SetActive(false);
    Draw();
    EXPECT_EQ(At(20, 100), BACKGROUND_RGB);
    EXPECT_EQ(At(80, 100), BACKGROUND_RGB);
}

// The text's rectangle starts at 960 units, which is pixel row 96 or HEIGHT / 2, so its glyphs may
// colour the upper half only.
TEST_F(CanvasDrawing, TextsAreDrawnInsideTheirRectangle) {
    Text& text = Widget("label", {0.0f, 960.0f}, {1080.0f, 960.0f}).GetGameObject().AddComponent<Text>();
    text.SetText("<color=#FF0000>WAVE</color> 1");
    text.SetFontSize(300.0f);
    text.SetAlignment(TextAlign::Center);
    Draw();
    int lower = 0;
    int upper = 0;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            // Counts each pixel that differs from the background, because smoothed glyph edges are
            // blends and not the exact text colour.
            if (At(x, y) != BACKGROUND_RGB) {
                ++(y < HEIGHT / 2 ? lower : upper);
            }
        }
    }
    EXPECT_EQ(lower, 0);
    EXPECT_GT(upper, 0);
}

// In pixels, the red panel fills the screen, the green picture the left 54 columns, the text's box
// the lower half of those, and the last panel the rows from 144 up. Row 170 thus tests the last
// panel, and row 120 lies between the text's box and that panel.
TEST_F(CanvasDrawing, PanelsPicturesAndTextsShareOneCallAndKeepTheirOrder) {
    // The process id keeps test processes that run at the same time from sharing one file.
    const std::filesystem::path svg =
        std::filesystem::temp_directory_path() / ("ui-green-" + std::to_string(::getpid()) + ".svg");
    {
        // The block closes the stream, so the file is completely written before the image is given
        // its path.
        std::ofstream out(svg);
        out << R"(<svg xmlns="http://www.w3.org/2000/svg" width="540" height="1920">)"
            << R"(<rect width="540" height="1920" fill="#00FF00"/></svg>)";
    }
    Solid("under", {0.0f, 0.0f}, {1080.0f, 1920.0f}, RED);
    Image& picture = Solid("picture", {0.0f, 0.0f}, {540.0f, 1920.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    picture.SetSprite(svg);
    Text& text = Widget("label", {0.0f, 0.0f}, {540.0f, 960.0f}).GetGameObject().AddComponent<Text>();
    text.SetText("88");
    text.SetFontSize(400.0f);
    // The background's blue serves as text colour because the first panel hides the background
    // everywhere, so a blue pixel can only come from the text.
    text.SetColor(BACKGROUND);
    text.SetAlignment(TextAlign::Center);
    Solid("over", {0.0f, 1440.0f}, {1080.0f, 480.0f}, RED);
    Draw();
    std::filesystem::remove(svg);

    EXPECT_EQ(At(20, 170), RED_RGB) << "the last panel covers the picture";
    EXPECT_EQ(At(20, 120), GREEN_RGB) << "the picture covers the first panel";
    EXPECT_EQ(At(80, 120), RED_RGB);
    int textPixels = 0;
    for (int y = 0; y < HEIGHT / 2; ++y) {
        for (int x = 0; x < WIDTH / 2; ++x) {
            textPixels += At(x, y) == BACKGROUND_RGB ? 1 : 0;
        }
    }
    EXPECT_GT(textPixels, 20) << "the text is drawn over the picture";
    EXPECT_EQ(Renderer::GeometryCallCount(), 1)
        << "one atlas page holds the picture, the glyphs and the white";
}

} // namespace
} // namespace engine::testing
