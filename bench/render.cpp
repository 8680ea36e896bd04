/*
 * Times whole frames of a crowd of 5,000 units, once with the offscreen renderer and once through
 * an OpenGL window, and reports how many heap allocations a frame makes. The global new and delete
 * are replaced for the whole program this is linked into, and each new adds to one counter. A
 * benchmark first initialises the Renderer; DrawFrames then loads the scene, times the frames,
 * counts allocations over ten more and resets both scene and renderer.
 */
#include <SDL.h>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Visual.h"
#include "engine/scene/SceneManager.h"

namespace {

// Atomic because any thread may allocate. It only grows, so a reader takes the difference between
// two loads.
std::atomic<long long> g_allocations{0};

} // namespace

// Counted so the benchmark can show that a steady frame allocates nothing. Kept out of line: seeing
// malloc and free behind new and delete, g++ 12 reports a false mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
    // Relaxed order is enough for a plain tally. The default array new calls this operator and is
    // counted too; memory that C code takes straight from malloc is not.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}
// The sized form is replaced as well, so memory from malloc goes back through free whichever form
// is called.
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

using namespace engine;

constexpr int COUNTED_FRAMES = 10;
constexpr unsigned int GL_RENDERER_NAME = 0x1F01; // GL_RENDERER, without pulling in the GL headers

constexpr int VISUAL_COUNT = 5000;
constexpr float UNIT_WIDTH = 0.5f;
constexpr float UNIT_HEIGHT = 1.0f;

// Units scattered over the part of the ground the camera sees, with shadows, on three layers.
void BuildCrowd(Scene& scene) {
    GameObject& eye = scene.CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.GetTransform().SetPositionAndRotation({0.0f, 20.0f, -14.0f}, Euler(55.0f, 0.0f, 0.0f));
    const Camera& camera = eye.AddComponent<Camera>(60.0f);
    // The fixed seed gives the same crowd in every run for a given screen size.
    Random::InitState(1u);
    for (int i = 0; i < VISUAL_COUNT; ++i) {
        const glm::vec2 screen{Random::Range(0.0f, static_cast<float>(Screen::Width())),
                               Random::Range(0.0f, static_cast<float>(Screen::Height()))};
        const Ray ray = camera.ScreenPointToRay(screen);
        GameObject& unit = scene.CreateObject("unit");
        // Finds where the ray meets y = 0: from a height of 20 with Direction.y = -0.8 the
        // distance is 25, and 20 - 0.8 * 25 = 0. The ray must point downwards, hence the steeply
        // tilted camera.
        unit.GetTransform().SetPosition(ray.GetPoint(-ray.Origin.y / ray.Direction.y));
        Visual& visual =
            unit.AddComponent<Visual>(VisualShape::CapsuleBillboard, Color{0.8f, 0.25f, 0.25f, 1.0f},
                                      glm::vec3(UNIT_WIDTH, UNIT_HEIGHT, UNIT_WIDTH));
        visual.SetShadow(true);
        // Neighbours in creation order land on different layers: 0, 1, 2, then 0 again.
        visual.SetLayer(i % 3);
    }
    Renderer::SetGround({0.0f, 0.0f, 0.0f}, {40.0f, 60.0f}, Color{0.31f, 0.48f, 0.23f, 1.0f});
    Renderer::AddBox({6.0f, 0.0f, 10.0f}, {4.0f, 2.0f, 3.0f}, 30.0f, Color{0.54f, 0.56f, 0.6f, 1.0f});
}

// The Renderer must be initialised by the caller each time, because it is reset at the end.
void DrawFrames(benchmark::State& state) {
    SceneManager::RegisterBuilder("crowd", BuildCrowd);
    SceneManager::LoadScene("crowd");
    for (auto _ : state) {
        Renderer::RenderFrame();
    }
    // Counting follows the timed loop, so scene setup and the first frames are left out. 20
    // allocations over the ten frames would show as 2.
    const long long before = g_allocations.load();
    for (int i = 0; i < COUNTED_FRAMES; ++i) {
        Renderer::RenderFrame();
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(COUNTED_FRAMES);
    state.counters["geometry_calls_per_frame"] = Renderer::GeometryCallCount();
    state.counters["triangles_per_frame"] = Renderer::TriangleCount();
    state.counters["visuals"] = VISUAL_COUNT;
    SceneManager::Reset();
    Renderer::Reset();
}

// The software renderer on a surface, as headless screenshots use it.
void BM_OffscreenFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    if (!Renderer::Init({RendererBackend::Offscreen, width, height, "bench"})) {
        state.SkipWithError("the offscreen renderer could not be created");
        return;
    }
    DrawFrames(state);
}
BENCHMARK(BM_OffscreenFrame)->Args({540, 960})->Args({720, 1280})->Unit(benchmark::kMillisecond);

// The same frame through an OpenGL renderer, when this machine can open one.
void BM_OpenGlFrame(benchmark::State& state) {
    // Hints must be set before Init creates the renderer. Without vsync the display's refresh rate
    // does not cap the frame time.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (!Renderer::Init({RendererBackend::Window, 540, 960, "bench"})) {
        state.SkipWithError("not measurable here: no window can be opened");
        Renderer::Reset();
        return;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(SDL_GetRenderer(Renderer::Window()), &info);
    // The driver hint is only a preference and SDL may fall back to another renderer, so the one
    // actually created is checked.
    if (std::string(info.name) != "opengl") {
        const char* driver = SDL_GetCurrentVideoDriver();
        const std::string reason = std::string("not measurable here: the '") +
                                   (driver != nullptr ? driver : "?") +
                                   "' video driver offers no OpenGL renderer, only '" + info.name + "'";
        state.SkipWithError(reason.c_str());
        Renderer::Reset();
        return;
    }
    // Names the GL implementation: a software one (llvmpipe) says nothing about a phone's GPU.
    using GetString = const unsigned char* (*)(unsigned int);
    // Looked up at run time, so no GL library has to be linked. glGetString needs a current
    // context, so this comes after the OpenGL renderer exists.
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* glRenderer = getString != nullptr ? getString(GL_RENDERER_NAME) : nullptr;
    state.SetLabel(std::string(SDL_GetCurrentVideoDriver()) + " video, GL renderer " +
                   (glRenderer != nullptr ? reinterpret_cast<const char*>(glRenderer) : "unknown"));
    DrawFrames(state);
}
BENCHMARK(BM_OpenGlFrame)->Unit(benchmark::kMillisecond);

} // namespace
