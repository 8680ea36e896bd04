/*
 * Opens fonts on demand and keeps measured, rasterised glyphs for reuse. A request first goes
 * through FontFor, which yields an open font or null; text is then decoded one code point at a
 * time, and GlyphOf supplies the metrics and, once the atlas has a renderer, the picture. Glyph
 * records live inside their font's entry, so closing the fonts forgets them too, while pixels
 * already copied stay in the atlas.
 */
#include "engine/render/detail/TextCache.h"

#include "engine/core/Log.h"

namespace engine::detail {

TextCache::~TextCache() {
    Clear();
}

// A new file closes the fonts of both weights, not just this one; the same file again changes
// nothing. `weight` must be 0 or 1.
void TextCache::SetFontFile(int weight, std::filesystem::path file) {
    if (_files[weight] == file) {
        return;
    }
    Clear();
    _files[weight] = std::move(file);
}

// The metrics go with the pictures and GlyphOf fills in both on next use; the fonts themselves
// stay open.
void TextCache::DropGlyphPictures() {
    for (auto& [key, font] : _fonts) {
        font.Glyphs.clear();
    }
}

int TextCache::LineSkip(int weight, int pixelSize) {
    Font* font = FontFor(weight, pixelSize);
    return font == nullptr ? 0 : TTF_FontLineSkip(font->Handle);
}

void TextCache::ReportMissingFonts() {
    for (const auto& file : _files) {
        std::error_code error;
        if (!std::filesystem::exists(file, error)) {
            ReportOnce(file, "file not found");
        }
    }
}

void TextCache::Clear() {
    for (auto& [key, font] : _fonts) {
        if (font.Handle != nullptr) {
            TTF_CloseFont(font.Handle);
        }
    }
    _fonts.clear();
    _reported.clear();
    // TTF_Quit comes after the fonts are closed, and only when this cache started the library, so
    // another user's initialisation survives.
    if (_ownsTtf) {
        TTF_Quit();
        _ownsTtf = false;
    }
}

TextCache::Font* TextCache::FontFor(int weight, int pixelSize) {
    const auto key = std::make_pair(weight, pixelSize);
    if (const auto found = _fonts.find(key); found != _fonts.end()) {
        return found->second.Handle != nullptr ? &found->second : nullptr;
    }
    // A failed start adds no entry to _fonts, so the next request tries again.
    if (TTF_WasInit() == 0) {
        if (TTF_Init() != 0) {
            ReportOnce(_files[weight], TTF_GetError());
            return nullptr;
        }
        _ownsTtf = true;
    }
    // The entry exists before the file is checked: a failure leaves its null handle behind, and
    // later requests give up at the lookup above until Clear.
    Font& font = _fonts[key];
    std::error_code error;
    if (!std::filesystem::exists(_files[weight], error)) {
        ReportOnce(_files[weight], "file not found");
        return nullptr;
    }
    font.Handle = TTF_OpenFont(_files[weight].string().c_str(), pixelSize);
    if (font.Handle == nullptr) {
        ReportOnce(_files[weight], TTF_GetError());
        return nullptr;
    }
    return &font;
}

const TextCache::Glyph& TextCache::GlyphOf(Font& font, char32_t codepoint) {
    Glyph& glyph = font.Glyphs[codepoint];
    if (glyph.Rasterised) {
        return glyph;
    }
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
    int advance = 0;
    if (TTF_GlyphMetrics32(font.Handle, codepoint, &minX, &maxX, &minY, &maxY, &advance) == 0) {
        glyph.Advance = advance;
        // SDL_ttf starts a glyph's picture at the pen, or further left when the glyph reaches back.
        glyph.Left = std::min(0, minX);
        // With minX -2, maxX 5 and advance 6, Left is -2 and Width is 8: from the reach behind the
        // pen to the advance.
        glyph.Width = std::max(maxX, advance) - glyph.Left;
    }
    if (_atlas->Renderer() == nullptr) {
        return glyph; // measured only; the picture is made once there is somewhere to put it
    }
    // Set before the attempt, so a glyph that fails to render or finds no room is not tried again
    // on every line.
    glyph.Rasterised = true;
    // Spaces have no picture worth a place in the atlas.
    if (maxX > minX && maxY > minY) {
        SDL_Surface* surface =
            TTF_RenderGlyph32_Blended(font.Handle, codepoint, SDL_Color{255, 255, 255, 255});
        if (surface != nullptr) {
            glyph.Region = _atlas->Add(surface);
            SDL_FreeSurface(surface);
        }
    }
    return glyph;
}

void TextCache::ReportOnce(const std::filesystem::path& file, std::string_view problem) {
    if (_reported.insert(file.string()).second) {
        Log::Error("cannot use font file '" + file.string() + "': " + std::string(problem));
    }
}

// `at` must be inside `text`. The bytes E2 82 AC give 0x2, then 0x82, then 0x20AC, the euro sign.
char32_t TextCache::NextCodepoint(std::string_view text, size_t& at) {
    constexpr char32_t REPLACEMENT = 0xFFFD;
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) {
        return lead;
    }
    int extra = 0;
    char32_t value = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        value = lead & 0x07;
    } else {
        return REPLACEMENT;
    }
    for (int i = 0; i < extra; ++i) {
        // The offending byte is not consumed, so decoding resumes with it and a cut-off sequence
        // does not swallow the character after it.
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) {
            return REPLACEMENT;
        }
        value = (value << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
    }
    return value;
}

} // namespace engine::detail
