#pragma once

#include <SDL_render.h>
#include <filesystem>
#include <glm/vec2.hpp>
#include <span>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/TextureRegion.h"

namespace engine {

namespace detail {
class TextCache;
class TextureCache;
class TextureAtlas;
} // namespace detail

enum class TextAlign { Left, Center, Right };
enum class FontWeight { Regular, Bold };

// What overlay passes draw with: pixel coordinates with the origin at the top left. Without a drawing
// backend every draw is a no-op, while measuring text still works.
//
// Every draw joins one batch of triangles, handed to SDL in one SDL_RenderGeometry call whenever the
// texture changes and at the end of the frame. Glyphs, sprites and untextured shapes share the texture
// atlas, so a whole interface is usually one call.
class DrawContext {
public:
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;

    int Width() const { return _width; }
    int Height() const { return _height; }

    void FillRect(float x, float y, float width, float height, Color color);
    // Triangles given by `indices` (or consecutive vertex triples when empty). Without a texture the
    // vertices' texture coordinates are ignored.
    void DrawGeometry(std::span<const SDL_Vertex> vertices, std::span<const int> indices = {},
                      SDL_Texture* texture = nullptr);
    void DrawRegion(const TextureRegion& region, float x, float y, float width, float height,
                    Color tint = {1.0f, 1.0f, 1.0f, 1.0f});

    // Text whose top is at `y` and whose left edge, centre or right edge is at `x`; lines break at '\n'.
    // `pixelHeight` is the font size in pixels.
    void DrawText(std::string_view utf8, float x, float y, float pixelHeight, Color color,
                  TextAlign align = TextAlign::Left, FontWeight weight = FontWeight::Regular);
    // Width of the widest line and height of all lines; zero when the font file cannot be used.
    glm::vec2 MeasureText(std::string_view utf8, float pixelHeight, FontWeight weight = FontWeight::Regular);

    // Loaded once per file. A missing or unreadable file logs an error naming it and gives null; without
    // a drawing backend the result is always null.
    SDL_Texture* LoadTexture(const std::filesystem::path& file);
    static glm::vec2 TextureSize(SDL_Texture* texture);
    // The picture of `file` in the texture atlas, an SVG rasterised at `scale` times its own size; empty
    // as LoadTexture gives null.
    TextureRegion LoadSprite(const std::filesystem::path& file, float scale = 1.0f);

    // Hands the batch to SDL. Call before drawing with SDL directly; the renderer calls it after the
    // overlay passes.
    void Flush();
    // SDL_RenderGeometry calls since the frame began.
    int GeometryCalls() const { return _geometryCalls; }

private:
    friend class Renderer;
    DrawContext(detail::TextCache& text, detail::TextureCache& textures, detail::TextureAtlas& atlas)
        : _text(&text), _textures(&textures), _atlas(&atlas) {}
    void BeginFrame(SDL_Renderer* renderer, int width, int height);
    // Makes the batch draw with `texture` (null for plain colour), flushing what it held for another.
    // Returns the texture the batch uses: untextured shapes draw with the atlas's white block.
    SDL_Texture* UseTexture(SDL_Texture* texture);
    void AddQuad(SDL_Texture* texture, float x, float y, float width, float height, SDL_FPoint uvMin,
                 SDL_FPoint uvMax, Color tint);

    SDL_Renderer* _renderer = nullptr;
    detail::TextCache* _text;
    detail::TextureCache* _textures;
    detail::TextureAtlas* _atlas;
    int _width = 0;
    int _height = 0;
    int _geometryCalls = 0;
    // Kept between frames, so drawing allocates nothing once they have grown.
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    SDL_Texture* _batchTexture = nullptr;
};

} // namespace engine
