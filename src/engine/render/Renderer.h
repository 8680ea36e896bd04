#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>

#include "engine/render/Color.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Scenery.h"

struct SDL_Window;

namespace engine {

enum class RendererBackend {
    Window,    // a resizable window
    Offscreen, // a software renderer on a surface of the window's size (headless screenshots)
    None,      // draws nothing
};

struct RendererSettings {
    RendererBackend Backend = RendererBackend::None;
    int Width = 540; // window size in points; with Offscreen and None also the screen in pixels
    int Height = 960;
    std::string Title;
    // Window only: open covering the desktop.
    bool Fullscreen = false;
    std::filesystem::path FontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // The display font of titles and numbers. When it is missing, bold text uses BoldFontFallback and
    // a log line says so.
    std::filesystem::path BoldFontFile = "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Black.otf";
    std::filesystem::path BoldFontFallback = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

// Draws each frame: clear to the background colour, the world seen by Camera::Main(), then the
// overlay passes in their order. One per process.
class Renderer {
public:
    using OverlayPass = std::function<void(DrawContext&)>;
    using OverlayToken = uint64_t;

    // Opens the backend (closing any open one). When it cannot, logs why, falls back to None and
    // returns false so the caller can choose another. Sizes must be positive (std::out_of_range).
    static bool Init(const RendererSettings& settings);
    // Call before SDL_Quit.
    static void Shutdown();
    // Shutdown, and forgets the world, the overlay passes and the screen size (tests).
    static void Reset();
    static RendererBackend Backend();
    // Null unless the backend is Window.
    static SDL_Window* Window();
    // The window covers the desktop, or goes back to its own size; false (logged) without a window or
    // when SDL refuses.
    static bool SetFullscreen(bool fullscreen);
    static bool IsFullscreen();

    static void RenderFrame();
    // Writes the last frame as a PNG; false (and an error logged) without a picture or on failure.
    static bool SaveScreenshot(const std::filesystem::path& file);
    // Submissions to SDL (every one an SDL_RenderGeometry call) and world triangles of the last frame.
    static int GeometryCallCount();
    static int TriangleCount();

    static void SetBackgroundColor(Color color);
    static Color BackgroundColor();
    // A flat rectangle whose top lies at center.y; size is (x, z).
    static void SetGround(const glm::vec3& center, const glm::vec2& size, Color color);
    // A box standing on `base` (the centre of its bottom face), turned by `yawDegrees` about +y.
    static void AddBox(const glm::vec3& base, const glm::vec3& size, float yawDegrees, Color color);
    // Background, ground and boxes of `scenery`, replacing the previous world.
    static void SetScenery(const Scenery& scenery);
    static void ClearWorld();

    // Passes with a lower order draw first; equal orders draw in the order they were added.
    static OverlayToken AddOverlayPass(int order, OverlayPass pass);
    static void RemoveOverlayPass(OverlayToken token);

    // The drawing context, also between frames (to measure text or load textures).
    static DrawContext& Context();

private:
    struct State;
    static State& GetState();
    static bool OpenWindow(State& state);
    static bool OpenOffscreen(State& state);
    static void DrawFrame(State& state);
    static void DrawOverlays(State& state);
    static void FinishOverlays(State& state);
    static void SyncScreenSize(State& state);
};

} // namespace engine
