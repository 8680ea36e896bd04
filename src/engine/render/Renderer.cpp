/*
 * Opens an SDL window, an offscreen surface or nothing at all, and draws each frame in a fixed
 * order: background, the world seen by the main camera, then the overlay passes. One State object
 * holds the SDL handles, the world, the caches and the pass list. Init closes the old backend
 * before it opens another and hands the new renderer to the caches; Close takes it away from them
 * before destroying it. RenderFrame and SaveScreenshot share DrawFrame, so a window's screenshot
 * is a second drawing of the frame. Passes may be added or removed while passes draw, because
 * those changes are held back until the loop ends.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Storage.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/detail/FullscreenSupport.h"
#include "engine/render/detail/TextCache.h"
#include "engine/render/detail/TextureCache.h"
#include "engine/render/detail/WorldPass.h"

namespace engine {
namespace {

const Color DEFAULT_BACKGROUND{0.1f, 0.1f, 0.12f, 1.0f};
// No alpha channel: screenshots come out opaque whatever was blended into them.
constexpr Uint32 SURFACE_FORMAT = SDL_PIXELFORMAT_XRGB8888;
constexpr int MIN_WINDOW_SIDE = 320;

} // namespace

// The order of the members matters: text, textures and context are constructed with references to
// the atlas, and context also to both caches, so each must be declared after what it refers to.
struct Renderer::State {
    // An empty Pass marks an entry removed while passes were drawing; FinishOverlays erases it
    // afterwards.
    struct Overlay {
        OverlayToken Token;
        int Order;
        OverlayPass Pass;
    };

    State() : text(atlas), textures(atlas), context(text, textures, atlas) { UseFonts(settings); }
    // Close nulls each SDL handle it releases, so after Shutdown none is left for the destructor
    // to destroy.
    ~State() { Close(); }

    void UseFonts(const RendererSettings& fonts) {
        text.SetFontFile(static_cast<int>(FontWeight::Regular), fonts.FontFile);
        text.SetFontFile(static_cast<int>(FontWeight::Bold), BoldFont(fonts));
    }

    // Picks the bold file by looking at the disk. With the error_code overload a failed check
    // counts as missing instead of throwing, and an empty fallback keeps the first choice even
    // when it is missing. The result refers into `fonts`, so it must not outlive it.
    static const std::filesystem::path& BoldFont(const RendererSettings& fonts) {
        std::error_code error;
        const bool usable =
            std::filesystem::exists(fonts.BoldFontFile, error) || fonts.BoldFontFallback.empty();
        return usable ? fonts.BoldFontFile : fonts.BoldFontFallback;
    }

    // Releases in reverse order of dependence. Destroying an SDL renderer destroys its textures
    // too, so the world, the caches and the atlas are detached first; the renderer goes before the
    // surface or window it draws to, and the video subsystem after the window. Each handle is
    // checked and cleared, so this also works on a half-opened backend or when called twice.
    void Close() {
        world.DropTexture();
        textures.SetRenderer(nullptr);
        text.DropGlyphPictures();
        text.Clear();
        atlas.SetRenderer(nullptr);
        if (renderer != nullptr) {
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
        }
        if (surface != nullptr) {
            SDL_FreeSurface(surface);
            surface = nullptr;
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
            window = nullptr;
        }
        if (videoStarted) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            videoStarted = false;
        }
        if (imageStarted) {
            IMG_Quit();
            imageStarted = false;
        }
        backend = RendererBackend::None;
    }

    RendererBackend backend = RendererBackend::None;
    RendererSettings settings;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;
    // SDL counts subsystem starts, so Close must quit video once for a successful start and not at
    // all for the offscreen backend, which never starts it.
    bool videoStarted = false;
    bool imageStarted = false;
    Color background = DEFAULT_BACKGROUND;
    detail::WorldPass world;
    detail::TextureAtlas atlas;
    detail::TextCache text;
    detail::TextureCache textures;
    DrawContext context;
    // Sorted by Order, with equal orders in the order they were added.
    std::vector<Overlay> overlays;
    // Passes added by a running pass wait here, since inserting into `overlays` could move the
    // function being called.
    std::vector<Overlay> addedWhileDrawing;
    bool drawingOverlays = false;
    // Raised before use, so the first token is 1. Reset leaves it alone, so a token from before a
    // Reset does not match a later pass.
    OverlayToken nextToken = 0;
    int geometryCalls = 0;
    int triangles = 0;
};

Renderer::State& Renderer::GetState() {
    static State state;
    return state;
}

// The size is checked before Close, so a bad size throws while the current backend stays open. A
// failed opening returns false with backend None, but the new settings, fonts and screen size have
// already been taken over.
bool Renderer::Init(const RendererSettings& settings) {
    if (settings.Width <= 0 || settings.Height <= 0) {
        throw std::out_of_range("settings.Width and settings.Height must be positive, got " +
                                std::to_string(settings.Width) + " x " + std::to_string(settings.Height));
    }
    State& state = GetState();
    state.Close();
    state.settings = settings;
    state.UseFonts(settings);
    if (State::BoldFont(settings) != settings.BoldFontFile) {
        Log::Info("font file '" + settings.BoldFontFile.string() + "' not found; bold text uses '" +
                  settings.BoldFontFallback.string() + "'");
    }
    state.text.ReportMissingFonts();
    // Set for every backend, including None, which has no output to measure; SyncScreenSize
    // corrects it below if the real output differs.
    Screen::SetSize(settings.Width, settings.Height);
    bool opened = true;
    if (settings.Backend == RendererBackend::Window) {
        opened = OpenWindow(state);
    } else if (settings.Backend == RendererBackend::Offscreen) {
        opened = OpenOffscreen(state);
    }
    // The open functions return at the first failure and leave what they made in the state, for
    // example a window without a renderer; Close releases it here.
    if (!opened) {
        state.Close();
        return false;
    }
    if (state.renderer != nullptr) {
        // IMG_Init returns the formats that are ready, so the PNG bit tells whether there is
        // something for IMG_Quit to undo.
        state.imageStarted = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
        SDL_SetRenderDrawBlendMode(state.renderer, SDL_BLENDMODE_BLEND);
        // The atlas gets the renderer before the texture cache built on it; Close detaches them
        // the other way round.
        state.atlas.SetRenderer(state.renderer);
        state.text.DropGlyphPictures();
        state.textures.SetRenderer(state.renderer);
        // A high-DPI window can have more pixels than points: 540 x 960 points at a scale of 2
        // make the screen 1080 x 1920.
        SyncScreenSize(state);
    }
    // Set last: Close left it at None, so Backend() names a backend only once it is fully open.
    state.backend = settings.Backend;
    return true;
}

// Stores each handle in the state as soon as it exists, so that Init can release everything
// through Close when a later step fails.
bool Renderer::OpenWindow(State& state) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("cannot open a window: ") + SDL_GetError());
        return false;
    }
    state.videoStarted = true;
    const RendererSettings& settings = state.settings;
    state.window =
        SDL_CreateWindow(settings.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         settings.Width, settings.Height,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                             (settings.Fullscreen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0U));
    if (state.window == nullptr) {
        Log::Error(std::string("cannot open a window: ") + SDL_GetError());
        return false;
    }
    // Below this the interface's reference layout cannot fit, upright or turned.
    SDL_SetWindowMinimumSize(state.window, MIN_WINDOW_SIDE, MIN_WINDOW_SIDE);
    // A window left fullscreen comes back windowed where it cannot be fullscreen.
    if (settings.Fullscreen && !detail::CanGoFullscreen(state.window)) {
        Log::Info("fullscreen needs a window manager: the window opens at its own size");
        SDL_SetWindowFullscreen(state.window, 0U);
        SDL_SetWindowSize(state.window, settings.Width, settings.Height);
    }
    state.renderer =
        SDL_CreateRenderer(state.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Without an accelerated renderer, SDL's software one is tried before giving up; it is asked
    // for without vsync.
    if (state.renderer == nullptr) {
        state.renderer = SDL_CreateRenderer(state.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (state.renderer == nullptr) {
        Log::Error(std::string("cannot create a renderer for the window: ") + SDL_GetError());
        return false;
    }
    return true;
}

// The software renderer draws straight into state.surface, which SaveScreenshot then encodes
// without a copy. The surface must therefore outlive the renderer.
bool Renderer::OpenOffscreen(State& state) {
    state.surface =
        SDL_CreateRGBSurfaceWithFormat(0, state.settings.Width, state.settings.Height, 32, SURFACE_FORMAT);
    if (state.surface == nullptr) {
        Log::Error(std::string("cannot create the offscreen surface: ") + SDL_GetError());
        return false;
    }
    state.renderer = SDL_CreateSoftwareRenderer(state.surface);
    if (state.renderer == nullptr) {
        Log::Error(std::string("cannot create the offscreen renderer: ") + SDL_GetError());
        return false;
    }
    return true;
}

// Overlay passes and the background colour stay, so a later Init draws with them again.
void Renderer::Shutdown() {
    GetState().Close();
}

void Renderer::Reset() {
    State& state = GetState();
    state.Close();
    state.settings = RendererSettings{};
    state.UseFonts(state.settings);
    state.world.Clear();
    state.overlays.clear();
    state.addedWhileDrawing.clear();
    state.background = DEFAULT_BACKGROUND;
    state.geometryCalls = 0;
    state.triangles = 0;
    Screen::Reset();
}

RendererBackend Renderer::Backend() {
    return GetState().backend;
}

SDL_Window* Renderer::Window() {
    return GetState().window;
}

bool Renderer::SetFullscreen(bool fullscreen) {
    State& state = GetState();
    if (state.window == nullptr) {
        Log::Error("cannot change fullscreen: there is no window");
        return false;
    }
    if (fullscreen && !detail::CanGoFullscreen(state.window)) {
        Log::Info("fullscreen needs a window manager: the window keeps its size");
        return false;
    }
    if (SDL_SetWindowFullscreen(state.window,
                                fullscreen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0U) != 0) {
        Log::Error(std::string("cannot change fullscreen: ") + SDL_GetError());
        return false;
    }
    // Updates the screen size at once, so code that runs before the next frame can already lay out
    // for the new one.
    if (state.renderer != nullptr) {
        SyncScreenSize(state);
    }
    return true;
}

bool Renderer::IsFullscreen() {
    SDL_Window* window = GetState().window;
    // SDL's desktop fullscreen flag includes the plain fullscreen bit, so this test covers both
    // modes.
    return window != nullptr && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Renderer::RenderFrame() {
    State& state = GetState();
    // Cleared before the early return, so a frame without a renderer reports zero instead of the
    // previous frame's counts.
    state.geometryCalls = 0;
    state.triangles = 0;
    if (state.renderer == nullptr) {
        return;
    }
    // Comes before drawing, so a resized window is drawn at its new size in this same frame.
    SyncScreenSize(state);
    DrawFrame(state);
    if (state.window != nullptr) {
        SDL_RenderPresent(state.renderer);
    }
}

// Needs an open renderer, which both callers check. Without a main camera the world is skipped,
// but the overlays are still drawn.
void Renderer::DrawFrame(State& state) {
    const SDL_Color background = state.background.ToSDL();
    SDL_SetRenderDrawColor(state.renderer, background.r, background.g, background.b, background.a);
    SDL_RenderClear(state.renderer);
    int calls = 0;
    if (const Camera* camera = Camera::Main()) {
        calls = state.world.Draw(state.renderer, *camera);
        state.triangles = state.world.TriangleCount();
    }
    state.context.BeginFrame(state.renderer, Screen::Width(), Screen::Height());
    DrawOverlays(state);
    // Flushed before the count is read, so that whatever this submits is included: 3 world calls
    // and 2 from the context make 5.
    state.context.Flush();
    state.geometryCalls = calls + state.context.GeometryCalls();
}

void Renderer::DrawOverlays(State& state) {
    // Passes added meanwhile wait in addedWhileDrawing, removed ones lose their function; the list is
    // tidied even when a pass throws.
    struct Tidy {
        State& owner;
        ~Tidy() { FinishOverlays(owner); }
    } tidy{state};
    state.drawingOverlays = true;
    for (size_t i = 0; i < state.overlays.size(); ++i) {
        // An earlier pass in this loop may have removed this one, and calling an empty
        // std::function would throw.
        if (state.overlays[i].Pass) {
            state.overlays[i].Pass(state.context);
        }
    }
}

// Runs from Tidy's destructor, after the last pass or when one throws. Removed entries go first,
// then the waiting ones are merged in. upper_bound places each behind its equals: with orders 0,
// 10, 10, 20, a new 10 lands just before the 20.
void Renderer::FinishOverlays(State& state) {
    state.drawingOverlays = false;
    std::erase_if(state.overlays, [](const State::Overlay& overlay) { return !overlay.Pass; });
    for (State::Overlay& added : state.addedWhileDrawing) {
        const auto at = std::upper_bound(state.overlays.begin(), state.overlays.end(), added.Order,
                                         [](int order, const State::Overlay& o) { return order < o.Order; });
        state.overlays.insert(at, std::move(added));
    }
    state.addedWhileDrawing.clear();
}

// Calls SetSize only on a real change, because SetSize also resets the safe area to the whole
// screen and would wipe a custom one every frame. Zero sizes are ignored, since SetSize throws on
// them.
void Renderer::SyncScreenSize(State& state) {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(state.renderer, &width, &height) == 0 && width > 0 && height > 0 &&
        (width != Screen::Width() || height != Screen::Height())) {
        Screen::SetSize(width, height);
    }
}

namespace {

// An SDL stream that appends to a string.
size_t AppendToString(SDL_RWops* stream, const void* bytes, size_t size, size_t count) {
    auto* out = static_cast<std::string*>(stream->hidden.unknown.data1);
    out->append(static_cast<const char*>(bytes), size * count);
    // SDL expects the number of items, not bytes: size 4 with count 10 appends 40 bytes and
    // returns 10.
    return count;
}

// Builds a write-only SDL stream whose callbacks find the string through data1, so `png` must stay
// alive until the save returns.
bool EncodePng(SDL_Surface* picture, std::string& png) {
    SDL_RWops* stream = SDL_AllocRW();
    if (stream == nullptr) {
        return false;
    }
    stream->type = SDL_RWOPS_UNKNOWN;
    // SDL's answer for an unknown size, and below for a stream that cannot seek, is -1.
    stream->size = [](SDL_RWops*) -> Sint64 { return -1; };
    stream->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = AppendToString;
    stream->close = [](SDL_RWops* self) {
        SDL_FreeRW(self);
        return 0;
    };
    stream->hidden.unknown.data1 = &png;
    // The last argument makes SDL_image close the stream, which runs the close callback above and
    // frees it; freeing it here as well would be a double free.
    return IMG_SavePNG_RW(picture, stream, 1) == 0;
}

} // namespace

bool Renderer::SaveScreenshot(const std::filesystem::path& file) {
    State& state = GetState();
    if (state.renderer == nullptr) {
        Log::Error("cannot save screenshot '" + file.string() + "': the renderer has no drawing backend");
        return false;
    }
    // Offscreen, the surface already holds the last frame and is encoded as it is.
    SDL_Surface* picture = state.surface;
    if (state.window != nullptr) {
        // A presented window's back buffer is undefined: draw the same frame again and read it back.
        DrawFrame(state);
        picture = SDL_CreateRGBSurfaceWithFormat(0, Screen::Width(), Screen::Height(), 32, SURFACE_FORMAT);
        // The null test must come first, as the read uses the picture's pixels. SDL_FreeSurface
        // below accepts null, so both failures share one exit.
        if (picture == nullptr || SDL_RenderReadPixels(state.renderer, nullptr, SURFACE_FORMAT,
                                                       picture->pixels, picture->pitch) != 0) {
            Log::Error("cannot save screenshot '" + file.string() + "': " + SDL_GetError());
            SDL_FreeSurface(picture);
            return false;
        }
    }
    // Encoded in memory, then written by the storage layer, which sees every write error (a full disk
    // included) and never leaves half a picture behind.
    std::string png;
    bool saved = EncodePng(picture, png);
    if (!saved) {
        Log::Error("cannot save screenshot '" + file.string() + "': " + IMG_GetError());
    } else {
        saved = Storage::WriteFileAtomic(file, png);
    }
    // Only the copy made for a window is freed; the offscreen surface belongs to the state and is
    // drawn to again.
    if (picture != state.surface) {
        SDL_FreeSurface(picture);
    }
    return saved;
}

int Renderer::GeometryCallCount() {
    return GetState().geometryCalls;
}

int Renderer::TriangleCount() {
    return GetState().triangles;
}

void Renderer::SetBackgroundColor(Color color) {
    GetState().background = color;
}

Color Renderer::BackgroundColor() {
    return GetState().background;
}

void Renderer::SetGround(const glm::vec3& center, const glm::vec2& size, Color color) {
    GetState().world.SetGround(center, size, color);
}

void Renderer::AddBox(const glm::vec3& base, const glm::vec3& size, float yawDegrees, Color color) {
    GetState().world.AddBox(base, size, yawDegrees, color);
}

// Clears first, so boxes of the previous world do not remain among the new ones. Overlay passes
// are not touched.
void Renderer::SetScenery(const Scenery& scenery) {
    ClearWorld();
    SetGround(scenery.GroundCenter, scenery.GroundSize, scenery.GroundColor);
    GetState().world.SetGroundPattern(scenery.GroundTileSize, scenery.GroundTileColor,
                                      scenery.GroundTrimWidth, scenery.GroundTrimColor);
    for (const SceneryBox& box : scenery.Boxes) {
        GetState().world.AddBox(box);
    }
    GetState().world.SetPictures(scenery);
    SetBackgroundColor(scenery.Background);
}

void Renderer::ClearWorld() {
    GetState().world.Clear();
}

// An empty function is refused because emptiness is the mark of a removed pass. A pass added while
// others draw is first called in the next drawing.
Renderer::OverlayToken Renderer::AddOverlayPass(int order, OverlayPass pass) {
    if (!pass) {
        throw std::invalid_argument("an overlay pass needs a function");
    }
    State& state = GetState();
    const OverlayToken token = ++state.nextToken;
    State::Overlay overlay{token, order, std::move(pass)};
    if (state.drawingOverlays) {
        state.addedWhileDrawing.push_back(std::move(overlay));
        return token;
    }
    const auto at = std::upper_bound(state.overlays.begin(), state.overlays.end(), order,
                                     [](int o, const State::Overlay& entry) { return o < entry.Order; });
    state.overlays.insert(at, std::move(overlay));
    return token;
}

// Looks among the waiting passes too, so a pass added during this frame can be removed before it
// ever runs. An unknown token does nothing.
void Renderer::RemoveOverlayPass(OverlayToken token) {
    State& state = GetState();
    std::erase_if(state.addedWhileDrawing, [token](const State::Overlay& o) { return o.Token == token; });
    for (auto it = state.overlays.begin(); it != state.overlays.end(); ++it) {
        if (it->Token != token) {
            continue;
        }
        // Erasing would shift the list under the drawing loop: with A, B, C, removing A while B
        // runs at index 1 would move C to 1, and the loop would go on to 2 and miss it.
        if (state.drawingOverlays) {
            it->Pass = nullptr;
        } else {
            state.overlays.erase(it);
        }
        return;
    }
}

// Without a renderer no frame ever begins the context, so it is begun here with the current screen
// size. With one, the context is returned as the last frame left it.
DrawContext& Renderer::Context() {
    State& state = GetState();
    if (state.renderer == nullptr) {
        state.context.BeginFrame(nullptr, Screen::Width(), Screen::Height());
    }
    return state.context;
}

} // namespace engine
