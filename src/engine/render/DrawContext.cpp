/*
 * Collects quads, triangles and glyphs into one vertex list and one index list, and hands them to
 * SDL when the texture changes or Flush is called. FillRect, DrawRegion and DrawText end in
 * AddQuad, while DrawGeometry appends to the same lists itself. Both go through UseTexture first,
 * which may empty the lists, so positions in them are meaningful only afterwards. BeginFrame must
 * set the renderer before anything is drawn; while it is null, drawing returns early but text can
 * still be measured.
 */
#include "engine/render/DrawContext.h"

#include <algorithm>
#include <cmath>

#include "engine/render/detail/TextCache.h"
#include "engine/render/detail/TextureAtlas.h"
#include "engine/render/detail/TextureCache.h"

namespace engine {
namespace {

int PixelSize(float pixelHeight) {
    return std::max(1, static_cast<int>(std::lround(pixelHeight)));
}

// Calls `visit(line, index)` for each line of `text`.
template <class Visit> void ForEachLine(std::string_view text, Visit visit) {
    // Empty text still yields one empty line, and a trailing newline yields a final empty one:
    // "a\n" is visited as "a" and then "".
    int index = 0;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        visit(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start),
              index++);
        if (end == std::string_view::npos) {
            return;
        }
        start = end + 1;
    }
}

} // namespace

void DrawContext::BeginFrame(SDL_Renderer* renderer, int width, int height) {
    _renderer = renderer;
    _width = width;
    _height = height;
    _geometryCalls = 0;
    // What a pass that threw left behind is not drawn.
    _vertices.clear();
    _indices.clear();
    _batchTexture = nullptr;
}

SDL_Texture* DrawContext::UseTexture(SDL_Texture* texture) {
    if (texture == nullptr) {
        texture = _atlas->White().Texture;
    }
    if (texture != _batchTexture) {
        // Flush draws with _batchTexture, so it must run before the new texture is stored.
        Flush();
        _batchTexture = texture;
    }
    return texture;
}

void DrawContext::Flush() {
    if (_renderer != nullptr && !_indices.empty()) {
        SDL_RenderGeometry(_renderer, _batchTexture, _vertices.data(), static_cast<int>(_vertices.size()),
                           _indices.data(), static_cast<int>(_indices.size()));
        ++_geometryCalls;
    }
    // Clearing keeps the vectors' capacity for the next batch. It happens without a renderer too,
    // so nothing piles up.
    _vertices.clear();
    _indices.clear();
}

