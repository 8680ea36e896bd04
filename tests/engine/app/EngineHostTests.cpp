/*
 * Builds whole engine hosts on SDL's dummy video driver and checks how SDL events, display modes,
 * kept window settings and screenshots reach the running application. Events are pushed into SDL's
 * own queue before a frame runs, so they travel the same way as real ones. The fixture supplies
 * settings that point at a temporary data folder and silent audio. What the host sets up is then
 * read through static classes such as Input, Screen and Renderer, so each case builds a host of
 * its own before looking at them.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "engine/app/EngineHost.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/Storage.h"
#include "engine/storage/TempFolder.h"

namespace engine {
namespace {

class EngineHostRun : public ::testing::Test {
protected:
    EngineSettings Settings(DisplayMode display) const {
        EngineSettings settings;
        settings.Display = display;
        // Preferences are read from this folder, which lets a test plant a file for the host to
        // find and keeps the user's own settings out of the result.
        settings.DataDir = _folder.Path();
        settings.SilentAudio = true;
        return settings;
    }

    // SDL_PushEvent copies the event, so a temporary is fine; the cast is there because its
    // parameter is not const. It returns 1 on success and 0 when a filter drops the event. A
    // failed ASSERT leaves only this helper, not the calling test.
    static void Push(const SDL_Event& event) { ASSERT_EQ(SDL_PushEvent(const_cast<SDL_Event*>(&event)), 1); }

    static SDL_Event Quit() {
        SDL_Event event{};
        event.type = SDL_QUIT;
        return event;
    }
    static SDL_Event WindowClose() {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        // A close request is a subtype of the window event, so both the type and this field must
        // be set.
        event.window.event = SDL_WINDOWEVENT_CLOSE;
        return event;
    }
    static SDL_Event AppTerminating() {
        SDL_Event event{};
        event.type = SDL_APP_TERMINATING;
        return event;
    }
    static SDL_Event MousePress() {
        SDL_Event event{};
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = 20;
        event.button.y = 20;
        return event;
    }

    // GoogleTest makes a new fixture for each test, so the folder is shared by the hosts of one
    // test but not between tests.
    testing::TempFolder _folder;
};

TEST_F(EngineHostRun, TheWindowsQuitReachesTheLoopWhateverSourceDrivesTheInput) {
    const struct {
        const char* name;
        SDL_Event event;
    } cases[] = {{"quit", Quit()}, {"window closed", WindowClose()}, {"app terminating", AppTerminating()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EngineSettings settings = Settings(DisplayMode::Headless);
        // A limit well above the expected single frame: a lost event ends the run with another
        // count and reason instead of hanging the test.
        settings.MaxFrames = 100;
        EngineHost host(settings);
        // The queue must be running before an event is pushed. SDL counts the starts of a
        // subsystem, so asking for one that already runs does no harm.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // The scripted source replaces the one fed by the window, so the quit has to reach the
        // loop by a path that does not depend on the input source.
        host.SetInputSource(std::make_unique<ScriptedInputSource>());
        Push(c.event);

        const RunSummary summary = host.App().Run();

        EXPECT_EQ(summary.Frames, 1);
        EXPECT_EQ(summary.Reason, StopReason::QuitRequested);
    }
}

TEST_F(EngineHostRun, AReplacedSourceKeepsTheWindowsPointerOutAndTheWindowsOwnSourceTakesIt) {
    for (const bool replaced : {true, false}) {
        SCOPED_TRACE(replaced ? "replaced" : "window source");
        EngineHost host(Settings(DisplayMode::Headless));
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        if (replaced) {
            host.SetInputSource(std::make_unique<ScriptedInputSource>());
        }
        // Queued before the frame, since the frame's input phase is what takes it in. The same
        // press must show up as held with the window's source and be ignored with a replaced one.
        Push(MousePress());
        host.App().RunFrame(1.0f / 60.0f);
        EXPECT_EQ(Input::IsPointerHeld(0), !replaced);
    }
}

TEST_F(EngineHostRun, WithoutADisplayAWindowFallsBackToHeadlessAndDrawsOffscreenWhenAScreenshotIsWanted) {
    // The tests run on SDL's dummy video driver, which is no display.
    for (const bool screenshot : {false, true}) {
        SCOPED_TRACE(screenshot ? "screenshot wanted" : "no screenshot");
        EngineSettings settings = Settings(DisplayMode::Window);
        settings.ScreenshotWanted = screenshot;
        EngineHost host(settings);
        // The settings ask for a window in both rounds. What the host reports is the mode it
        // really uses, and only the wish for a screenshot makes it keep a renderer, drawing
        // offscreen.
        EXPECT_EQ(host.Display(), screenshot ? DisplayMode::HeadlessWithScreenshot : DisplayMode::Headless);
        EXPECT_EQ(Renderer::Backend(), screenshot ? RendererBackend::Offscreen : RendererBackend::None);
    }
}

TEST_F(EngineHostRun, AWindowSizeKeptFromAnEarlierRunNeverChangesAHeadlessScreen) {
    {
        PreferenceStore store(_folder / std::string(Storage::PREFERENCES_FILE));
        // Width, height and fullscreen all differ from the 540 x 960 windowed screen expected
        // below, so using any one of them would show. The flush and the end of the scope put the
        // file on disk before the first host starts.
        WindowPreferences::Save(store, {800, 600, true});
        ASSERT_TRUE(store.Flush());
    }
    // Window belongs in this list because it falls back to headless on the dummy driver, and the
    // kept size must not slip in that way either.
    for (const DisplayMode display :
         {DisplayMode::Headless, DisplayMode::HeadlessWithScreenshot, DisplayMode::Window}) {
        SCOPED_TRACE(static_cast<int>(display));
        EngineHost host(Settings(display));
        EXPECT_EQ(Screen::Width(), 540);
        EXPECT_EQ(Screen::Height(), 960);
        EXPECT_FALSE(Renderer::IsFullscreen());
    }
}

TEST_F(EngineHostRun, AScreenshotOfARunStoppedEarlyShowsTheFrameItStoppedOn) {
    EngineSettings settings = Settings(DisplayMode::HeadlessWithScreenshot);
    settings.MaxFrames = 1000;
    EngineHost host(settings);
    host.App().AddFrameHandler(FramePhase::Behaviours, [&host] {
        // Stops at frame 5, far below the limit of 1000, so the picture cannot depend on the last
        // planned frame being reached.
        if (Time::FrameCount() == 5) {
            host.App().RequestQuit();
        }
    });
    constexpr Color BACKGROUND{0.0f, 0.0f, 1.0f, 1.0f};
    Renderer::SetBackgroundColor(BACKGROUND);
    ASSERT_EQ(host.App().Run().Frames, 5);
    const std::filesystem::path file = _folder / "early.png";

    // Saved after Run has returned, so the drawn picture must outlive the loop.
    ASSERT_TRUE(host.SaveScreenshot(file));

    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // RGBA32 fixes the byte order in memory as red, green, blue, alpha on any machine and whatever
    // format the file was loaded in. The indexes 0, 2 and 3 below rely on that.
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // The conversion made its own copy, so the loaded surface can go now, before an ASSERT could
    // leave the test and leak it.
    SDL_FreeSurface(loaded);
    ASSERT_NE(picture, nullptr);
    const auto* pixel = static_cast<const uint8_t*>(picture->pixels);
    EXPECT_EQ(pixel[0], 0);
    EXPECT_EQ(pixel[2], 255) << "the background, not an empty surface";
    EXPECT_EQ(pixel[3], 255);
    SDL_FreeSurface(picture);
}

} // namespace
} // namespace engine
