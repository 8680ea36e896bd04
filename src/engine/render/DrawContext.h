#pragma once

#include <SDL_render.h>
#include <filesystem>
#include <glm/vec2.hpp>
#include <span>
#include <string_view>

#include "engine/render/Color.h"

namespace engine {

namespace detail {
class TextCache;
class TextureCache;
} // namespace detail

enum class TextAlign { Left, Center, Right };
enum class FontWeight { Regular, Bold };

// What overlay passes draw with: pixel coordinates with the origin at the top left. Without a drawing
// backend every draw is a no-op, while measuring text still works.
class DrawContext {
public:
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;

    int Width() const { return _width; }
    int Height() const { return _height; }

    void FillRect(float x, float y, float width, float height, Color color);
    // Triangles given by `indices` (or consecutive vertex triples when empty).
    void DrawGeometry(std::span<const SDL_Vertex> vertices, std::span<const int> indices = {},
                      SDL_Texture* texture = nullptr);
    void DrawTexture(SDL_Texture* texture, float x, float y, float width, float height,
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

    // SDL_RenderGeometry calls since the frame began.
    int GeometryCalls() const { return _geometryCalls; }

private:
    friend class Renderer;
    DrawContext(detail::TextCache& text, detail::TextureCache& textures)
        : _text(&text), _textures(&textures) {}
    void BeginFrame(SDL_Renderer* renderer, int width, int height);

    SDL_Renderer* _renderer = nullptr;
    detail::TextCache* _text;
    detail::TextureCache* _textures;
    int _width = 0;
    int _height = 0;
    int _geometryCalls = 0;
};

} // namespace engine
