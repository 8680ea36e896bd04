/*
 * Turns draw requests in pixel coordinates into SDL calls on the renderer handed over by
 * BeginFrame, which must run before anything can be drawn. DrawText splits its text into lines,
 * gets a texture for each from the text cache and passes it on to DrawTexture. MeasureText walks
 * the same lines at the same rounded size, so its spacing agrees with what is drawn. Both caches
 * are held by pointer and must outlive the context.
 */
#include "engine/render/DrawContext.h"

#include <algorithm>
#include <cmath>

#include "engine/render/detail/TextCache.h"
#include "engine/render/detail/TextureCache.h"

namespace engine {
namespace {

// Rounds to the nearest whole size but never below 1, so 17.5 gives 18 and 0.2 gives 1.
int PixelSize(float pixelHeight) {
    return std::max(1, static_cast<int>(std::lround(pixelHeight)));
}

// Calls `visit(line, index)` for each line of `text`.
template <class Visit> void ForEachLine(std::string_view text, Visit visit) {
    // Empty text still gets one visit, and a trailing newline adds an empty last line: "a\n"
    // visits "a" as 0 and "" as 1.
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
}

void DrawContext::FillRect(float x, float y, float width, float height, Color color) {
    if (_renderer == nullptr) {
        return;
    }
    const SDL_Color c = color.ToSDL();
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    const SDL_FRect rect{x, y, width, height};
    SDL_RenderFillRectF(_renderer, &rect);
}

void DrawContext::DrawGeometry(std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                               SDL_Texture* texture) {
    if (_renderer == nullptr || vertices.empty()) {
        return;
    }
    // SDL takes a null index pointer to mean the vertices are used in sequence.
    SDL_RenderGeometry(_renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                       indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
    ++_geometryCalls;
}

void DrawContext::DrawTexture(SDL_Texture* texture, float x, float y, float width, float height, Color tint) {
    if (_renderer == nullptr || texture == nullptr) {
        return;
    }
    const SDL_Color c = tint.ToSDL();
    // Colour and alpha modulation stay on the texture after the copy, so both are set on each
    // draw; otherwise a shared texture would keep the tint of its previous use.
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    const SDL_FRect rect{x, y, width, height};
    SDL_RenderCopyF(_renderer, texture, nullptr, &rect);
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
        const detail::TextCache::Line rendered = _text->Render(font, size, line);
        // A line without a texture is skipped but keeps its index, so the lines below it do not
        // move up.
        if (rendered.Texture == nullptr) {
            return;
        }
        const auto width = static_cast<float>(rendered.Width);
        float left = x;
        // Alignment uses each line's own width, so centred lines of different lengths share the
        // middle x.
        if (align == TextAlign::Center) {
            left = x - width * 0.5f;
        } else if (align == TextAlign::Right) {
            left = x - width;
        }
        DrawTexture(rendered.Texture, left, y + lineSkip * static_cast<float>(index), width,
                    static_cast<float>(rendered.Height), color);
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
    // The last line counts with its full height and the ones before it with the line skip: three
    // lines with skip 20 and height 24 give 2 * 20 + 24 = 64.
    extent.y = static_cast<float>(_text->LineSkip(font, size) * (lines - 1) + lineHeight);
    return extent;
}

SDL_Texture* DrawContext::LoadTexture(const std::filesystem::path& file) {
    return _textures->Load(file);
}

glm::vec2 DrawContext::TextureSize(SDL_Texture* texture) {
    int width = 0;
    int height = 0;
    if (texture != nullptr) {
        SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    }
    return {static_cast<float>(width), static_cast<float>(height)};
}

} // namespace engine
