/*
 * Times each frame of a running session and shows the averages in a small panel that can be
 * switched on and off. Three handlers, in the input, destroy and render phases, share one overlay
 * object and each read the clock once. The input handler closes the previous frame with the marks
 * the other two left, so the phases must run in that order. The render handler writes the text
 * once enough frame time has gathered and the panel is visible.
 */
#include "FrameTimeOverlay.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

#include "container/Scope.h"
#include "core/world/EcsRuntimeService.h"
#include "ecs/World.h"
#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "scenes/GameSession.h"
#include "scenes/StartupScene.h"
#include "scenes/UiBuilder.h"

namespace app {
namespace {

// Above the loading screen and every popup.
constexpr int OVERLAY_SORTING_ORDER = 10000;
constexpr glm::vec2 PANEL_SIZE{360.0f, 270.0f};
constexpr glm::vec2 PANEL_MARGIN{20.0f, 20.0f};
constexpr float FONT_SIZE = 34.0f;

// Gives 0 when there is no level, no runtime service in it, or no world yet.
int LevelEntities(const Scenes::GameSession& session) {
    const container::Scope* level = session.LevelScope();
    const auto* runtime = level == nullptr ? nullptr : level->TryResolve<Services::Core::EcsRuntimeService>();
    return runtime == nullptr || runtime->World() == nullptr ? 0 : runtime->World()->GetEntitiesCount();
}

// Holds the session by reference, so the session must outlive the frame handlers that share this
// object.
class Overlay {
public:
    Overlay(Scenes::GameSession& session, FrameTimeOverlay::SecondsClock clock)
        : _session(session), _clock(std::move(clock)) {}

    // Last of the input phase: the simulation starts.
    void OnInput() {
        // One reading both ends the last frame and starts the next, so no time falls between
        // frames.
        const double now = _clock();
        // The first call has no earlier frame to close. With a start at 10.000, simulation end at
        // 10.004, render end at 10.010 and the next start at 10.016, the frame counts as 16 ms, 4
        // of them simulation and 6 rendering; the other 6 ms show only in the fps.
        if (_frameStart) {
            _stats.AddFrame(now - *_frameStart, _simulationEnd - *_frameStart, _renderEnd - _simulationEnd);
        }
        _frameStart = now;
        if (engine::Input::OverlayToggleRequested()) {
            Toggle();
        }
    }
    void OnDestroyPhase() { _simulationEnd = _clock(); }
    void OnRendered() {
        _renderEnd = _clock();
        // Frames are still added up while the panel is hidden, so the first text after showing it
        // averages that whole span.
        if (_root != nullptr && _root->ActiveSelf() && _stats.Due()) {
            _text->SetText(_stats.TakeText(LevelEntities(_session), engine::Renderer::GeometryCallCount(),
                                           engine::Renderer::TriangleCount()));
        }
    }

private:
    void Toggle() {
        if (_root == nullptr) {
            Build();
            // The new panel is to be seen at once; going on to the switch below would flip it
            // straight away.
            return;
        }
        _root->SetActive(!_root->ActiveSelf());
    }

    void Build() {
        engine::Scene* scene = engine::SceneManager::GetSceneByName(Scenes::STARTUP_SCENE);
        // Without the scene _root stays null, so the next key press tries to build again.
        if (scene == nullptr) {
            return;
        }
        Scenes::UiBuilder ui(*scene);
        engine::Canvas& canvas = ui.Canvas(FrameTimeOverlay::OBJECT_NAME, OVERLAY_SORTING_ORDER);
        const glm::vec2 topLeft{0.0f, 1.0f};
        // Measured from the top left corner with y pointing up: (20 + 180, -20 - 135) = (200,
        // -155).
        const glm::vec2 centre{PANEL_MARGIN.x + PANEL_SIZE.x * 0.5f, -PANEL_MARGIN.y - PANEL_SIZE.y * 0.5f};
        engine::Image& panel = ui.Panel("Panel", canvas.GetTransform(), topLeft, centre, PANEL_SIZE,
                                        engine::Color{0.0f, 0.0f, 0.0f, 0.6f});
        // Lets clicks through to the interface beneath the panel.
        panel.SetRaycastTarget(false);
        // The label is 340 by 250, which leaves 10 units free on each side of the panel.
        _text = &ui.Label("Figures", panel.GetTransform(), {0.5f, 0.5f}, {0.0f, 0.0f}, PANEL_SIZE - 20.0f,
                          "fps", FONT_SIZE, engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
        _text->SetAlignment(engine::TextAlign::Left);
        // Set last: a non-null _root means that _text is set too, and OnRendered relies on that.
        _root = &canvas.GetGameObject();
    }

    Scenes::GameSession& _session;
    FrameTimeOverlay::SecondsClock _clock;
    FrameTimeStats _stats;
    std::optional<double> _frameStart;
    double _simulationEnd = 0.0;
    double _renderEnd = 0.0;
    // The canvas: one switch shows or hides the whole overlay.
    engine::GameObject* _root = nullptr;
    engine::Text* _text = nullptr;
};

} // namespace

void FrameTimeStats::AddFrame(double frameSeconds, double simulationSeconds, double renderSeconds) {
    ++_frames;
    _frameSeconds += frameSeconds;
    _simulationSeconds += simulationSeconds;
    _renderSeconds += renderSeconds;
}

std::string FrameTimeStats::TakeText(int entities, int drawCalls, int triangles) {
    // At least 1, so the averages divide by a valid number even when no frame was added.
    const double frames = _frames > 0 ? _frames : 1;
    char text[200];
    std::snprintf(text, sizeof(text),
                  "fps %.1f\nsimulation %.2f ms\nrendering %.2f ms\nentities %d\ndraw calls %d\ntriangles %d",
                  _frameSeconds > 0.0 ? _frames / _frameSeconds : 0.0, 1000.0 * _simulationSeconds / frames,
                  1000.0 * _renderSeconds / frames, entities, drawCalls, triangles);
    *this = FrameTimeStats();
    return text;
}

double FrameTimeOverlay::SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void FrameTimeOverlay::Install(Scenes::GameSession& session, SecondsClock clock) {
    // Each handler's copy of the pointer keeps the overlay alive after this function returns.
    auto overlay = std::make_shared<Overlay>(session, std::move(clock));
    engine::Application& app = session.App();
    app.AddFrameHandler(engine::FramePhase::Input, [overlay] { overlay->OnInput(); });
    app.AddFrameHandler(engine::FramePhase::Destroy, [overlay] { overlay->OnDestroyPhase(); });
    app.AddFrameHandler(engine::FramePhase::Render, [overlay] { overlay->OnRendered(); });
}

} // namespace app
