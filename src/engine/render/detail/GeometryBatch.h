#pragma once

#include <SDL_render.h>
#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

#include "engine/render/detail/CameraView.h"

namespace engine::detail {

// Untextured triangles collected for one SDL_RenderGeometry call. The buffers keep their capacity
// from frame to frame, so a steady scene allocates nothing.
class GeometryBatch {
public:
    // The most corners a polygon handed to the batch may have.
    static constexpr int MAX_POLYGON_POINTS = 48;

    void SetView(const CameraView& view);
    const CameraView& View() const { return _view; }

    // A convex polygon in world space, cut at the near plane and to a band around the screen.
    void AddWorldPolygon(std::span<const glm::vec3> corners, SDL_Color color);
    // A convex polygon in pixels from the bottom left.
    void AddScreenPolygon(std::span<const glm::vec2> points, SDL_Color color);
    void AddScreenDisc(const glm::vec2& center, float radius, SDL_Color color, int segments);
    // A stadium: the segment between two circle centres widened by the radius.
    void AddScreenCapsule(const glm::vec2& bottom, const glm::vec2& top, float radius, SDL_Color color);

    // Draws what was collected with one call and empties the batch; returns the calls made (0 or 1).
    // Leaves the renderer's draw blend mode at blending.
    int Flush(SDL_Renderer* renderer);
    int TriangleCount() const { return _triangles; }
    void ResetTriangleCount() { _triangles = 0; }

    // Corners for a circle of this radius in pixels: more for bigger circles.
    static int SegmentsFor(float radiusPixels);

private:
    static constexpr size_t CLIP_CAPACITY = MAX_POLYGON_POINTS + 8;

    bool InsideGuardBand(const glm::vec2& sdlPoint) const;
    // Clips `count` points of _flat in place against the guard band; returns the new count.
    int ClipToGuardBand(int count);
    void EmitFan(int count, SDL_Color color);

    CameraView _view;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    std::array<glm::vec3, CLIP_CAPACITY> _spatial{};
    std::array<glm::vec3, CLIP_CAPACITY> _spatialScratch{};
    std::array<glm::vec2, CLIP_CAPACITY> _flat{};
    std::array<glm::vec2, CLIP_CAPACITY> _flatScratch{};
    int _triangles = 0;
    bool _opaque = true;
};

} // namespace engine::detail
