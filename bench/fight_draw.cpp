#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <benchmark/benchmark.h>
#include <chrono>
#include <string>

#include "BenchAssets.h"
#include "FightLevel.h"
#include "engine/core/CountingAllocator.h"
#include "engine/render/Renderer.h"

// Drawing a fight: the endless fight of bench_level_fight (the player, its companions, a crowd, shots
// in the air and orbs on the ground) with the game's own templates, its arena and its interface, drawn
// by the software renderer offscreen and by an OpenGL renderer in a window. Only the drawing is timed.
namespace {

constexpr int WARM_UP_FRAMES = 300;
constexpr unsigned int GL_RENDERER_NAME = 0x1F01; // GL_RENDERER, without pulling in the GL headers

constexpr int STEER_FRAMES = 30;

// Runs the fight, nudging the squad's fire each half second until about `shots` are in the air.
void WarmUp(app::FightLevel& level, int shots) {
    float cooldown = app::FightLevel::SQUAD_COOLDOWN;
    double sum = 0.0;
    for (int frame = 1; frame <= WARM_UP_FRAMES; ++frame) {
        level.RunFrame();
        engine::Renderer::RenderFrame();
        sum += level.Projectiles();
        if (frame % STEER_FRAMES == 0) {
            const double ratio = sum / (STEER_FRAMES * static_cast<double>(shots));
            cooldown *= static_cast<float>(std::clamp(std::sqrt(ratio), 0.8, 1.25));
            level.SetSquadCooldown(cooldown);
            sum = 0.0;
        }
    }
}

// Opens a window with an OpenGL renderer in place of the offscreen one; the reason when it cannot.
std::string OpenGlWindow() {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    // A virtual display without a window manager reports the window unfocused, which pauses the game.
    SDL_EventState(SDL_WINDOWEVENT, SDL_IGNORE);
    if (!engine::Renderer::Init({engine::RendererBackend::Window, 540, 960, "bench"})) {
        return "not measurable here: no window can be opened";
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(SDL_GetRenderer(engine::Renderer::Window()), &info);
    if (std::string(info.name) != "opengl") {
        return std::string("not measurable here: the video driver offers no OpenGL renderer, only '") +
               info.name + "'";
    }
    return {};
}

std::string GlLabel() {
    using GetString = const unsigned char* (*)(unsigned int);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString != nullptr ? getString(GL_RENDERER_NAME) : nullptr;
    return std::string("GL renderer ") + (name != nullptr ? reinterpret_cast<const char*>(name) : "unknown");
}

void DrawFight(benchmark::State& state, bool openGl) {
    const auto enemies = static_cast<int>(state.range(0));
    const auto companions = static_cast<int>(state.range(1));
    const auto shots = static_cast<int>(state.range(2));
    if (openGl) {
        // A headless session would pick SDL's dummy video driver, which has no OpenGL.
        SDL_setenv("SDL_VIDEODRIVER", "x11", 1);
    }
    app::FightLevel level(bench::AssetsDir(),
                          app::FightSize{enemies, companions, 0, engine::DisplayMode::HeadlessWithScreenshot});
    level.ReserveShots(shots);
    if (openGl) {
        if (const std::string reason = OpenGlWindow(); !reason.empty()) {
            state.SkipWithError(reason.c_str());
            engine::Renderer::Reset();
            return;
        }
        state.SetLabel(GlLabel());
    }
    WarmUp(level, shots);
    long long allocations = 0;
    double projectiles = 0.0;
    double triangles = 0.0;
    int calls = 0;
    for (auto _ : state) {
        level.RunFrame();
        const engine::AllocationCount counted;
        const auto start = std::chrono::steady_clock::now();
        engine::Renderer::RenderFrame();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        allocations += counted.Count();
        projectiles += level.Projectiles();
        triangles += engine::Renderer::TriangleCount();
        calls = std::max(calls, engine::Renderer::GeometryCallCount());
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["triangles"] = triangles / frames;
    state.counters["draw_calls_max"] = calls;
    state.counters["allocs"] = static_cast<double>(allocations) / frames;
    state.counters["projectiles"] = projectiles / frames;
    state.counters["enemies"] = level.EnemiesAlive();
    engine::Renderer::Reset();
}

// The software renderer on a surface, as headless screenshots and SDL's fallback draw.
void BM_SoftwareDraw(benchmark::State& state) {
    DrawFight(state, false);
}
// An OpenGL renderer in a 540 x 960 window; on this machine a software GL under a virtual display.
void BM_OpenGlDraw(benchmark::State& state) {
    DrawFight(state, true);
}

// The typical fight and the stress fight: enemies, companions, shots in the air.
BENCHMARK(BM_SoftwareDraw)->Args({300, 20, 100})->Args({2000, 48, 500})->Iterations(120)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenGlDraw)->Args({300, 20, 100})->Args({2000, 48, 500})->Iterations(120)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
