#pragma once

#include <SDL_render.h>
#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

#include "engine/render/detail/CameraView.h"

namespace engine::detail {

// Triangles collected for one SDL_RenderGeometry call with one texture (the world's atlas): plain
// shapes take its white texel, pictures their own place. The buffers keep their capacity from frame to
// frame, so a steady scene allocates nothing.
class GeometryBatch {
public:
    // The most corners a polygon handed to the batch may have.
    static constexpr int MAX_POLYGON_POINTS = 48;

    void SetView(const CameraView& view);
    const CameraView& View() const { return _view; }
    // The texture coordinate plain shapes use: a white texel of the texture handed to Flush.
    void SetWhite(SDL_FPoint uv) { _white = uv; }

    // A picture on a quadrilateral in pixels from the bottom left, corners in order round it with their
    // texture coordinates; cut to the screen.
    void AddScreenQuad(const std::array<glm::vec2, 4>& corners, const std::array<SDL_FPoint, 4>& uvs,
                       SDL_Color tint, bool opaque = false);
    // A soft line in pixels from the bottom left between two ends, each with its half width and colour;
    // `uvs` as for AddScreenQuad, from the `from` end's left side round. Cut to the screen, where it
    // takes the mean of its ends' colours.
    void AddScreenStreak(const glm::vec2& from, float fromRadius, SDL_Color fromColor, const glm::vec2& to,
                         float toRadius, SDL_Color toColor, const std::array<SDL_FPoint, 4>& uvs);
    // A picture on a convex world polygon, each corner with its texture coordinate; cut at the near plane
    // and to the screen.
    void AddWorldPicture(std::span<const glm::vec3> corners, std::span<const SDL_FPoint> uvs, SDL_Color tint);

    // A convex polygon in world space, cut at the near plane and to a band around the screen.
    void AddWorldPolygon(std::span<const glm::vec3> corners, SDL_Color color);
    // A convex polygon in pixels from the bottom left.
    void AddScreenPolygon(std::span<const glm::vec2> points, SDL_Color color);

    // What was added blends with what lies below (pictures with see-through texels).
    void MarkBlended() { _opaque = false; }

    // Draws what was collected with one call and empties the batch; returns the calls made (0 or 1, 0
    // also when SDL refuses it).
    // Leaves the renderer's draw blend mode and the texture's at blending.
    int Flush(SDL_Renderer* renderer, SDL_Texture* texture = nullptr);
    int TriangleCount() const { return _triangles; }
    void ResetTriangleCount() { _triangles = 0; }


private:
    static constexpr size_t CLIP_CAPACITY = MAX_POLYGON_POINTS + 8;

    // A picture quad with a colour at each corner; cut to the screen, it takes their mean.
    void AddScreenQuad(const std::array<glm::vec2, 4>& corners, const std::array<SDL_FPoint, 4>& uvs,
                       const std::array<SDL_Color, 4>& colors, bool opaque);
    // How far beyond the screen polygons may reach before they are cut (negative: inside it).
    float MarginX() const;
    float MarginY() const;
    bool InsideGuardBand(const glm::vec2& sdlPoint) const;
    // Clips `count` points of _flat in place against the guard band; returns the new count.
    int ClipToGuardBand(int count);
    void EmitFan(int count, SDL_Color color);
    void EmitFan(int count, SDL_Color color, const SDL_FPoint* uvs);

    CameraView _view;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    std::array<glm::vec3, CLIP_CAPACITY> _spatial{};
    std::array<glm::vec3, CLIP_CAPACITY> _spatialScratch{};
    std::array<glm::vec2, CLIP_CAPACITY> _flat{};
    std::array<glm::vec2, CLIP_CAPACITY> _flatScratch{};
    // Texture coordinates riding along the corners through the cuts.
    std::array<SDL_FPoint, CLIP_CAPACITY> _uv{};
    std::array<SDL_FPoint, CLIP_CAPACITY> _uvScratch{};
    bool _clipUv = false;
    SDL_FPoint _white{0.0f, 0.0f};
    int _triangles = 0;
    bool _opaque = true;
    bool _refusalLogged = false;
};

} // namespace engine::detail
