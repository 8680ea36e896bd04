#pragma once

#include <SDL_render.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <filesystem>
#include <glm/vec2.hpp>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/render/TextureRegion.h"
#include "engine/render/detail/TextureAtlas.h"

namespace engine::detail {

// Fonts by weight and pixel size, and their glyphs rasterised once into the texture atlas. A line of
// text is a row of glyph quads: a number that changes every frame costs no rasterising and no
// allocation once its digits have been seen.
class TextCache {
public:
    // One glyph placed on a line: its picture and where its left edge sits, in pixels from the line's
    // left edge.
    struct PlacedGlyph {
        TextureRegion Region;
        int X = 0;
    };

    explicit TextCache(TextureAtlas& atlas) : _atlas(&atlas) {}
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;
    ~TextCache();

    // Index 0 regular, 1 bold.
    void SetFontFile(int weight, std::filesystem::path file);
    const std::filesystem::path& FontFile(int weight) const { return _files[weight]; }
    // Glyph pictures live in the atlas, which belongs to one renderer: call when it changes.
    void DropGlyphPictures();

    // Calls `place(glyph)` for each glyph of one line (no line breaks) that has a picture, left to
    // right; returns the line's width and height in pixels (zero when the font cannot be opened).
    // Measuring works without a renderer.
    template <class Place> glm::ivec2 Layout(int weight, int pixelSize, std::string_view line, Place place);
    glm::ivec2 Measure(int weight, int pixelSize, std::string_view line) {
        return Layout(weight, pixelSize, line, [](const PlacedGlyph&) {});
    }
    // Distance between the tops of two lines.
    int LineSkip(int weight, int pixelSize);
    // Logs a clear error for each font file that does not exist (once per file).
    void ReportMissingFonts();

    // Closes fonts and forgets glyphs; fonts reopen on demand and problems are reported afresh.
    void Clear();

private:
    struct Glyph {
        TextureRegion Region;
        // Left edge of the picture relative to the pen, and the pen's move to the next glyph.
        int Left = 0;
        int Advance = 0;
        int Width = 0;
        bool Rasterised = false;
    };
    struct Font {
        TTF_Font* Handle = nullptr;
        std::unordered_map<char32_t, Glyph> Glyphs;
    };

    Font* FontFor(int weight, int pixelSize);
    const Glyph& GlyphOf(Font& font, char32_t codepoint);
    void ReportOnce(const std::filesystem::path& file, std::string_view problem);
    // The next code point of `text` from `at`, which moves past it; U+FFFD for a malformed sequence.
    static char32_t NextCodepoint(std::string_view text, size_t& at);

    TextureAtlas* _atlas;
    std::filesystem::path _files[2];
    std::map<std::pair<int, int>, Font> _fonts;
    std::set<std::string> _reported;
    bool _ownsTtf = false;
};

template <class Place>
glm::ivec2 TextCache::Layout(int weight, int pixelSize, std::string_view line, Place place) {
    Font* font = FontFor(weight, pixelSize);
    if (font == nullptr) {
        return {0, 0};
    }
    const int height = TTF_FontHeight(font->Handle);
    if (line.empty()) {
        return {0, height};
    }
    // A first pass finds how far the leftmost picture reaches before the pen (a 'j' does), so the line
    // starts at 0.
    int pen = 0;
    int left = 0;
    int right = 0;
    char32_t previous = 0;
    for (size_t at = 0; at < line.size();) {
        const char32_t codepoint = NextCodepoint(line, at);
        if (previous != 0) {
            pen += TTF_GetFontKerningSizeGlyphs32(font->Handle, previous, codepoint);
        }
        const Glyph& glyph = GlyphOf(*font, codepoint);
        left = std::min(left, pen + glyph.Left);
        right = std::max(right, pen + glyph.Left + glyph.Width);
        pen += glyph.Advance;
        previous = codepoint;
    }
    pen = -left;
    previous = 0;
    for (size_t at = 0; at < line.size();) {
        const char32_t codepoint = NextCodepoint(line, at);
        if (previous != 0) {
            pen += TTF_GetFontKerningSizeGlyphs32(font->Handle, previous, codepoint);
        }
        const Glyph& glyph = GlyphOf(*font, codepoint);
        if (!glyph.Region.Empty()) {
            place(PlacedGlyph{glyph.Region, pen + glyph.Left});
        }
        pen += glyph.Advance;
        previous = codepoint;
    }
    return {right - left, height};
}

} // namespace engine::detail
