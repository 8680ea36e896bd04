#pragma once

#include "engine/render/DrawContext.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws every active canvas over the world: images as textured or solid polygons (fills included),
// texts line by line, with the canvas groups' alpha applied.
class CanvasRenderer {
public:
    // Overlay passes run in ascending order after the world.
    static constexpr int OVERLAY_ORDER = 100;

    // Adds Draw to the renderer's overlay passes (again after Renderer::Reset).
    static Renderer::OverlayToken Register();
    static void Draw(DrawContext& context);
};

} // namespace engine