void DrawContext::AddQuad(SDL_Texture* texture, float x, float y, float width, float height, SDL_FPoint uvMin,
                          SDL_FPoint uvMax, Color tint) {
    if (_renderer == nullptr) {
        return;
    }
    // Recorded before UseTexture swaps null for the atlas texture; afterwards the two cases look
    // the same.
    const bool plain = texture == nullptr;
    texture = UseTexture(texture);
    if (plain) {
        const TextureRegion white = _atlas->White();
        // All four corners sample the same white point, so the tint alone gives the colour.
        uvMin = uvMax = {white.U0, white.V0};
    }
    const SDL_Color c = tint.ToSDL();
    // Read after UseTexture, whose flush may have emptied the list. With 4 vertices already
    // batched, the quad's triangles are 4, 5, 6 and 4, 6, 7, sharing a diagonal.
    const int first = static_cast<int>(_vertices.size());
    _vertices.push_back({{x, y}, c, uvMin});
    _vertices.push_back({{x + width, y}, c, {uvMax.x, uvMin.y}});
    _vertices.push_back({{x + width, y + height}, c, uvMax});
    _vertices.push_back({{x, y + height}, c, {uvMin.x, uvMax.y}});
    _indices.insert(_indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void DrawContext::FillRect(float x, float y, float width, float height, Color color) {
    AddQuad(nullptr, x, y, width, height, {0.0f, 0.0f}, {0.0f, 0.0f}, color);
}

void DrawContext::DrawGeometry(std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                               SDL_Texture* texture) {
    if (_renderer == nullptr || vertices.empty()) {
        return;
    }
    const bool plain = texture == nullptr;
    UseTexture(texture);
    const TextureRegion white = plain ? _atlas->White() : TextureRegion{};
    const int first = static_cast<int>(_vertices.size());
    for (const SDL_Vertex& vertex : vertices) {
        _vertices.push_back(vertex);
        if (plain) {
            _vertices.back().tex_coord = {white.U0, white.V0};
        }
    }
    if (indices.empty()) {
        // Trailing vertices that complete no triple are stored but not drawn: 7 vertices give two
        // triangles.
        for (int i = 0; i + 2 < static_cast<int>(vertices.size()); i += 3) {
            _indices.insert(_indices.end(), {first + i, first + i + 1, first + i + 2});
        }
        return;
    }
    for (const int index : indices) {
        // The caller's indices count from its own first vertex, so they are shifted to where the
        // batch put it: with 8 vertices before, index 2 becomes 10.
        _indices.push_back(first + index);
    }
}

void DrawContext::DrawRegion(const TextureRegion& region, float x, float y, float width, float height,
                             Color tint) {
    if (!region.Empty()) {
        AddQuad(region.Texture, x, y, width, height, {region.U0, region.V0}, {region.U1, region.V1}, tint);
    }
}

void DrawContext::DrawText(std::string_view utf8, float x, float y, float pixelHeight, Color color,
                           TextAlign align, FontWeight weight) {
    if (_renderer == nullptr || utf8.empty()) {
        return;
    }
    const int size = PixelSize(pixelHeight);
    const int font = static_cast<int>(weight);
    const float lineSkip = static_cast<float>(_text->LineSkip(font, size));
    ForEachLine(utf8, [&](std::string_view line, int index) {
        // Each line is measured and aligned by itself, so centred lines of different widths share
        // the middle x. With x = 100 and a width of 41 the left edge is 79.5, drawn at 80.
        const float width = static_cast<float>(_text->Measure(font, size, line).x);
        float left = x;
        if (align == TextAlign::Center) {
            left = x - width * 0.5f;
        } else if (align == TextAlign::Right) {
            left = x - width;
        }
        // Whole pixels: glyphs are drawn at the size they were rasterised at, so they stay sharp.
        left = std::round(left);
        const float top = std::round(y + lineSkip * static_cast<float>(index));
        _text->Layout(font, size, line, [&](const detail::TextCache::PlacedGlyph& glyph) {
            DrawRegion(glyph.Region, left + static_cast<float>(glyph.X), top,
                       static_cast<float>(glyph.Region.Width), static_cast<float>(glyph.Region.Height),
                       color);
        });
    });
}

glm::vec2 DrawContext::MeasureText(std::string_view utf8, float pixelHeight, FontWeight weight) {
    const int size = PixelSize(pixelHeight);
    const int font = static_cast<int>(weight);
    glm::vec2 extent{0.0f};
    int lines = 0;
    int lineHeight = 0;
    ForEachLine(utf8, [&](std::string_view line, int) {
        const glm::ivec2 measured = _text->Measure(font, size, line);
        extent.x = std::max(extent.x, static_cast<float>(measured.x));
        lineHeight = measured.y;
        ++lines;
    });
    if (lineHeight == 0) {
        return {0.0f, 0.0f};
    }
    // The skip applies between lines and the last line adds its own height: three lines with a
    // skip of 20 and a height of 18 are 58 high.
    extent.y = static_cast<float>(_text->LineSkip(font, size) * (lines - 1) + lineHeight);
    return extent;
}

SDL_Texture* DrawContext::LoadTexture(const std::filesystem::path& file) {
    return _textures->Load(file);
}

TextureRegion DrawContext::LoadSprite(const std::filesystem::path& file, float scale) {
    return _textures->LoadSprite(file, scale);
}

glm::vec2 DrawContext::TextureSize(SDL_Texture* texture) {
    int width = 0;
    int height = 0;
    // A null texture, as LoadTexture may give, measures 0 by 0 and is not passed to SDL.
    if (texture != nullptr) {
        SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    }
    return {static_cast<float>(width), static_cast<float>(height)};
}

} // namespace engine
