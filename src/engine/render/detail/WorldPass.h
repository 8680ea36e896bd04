#pragma once

#include <SDL_render.h>
#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Scenery.h"
#include "engine/render/detail/GeometryBatch.h"
#include "engine/render/detail/WorldAtlas.h"

namespace engine {
class Camera;
class Visual;
} // namespace engine

namespace engine::detail {

struct Corpse;

// The world as the main camera sees it: the ground with its decals, the boxes standing on it, the
// ground shadows, then every visual, falling corpse and particle effect, layer by layer and far to near
// within a layer, and last the silhouettes of figures hidden behind others. Each step is one
// SDL_RenderGeometry call with the world's one texture.
class WorldPass {
public:
    void SetGround(const glm::vec3& center, const glm::vec2& size, Color color);
    // Tiles and an edge band on the ground; see Scenery. Cleared with the ground.
    void SetGroundPattern(float tileSize, Color tileColor, float trimWidth, Color trimColor);
    void AddBox(const glm::vec3& base, const glm::vec3& size, float yawDegrees, Color color);
    void AddBox(const SceneryBox& box);
    // The ground's material and decals from `scenery`.
    void SetPictures(const Scenery& scenery);
    void Clear();
    // The renderer is closing.
    void DropTexture() { _atlas.DropTexture(); }

    // Returns the SDL_RenderGeometry calls made.
    int Draw(SDL_Renderer* renderer, const Camera& camera);
    int TriangleCount() const { return _batch.TriangleCount(); }

private:
    enum class ItemKind : uint8_t { Box, Visual, Particles, Corpse };
    struct Item {
        int Layer;
        float Depth;
        uint32_t Order;
        ItemKind Kind;
        const void* Object;
    };
    struct Box {
        glm::vec3 Base;
        glm::vec3 Size;
        glm::quat Rotation;
        Color Tint;
        int Sides;
        float TopScale;
        float Roughness;
        float Frame;
    };
    // A visual's anchor and scaled size, worked out once a frame; by item order.
    struct Placement {
        glm::vec3 Anchor{0.0f};
        glm::vec3 Size{0.0f};
    };
    // Where a figure's cells land on screen: its feet in pixels and the pixels per cell pixel.
    struct CellPlace {
        glm::vec2 Feet;
        glm::vec2 Scale;
        // Round the part `used` of a cell, from its top left clockwise.
        std::array<glm::vec2, 4> Corners(const FigureSheet& sheet, const FigureSheet::Rect& used) const;
    };
    // Where a figure was drawn this frame, so hidden ones can show through.
    struct FigureRect {
        glm::vec2 Low;
        glm::vec2 High;
        float Depth;
        const Visual* Owner;
        CellPlace Place;
        int Facing;
    };

    void CollectItems();
    void DrawGround();
    void DrawGroundRectangle(const glm::vec2& from, const glm::vec2& to, SDL_Color color);
    void DrawShadows();
    void DrawItem(const Item& item);
    void DrawVisual(const Visual& visual, const Placement& placement);
    void DrawParticles(const ParticleEffect& effect);
    void DrawStreak(const ParticleSettings& settings, std::span<const ParticleEffect::Particle> particles);
    // A particle's radius in pixels at a view-space depth, and its colour, at its age.
    std::pair<float, SDL_Color> LookOf(const ParticleSettings& settings, const ParticleEffect::Particle& particle,
                                       float depth) const;
    void DrawBox(const glm::vec3& base, const glm::vec3& size, const glm::quat& rotation, Color color,
                 float frame = 0.0f);
    void DrawPrism(const Box& box);
    void DrawDecals();
    void DrawFigure(const Visual& visual, const glm::vec3& anchor);
    void DrawCell(const WorldAtlas::FigureCells& cells, int facing, int column, const CellPlace& place,
                  SDL_Color tint);
    void DrawCorpse(const Corpse& corpse);
    void DrawSeenThrough();
    // The facing row whose picture shows a figure turned to `forward`.
    int FacingOf(float yawDegrees) const;
    // A stock picture lying flat on the ground, and one facing the camera (radius in pixels).
    void DrawFlatPicture(const glm::vec3& center, float radiusX, float radiusZ, SDL_Color color,
                         const WorldAtlas::Region& picture);
    // A stock round picture lying flat, drawn as a polygon hugging it; `inner` > 0: a ring's hole in
    // radii, left out.
    void DrawFlatRound(const glm::vec3& center, float radiusX, float radiusZ, SDL_Color color,
                       const WorldAtlas::Region& picture, float inner);
    void DrawCapsulePicture(const glm::vec2& bottom, const glm::vec2& top, float radius, SDL_Color color);
    void DrawScreenPicture(const glm::vec2& center, float radius, SDL_Color color, const WorldAtlas::Region& picture);
    // Pixels per world unit at a view-space depth.
    float PixelsPerUnit(float depth) const;

    bool _hasGround = false;
    glm::vec3 _groundCenter{0.0f};
    glm::vec2 _groundSize{0.0f};
    Color _groundColor{};
    float _tileSize = 0.0f;
    Color _tileColor{};
    float _trimWidth = 0.0f;
    Color _trimColor{};
    std::vector<Box> _boxes;
    std::vector<Item> _items;
    std::vector<Placement> _placements;
    // Every how many particles of an effect one is drawn this frame.
    size_t _particleStride = 1;
    int _groundPicture = -1;
    float _groundPictureSize = 1.0f;
    std::vector<SceneryDecal> _decals;
    std::vector<FigureRect> _figureRects;
    GeometryBatch _batch;
    WorldAtlas _atlas;
    SDL_Texture* _texture = nullptr;
};

} // namespace engine::detail
