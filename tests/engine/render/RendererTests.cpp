/*
 * Renders small known scenes and checks what comes out: pixels read back from saved PNG files,
 * geometry and triangle counts, text measurements and captured log lines. The pixel tests open a
 * backend, fill the scene or add overlay passes, call Renderer::RenderFrame, save the frame
 * through Shot and compare Picture::At with Rgb of the expected colour. Init has to come before
 * drawing, and the frame must be rendered before it is saved. The renderer is shared static state,
 * so the fixture resets it between tests, once the scene has been unloaded.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Visual.h"
#include "engine/scene/SceneFixture.h"

namespace engine::testing {
namespace {

constexpr int WIDTH = 180;
constexpr int HEIGHT = 320;
// The channels of these colours are all 0 or 1, so converting them to 8 bits involves no rounding
// and the tests can compare pixels for exact equality.
constexpr Color BACKGROUND{0.0f, 0.0f, 1.0f, 1.0f};
constexpr Color GROUND{0.0f, 1.0f, 0.0f, 1.0f};
constexpr Color RED{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};

// A decoded PNG with its pixels readable as 0xRRGGBB.
class Picture {
public:
    // A file that cannot be decoded leaves _surface null instead of throwing, so tests assert
    // Loaded() before they read the size or a pixel. The conversion gives one 32-bit layout
    // whatever format the PNG was stored in; At depends on that.
    explicit Picture(const std::filesystem::path& file) {
        SDL_Surface* loaded = IMG_Load(file.string().c_str());
        if (loaded != nullptr) {
            _surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_XRGB8888, 0);
            SDL_FreeSurface(loaded);
        }
    }
    // SDL_FreeSurface accepts null, so a picture that failed to load needs no special case.
    ~Picture() { SDL_FreeSurface(_surface); }
    // The surface is owned through a raw pointer; a copy would free it a second time.
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool Loaded() const { return _surface != nullptr; }
    int Width() const { return _surface->w; }
    int Height() const { return _surface->h; }
    // From the top left, like the image file.
    uint32_t At(int x, int y) const {
        // The pitch is the row length in bytes and can include padding, so the row is found with
        // byte arithmetic and only then indexed as 32-bit pixels. The mask drops the unused top
        // byte. Nothing checks the range: x and y must lie inside the picture.
        const auto* row = static_cast<const uint8_t*>(_surface->pixels) + y * _surface->pitch;
        return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFFu;
    }
    int CountColors() const {
        std::set<uint32_t> colors;
        for (int y = 0; y < Height(); ++y) {
            for (int x = 0; x < Width(); ++x) {
                colors.insert(At(x, y));
            }
        }
        return static_cast<int>(colors.size());
    }

private:
    SDL_Surface* _surface = nullptr;
};

class RendererTest : public SceneFixture {
protected:
    // The scene is unloaded first, so cameras and visuals are destroyed while the renderer is
    // still set up. Removing a folder that was never created is not an error, which covers the
    // tests that save nothing.
    void TearDown() override {
        SceneFixture::TearDown();
        Renderer::Reset();
        std::filesystem::remove_all(folder);
    }

    void OpenOffscreen() {
        // ASSERT_TRUE can only be used in a function returning void, so this helper has no result
        // to hand back.
        ASSERT_TRUE(Renderer::Init({RendererBackend::Offscreen, WIDTH, HEIGHT, "test"}));
        Renderer::SetBackgroundColor(BACKGROUND);
    }

    // A camera 10 units above the origin looking straight down; the view spans 10 units up and down.
    Camera& AddTopDownCamera() {
        GameObject& object = scene->CreateObject("Main Camera");
        object.SetTag("MainCamera");
        // The 90 degree pitch turns the view from +z to straight down, which leaves +z pointing to
        // the top of the picture and +x to the right.
        object.GetTransform().SetPositionAndRotation({0.0f, 10.0f, 0.0f}, Euler(90.0f, 0.0f, 0.0f));
        // With a 90 degree field of view the half height equals the distance, as tan 45 is 1. At y
        // = 0 the 320 rows therefore cover 20 units, or 16 pixels per unit, and the 180 columns
        // cover x from -5.625 to 5.625. Things nearer the camera are larger: at y = 1 it is 160 /
        // 9, about 17.8 pixels per unit. The sample points in the tests follow from this scale, so
        // changing the camera or the window size moves them.
        return object.AddComponent<Camera>(90.0f);
    }

    Visual& AddVisual(VisualShape shape, Color color, const glm::vec3& position, const glm::vec3& size) {
        GameObject& object = scene->CreateObject("visual");
        object.GetTransform().SetPosition(position);
        return object.AddComponent<Visual>(shape, color, size);
    }

    // A failed save is recorded with EXPECT_TRUE, because a function with a result cannot use
    // ASSERT_TRUE. The path is returned either way, and the test then stops at its Loaded() check.
    std::filesystem::path Shot(const std::string& name) {
        std::filesystem::create_directories(folder);
        const std::filesystem::path file = folder / name;
        EXPECT_TRUE(Renderer::SaveScreenshot(file));
        return file;
    }

    // Loaded while the fixture is constructed, so the scene is live before the test body calls
    // Renderer::Init, and objects added by the helpers wake at once.
    Scene* scene = &Load("Rendering");
    // The process id keeps test processes running side by side out of each other's files. Tests
    // within one process share the path one after another, and TearDown empties it in between.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("render-tests-" + std::to_string(::getpid()));
};

// Packs the colour in the layout Picture::At returns and drops alpha: red 255 with green and blue
// 0 gives 0xFF0000.
uint32_t Rgb(Color color) {
    const SDL_Color c = color.ToSDL();
    return (static_cast<uint32_t>(c.r) << 16) | (static_cast<uint32_t>(c.g) << 8) | c.b;
}

TEST_F(RendererTest, OffscreenScreenshotIsAPngOfTheWindowSizeShowingTheWorld) {
    OpenOffscreen();
    EXPECT_EQ(Screen::Width(), WIDTH);
    EXPECT_EQ(Screen::Height(), HEIGHT);
    AddTopDownCamera();
    Renderer::SetGround({0.0f, 0.0f, 0.0f}, {6.0f, 20.0f}, GROUND);
    // At y = 1 the sphere is 9 units from the camera, so its centre lies 5 * 17.8 = 89 pixels
    // above the middle, near row 71. Row HEIGHT / 4 = 80, sampled below, is well inside it.
    AddVisual(VisualShape::Sphere, RED, {0.0f, 1.0f, 5.0f}, glm::vec3(2.0f));
    Renderer::RenderFrame();

    Picture picture(Shot("world.png"));
    ASSERT_TRUE(picture.Loaded());
    EXPECT_EQ(picture.Width(), WIDTH);
    EXPECT_EQ(picture.Height(), HEIGHT);
    EXPECT_GE(picture.CountColors(), 3);
    // The ground reaches 3 units to each side, 48 pixels, so it covers columns 42 to 138 and
    // column 2 shows the background. Row HEIGHT - 10 is 150 pixels below the middle, z = -9.4,
    // still on the ground that ends at z = -10.
    EXPECT_EQ(picture.At(2, HEIGHT / 2), Rgb(BACKGROUND)) << "beside the 6 unit wide ground";
    EXPECT_EQ(picture.At(WIDTH / 2, HEIGHT - 10), Rgb(GROUND));
    EXPECT_EQ(picture.At(WIDTH / 2, HEIGHT / 4), Rgb(RED))
        << "+z is up on screen: the sphere is in the top half";
}

TEST_F(RendererTest, SceneryReplacesTheWorldAndTheBackground) {
    OpenOffscreen();
    AddTopDownCamera();
    constexpr Color SKY{1.0f, 1.0f, 0.0f, 1.0f};
    Scenery scenery;
    scenery.Background = SKY;
    scenery.GroundSize = {6.0f, 20.0f};
    scenery.GroundColor = GROUND;
    scenery.Boxes.push_back({{0.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 2.0f}, 30.0f, RED});
    // Added before SetScenery so that the test can tell replacing from adding. Its place, z = 5,
    // is 5 * 16 = 80 pixels above the middle, which is row HEIGHT / 4.
    Renderer::AddBox({0.0f, 0.0f, 5.0f}, {2.0f, 1.0f, 2.0f}, 0.0f, WHITE);

    Renderer::SetScenery(scenery);
    Renderer::RenderFrame();
    Picture withBox(Shot("scenery.png"));
    // The second scenery differs only in having no boxes. The pixel at the origin must turn back
    // to ground, which shows that boxes do not pile up from one SetScenery to the next.
    scenery.Boxes.clear();
    Renderer::SetScenery(scenery);
    Renderer::RenderFrame();
    Picture withoutBox(Shot("bare.png"));

    ASSERT_TRUE(withBox.Loaded() && withoutBox.Loaded());
    EXPECT_EQ(Renderer::BackgroundColor(), SKY);
    EXPECT_EQ(withBox.At(2, HEIGHT / 2), Rgb(SKY)) << "beside the 6 unit wide ground";
    EXPECT_EQ(withBox.At(WIDTH / 2, HEIGHT - 10), Rgb(GROUND));
    // Only a difference from the ground is required, so the test does not depend on the exact
    // shade of the box.
    EXPECT_NE(withBox.At(WIDTH / 2, HEIGHT / 2), Rgb(GROUND)) << "the box stands at the origin";
    EXPECT_EQ(withBox.At(WIDTH / 2, HEIGHT / 4), Rgb(GROUND)) << "the box added before is gone";
    EXPECT_EQ(withoutBox.At(WIDTH / 2, HEIGHT / 2), Rgb(GROUND)) << "and so is the first scenery's box";
}

TEST_F(RendererTest, NearerVisualsOfALayerCoverFartherOnesAndHigherLayersCoverLower) {
    OpenOffscreen();
    AddTopDownCamera();
    // The red sphere is added first and the white one is larger, so drawing in insertion order
    // would leave white in the middle. Red is 5 units from the camera and white 9, and the depth
    // has to decide.
    AddVisual(VisualShape::Sphere, RED, {0.0f, 5.0f, 0.0f}, glm::vec3(2.0f));
    AddVisual(VisualShape::Sphere, WHITE, {0.0f, 1.0f, 0.0f}, glm::vec3(4.0f));
    Visual& onTop = AddVisual(VisualShape::Quad, GROUND, {4.0f, 0.0f, 0.0f}, glm::vec3(2.0f));
    AddVisual(VisualShape::Sphere, RED, {4.0f, 5.0f, 0.0f}, glm::vec3(2.0f));
    onTop.SetLayer(1);
    Renderer::RenderFrame();
    Picture picture(Shot("order.png"));
    ASSERT_TRUE(picture.Loaded());
    EXPECT_EQ(picture.At(WIDTH / 2, HEIGHT / 2), Rgb(RED)) << "the red sphere is nearer the camera";
    EXPECT_EQ(picture.At(WIDTH / 2 + 72, HEIGHT / 2), Rgb(GROUND)) << "layer 1 after layer 0";
}

TEST_F(RendererTest, GroundReachingBehindTheCameraIsCutAtTheNearPlane) {
    OpenOffscreen();
    GameObject& eye = scene->CreateObject("eye");
    // No rotation is set, so the camera looks level and the horizon falls on the middle row. The
    // ground is centred under it and runs 200 units behind as well as ahead, so its rear corners
    // have no valid projection until the shape is clipped.
    eye.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    eye.AddComponent<Camera>();
    Renderer::SetGround({0.0f, 0.0f, 0.0f}, {400.0f, 400.0f}, GROUND);
    Renderer::RenderFrame();
    Picture picture(Shot("horizon.png"));
    ASSERT_TRUE(picture.Loaded());
    EXPECT_EQ(picture.At(WIDTH / 2, HEIGHT - 1), Rgb(GROUND));
    EXPECT_EQ(picture.At(WIDTH / 2, HEIGHT / 2 + 10), Rgb(GROUND));
    EXPECT_EQ(picture.At(WIDTH / 2, HEIGHT / 2 - 10), Rgb(BACKGROUND)) << "sky above the horizon";
}

TEST_F(RendererTest, ManyVisualsDrawInAFewGeometryCalls) {
    OpenOffscreen();
    AddTopDownCamera();
    Renderer::SetGround({0.0f, 0.0f, 0.0f}, {20.0f, 20.0f}, GROUND);
    Renderer::AddBox({3.0f, 0.0f, 3.0f}, {1.0f, 1.0f, 1.0f}, 30.0f, WHITE);
    const VisualShape shapes[] = {
        VisualShape::Disc, VisualShape::Ring, VisualShape::Sphere,          VisualShape::Diamond,
        VisualShape::Quad, VisualShape::Box,  VisualShape::CapsuleBillboard};
    // Since 7 and 3 share no factor, each shape turns up in each layer, and neighbours in creation
    // order differ in both. One call per layer is therefore only possible if shapes are batched
    // together. Positions repeat after 400 visuals, as 20 columns by 20 rows are then used up.
    for (int i = 0; i < 700; ++i) {
        Visual& visual =
            AddVisual(shapes[i % 7], RED,
                      {static_cast<float>(i % 20) - 10.0f, 0.0f, static_cast<float>(i / 20 % 20) - 10.0f},
                      glm::vec3(0.4f, 0.8f, 0.4f));
        visual.SetShadow(true);
        visual.SetLayer(i % 3);
    }
    scene->CreateObject("sparks").AddComponent<ParticleEffect>().Play();
    ParticleEffect::UpdateAll();
    Renderer::RenderFrame();
    // The limit is 1 for the ground, 1 for the shadows and 3 for the layers that i % 3 produces.
    EXPECT_LE(Renderer::GeometryCallCount(), 5) << "the ground, the shadows, then one call per layer";
    // Round shapes, shadows and particles are one picture quad each; boxes and capsules more.
    EXPECT_GT(Renderer::TriangleCount(), 700 * 2 + 16 * 2) << "every visual, shadow and particle";
}

TEST_F(RendererTest, OverlayPassesDrawInOrderAndMayRemoveThemselves) {
    OpenOffscreen();
    std::string journal;
    // Passes run by ascending order number, and in the order they were added when numbers are
    // equal. The first frame gives "abc" although "a" was added second, and the next gives "bc"
    // since "a" has removed itself. The passes hold references to locals of this test, so no frame
    // may be rendered after the body returns.
    Renderer::AddOverlayPass(2, [&journal](DrawContext&) { journal += "b"; });
    Renderer::OverlayToken once = 0;
    // The token exists only once AddOverlayPass has returned, so the pass captures the variable by
    // reference and reads it later, during the frame. A capture by value would keep the 0.
    once = Renderer::AddOverlayPass(1, [&journal, &once](DrawContext& context) {
        journal += "a";
        context.FillRect(0.0f, 0.0f, 10.0f, 10.0f, RED);
        Renderer::RemoveOverlayPass(once);
    });
    Renderer::AddOverlayPass(2, [&journal](DrawContext&) { journal += "c"; });
    Renderer::RenderFrame();
    Renderer::RenderFrame();
    EXPECT_EQ(journal, "abcbc");
    Picture picture(Shot("overlay.png"));
    ASSERT_TRUE(picture.Loaded());
    EXPECT_EQ(picture.At(5, 5), Rgb(BACKGROUND)) << "the removed pass no longer draws";
}

TEST_F(RendererTest, APassThatThrowsLeavesThePassListUsable) {
    OpenOffscreen();
    int drawn = 0;
    // Changes the list while the frame is walking it and then throws. The exception must reach the
    // caller of RenderFrame without losing the inner pass or leaving the list stuck in its drawing
    // state.
    const Renderer::OverlayToken failing = Renderer::AddOverlayPass(0, [&drawn](DrawContext&) {
        Renderer::AddOverlayPass(1, [&drawn](DrawContext&) { ++drawn; });
        throw std::runtime_error("broken widget");
    });
    EXPECT_THROW(Renderer::RenderFrame(), std::runtime_error);
    // Without this the next frame would throw again and add another counting pass.
    Renderer::RemoveOverlayPass(failing);
    Renderer::RenderFrame();
    EXPECT_EQ(drawn, 1) << "the pass added before the throw is in the list";
}

TEST_F(RendererTest, OverlayCoordinatesStartAtTheTopLeft) {
    OpenOffscreen();
    Renderer::AddOverlayPass(0, [](DrawContext& context) {
        context.FillRect(0.0f, 0.0f, static_cast<float>(context.Width()), 20.0f, RED);
    });
    Renderer::RenderFrame();
    Picture picture(Shot("top.png"));
    ASSERT_TRUE(picture.Loaded());
    // Were the y axis flipped, the 20 pixel bar would fill rows 300 to 319 and both checks would
    // fail.
    EXPECT_EQ(picture.At(WIDTH / 2, 5), Rgb(RED));
    EXPECT_EQ(picture.At(WIDTH / 2, HEIGHT - 5), Rgb(BACKGROUND));
}

TEST_F(RendererTest, TextIsMeasuredAndDrawn) {
    OpenOffscreen();
    DrawContext& context = Renderer::Context();
    const glm::vec2 short_ = context.MeasureText("Wave 1", 24.0f);
    const glm::vec2 long_ = context.MeasureText("Wave 1 of 20", 24.0f);
    const glm::vec2 twoLines = context.MeasureText("Wave 1\nof 20", 24.0f);
    EXPECT_GT(short_.x, 24.0f);
    EXPECT_GE(short_.y, 24.0f);
    EXPECT_GT(long_.x, short_.x);
    // A factor a little under 2 leaves room for line spacing that differs from the height of a
    // single line.
    EXPECT_GT(twoLines.y, 1.8f * short_.y);
    EXPECT_NE(context.MeasureText("Wave", 24.0f, FontWeight::Bold).x, context.MeasureText("Wave", 24.0f).x)
        << "the bold weight is another font";

    Renderer::AddOverlayPass(0, [](DrawContext& draw) {
        draw.DrawText("HELLO", static_cast<float>(draw.Width()) * 0.5f, 10.0f, 40.0f, WHITE,
                      TextAlign::Center);
    });
    Renderer::RenderFrame();
    Picture picture(Shot("text.png"));
    ASSERT_TRUE(picture.Loaded());
    int lit = 0;
    for (int y = 10; y < 50; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            // Counts fully white pixels only, so blended glyph edges are left out. Rows 10 to 49
            // are the 40 pixels that start at the y given to DrawText.
            lit += picture.At(x, y) == Rgb(WHITE) ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 50);
    EXPECT_EQ(picture.At(2, 30), Rgb(BACKGROUND)) << "centred: nothing at the far left";
}

TEST_F(RendererTest, WithoutADrawingBackendNothingIsDrawnButTextIsStillMeasured) {
    ASSERT_TRUE(Renderer::Init({RendererBackend::None, 300, 600, ""}));
    EXPECT_EQ(Screen::Width(), 300);
    AddTopDownCamera();
    AddVisual(VisualShape::Sphere, RED, glm::vec3(0.0f), glm::vec3(1.0f));
    bool called = false;
    Renderer::AddOverlayPass(0, [&called](DrawContext&) { called = true; });
    Renderer::RenderFrame();
    // Overlay passes are skipped altogether, so code inside a pass cannot count on running once
    // per RenderFrame.
    EXPECT_FALSE(called);
    EXPECT_EQ(Renderer::GeometryCallCount(), 0);
    EXPECT_GT(Renderer::Context().MeasureText("Level 3", 20.0f).x, 20.0f);
    LogCapture log;
    EXPECT_FALSE(Renderer::SaveScreenshot(folder / "none.png"));
    EXPECT_TRUE(log.ContainsError("none.png"));
}

TEST_F(RendererTest, AMissingFontFileIsReportedByName) {
    LogCapture log;
    RendererSettings settings{RendererBackend::None, WIDTH, HEIGHT, ""};
    settings.FontFile = "/nowhere/Missing.ttf";
    // Init still succeeds without the regular font. Text in that weight then measures zero, while
    // the bold weight, loaded from its own file, keeps working.
    ASSERT_TRUE(Renderer::Init(settings));
    EXPECT_TRUE(log.ContainsError("/nowhere/Missing.ttf"));
    // Clears the message written by Init, so the check below sees only what MeasureText adds.
    log.Clear();
    EXPECT_EQ(Renderer::Context().MeasureText("Play", 20.0f), glm::vec2(0.0f));
    EXPECT_TRUE(log.Lines().empty()) << "reported once, not on every use";
    EXPECT_GT(Renderer::Context().MeasureText("Play", 20.0f, FontWeight::Bold).x, 0.0f)
        << "the bold file is fine";
}

TEST_F(RendererTest, AMissingDisplayFontFallsBackWithALogLine) {
    LogCapture log;
    RendererSettings settings{RendererBackend::None, WIDTH, HEIGHT, ""};
    settings.BoldFontFile = "/nowhere/Display.otf";
    ASSERT_TRUE(Renderer::Init(settings));
    // Both paths have to appear in the log: the file that was asked for and the one used in its
    // place.
    EXPECT_TRUE(log.Contains("/nowhere/Display.otf"));
    EXPECT_TRUE(log.Contains(settings.BoldFontFallback.string()));
    EXPECT_GT(Renderer::Context().MeasureText("Play", 20.0f, FontWeight::Bold).x, 0.0f)
        << "bold text still draws";
}

TEST_F(RendererTest, ChangingTextIsDrawnFromGlyphsInOneCall) {
    OpenOffscreen();
    int frame = 0;
    // Rectangles and text alternate 20 times, so the single call requires both to share one batch
    // in drawing order. The numbers change with each frame, 0 to 19, then 20 to 39, then 40 to 59,
    // so pictures cached per string would not help. No camera or ground is set up, which leaves
    // the overlay as the only source of calls.
    Renderer::AddOverlayPass(0, [&frame](DrawContext& draw) {
        for (int i = 0; i < 20; ++i) {
            draw.FillRect(0.0f, static_cast<float>(i * 8), 40.0f, 6.0f, RED);
            draw.DrawText(std::to_string(frame * 20 + i), 0.0f, static_cast<float>(i * 8), 8.0f, WHITE);
        }
    });
    for (frame = 0; frame < 3; ++frame) {
        Renderer::RenderFrame();
        EXPECT_EQ(Renderer::GeometryCallCount(), 1) << "frame " << frame;
    }
}

TEST_F(RendererTest, TexturesLoadOnceAndAMissingFileIsReportedByName) {
    OpenOffscreen();
    Renderer::RenderFrame();
    // The saved frame doubles as a sprite of known size, WIDTH by HEIGHT, so the test needs no
    // image file of its own.
    const std::filesystem::path file = Shot("sprite.png");
    DrawContext& context = Renderer::Context();
    SDL_Texture* texture = context.LoadTexture(file);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(context.LoadTexture(file), texture);
    EXPECT_EQ(DrawContext::TextureSize(texture), glm::vec2(WIDTH, HEIGHT));

    LogCapture log;
    EXPECT_EQ(context.LoadTexture(folder / "absent.png"), nullptr);
    EXPECT_TRUE(log.ContainsError("absent.png"));
}

TEST_F(RendererTest, WindowBackendDrawsAndReadsBackItsFrame) {
    ASSERT_TRUE(Renderer::Init({RendererBackend::Window, WIDTH, HEIGHT, "test"}))
        << "the dummy video driver has windows";
    ASSERT_NE(Renderer::Window(), nullptr);
    Renderer::SetBackgroundColor(BACKGROUND);
    AddTopDownCamera();
    AddVisual(VisualShape::Sphere, RED, glm::vec3(0.0f), glm::vec3(4.0f));
    Renderer::RenderFrame();
    Picture picture(Shot("window.png"));
    ASSERT_TRUE(picture.Loaded());
    // Compared with Screen and not with WIDTH, so the test accepts a window whose size differs
    // from the one requested.
    EXPECT_EQ(picture.Width(), Screen::Width());
    EXPECT_EQ(picture.At(picture.Width() / 2, picture.Height() / 2), Rgb(RED));
    EXPECT_EQ(picture.At(1, 1), Rgb(BACKGROUND));
}

TEST_F(RendererTest, AWindowGoesFullscreenAndBackOrOpensThatWay) {
    EXPECT_FALSE(Renderer::SetFullscreen(true)) << "no window yet";
    ASSERT_TRUE(Renderer::Init({RendererBackend::Window, WIDTH, HEIGHT, "test"}));
    EXPECT_FALSE(Renderer::IsFullscreen());
    ASSERT_TRUE(Renderer::SetFullscreen(true));
    EXPECT_TRUE(Renderer::IsFullscreen());
    ASSERT_TRUE(Renderer::SetFullscreen(false));
    EXPECT_FALSE(Renderer::IsFullscreen());

    // Init is called again with a window already open; the new settings must take effect without a
    // Reset in between.
    RendererSettings settings{RendererBackend::Window, WIDTH, HEIGHT, "test"};
    settings.Fullscreen = true;
    ASSERT_TRUE(Renderer::Init(settings));
    EXPECT_TRUE(Renderer::IsFullscreen());
}

TEST_F(RendererTest, AWindowThatCannotOpenIsReportedAndLeavesNoBackend) {
    const char* previous = std::getenv("SDL_VIDEODRIVER");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string saved = previous != nullptr ? previous : "";
    ::setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    LogCapture log;
    // Uses EXPECT so that a failure does not leave the test before the variable is restored. The
    // environment belongs to the whole process, and later tests that open a window would otherwise
    // inherit the bad driver name.
    EXPECT_FALSE(Renderer::Init({RendererBackend::Window, WIDTH, HEIGHT, "test"}));
    // Tests the pointer and not the saved text, so a variable that was set but empty is put back
    // as empty instead of being removed.
    if (previous != nullptr) {
        ::setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    } else {
        ::unsetenv("SDL_VIDEODRIVER");
    }
    EXPECT_TRUE(log.ContainsError("window"));
    EXPECT_EQ(Renderer::Backend(), RendererBackend::None);
    EXPECT_EQ(Renderer::Window(), nullptr);
}

} // namespace
} // namespace engine::testing
