/*
 * Rasterises lines of text into textures and reuses them while they stay among the recently drawn.
 * Render finds or opens the font, looks the line up in that font's index, and on a miss creates a
 * texture and puts it at the front of one LRU list shared by all fonts. The index points into that
 * list, so the two have to change together.
 */
#include "engine/render/detail/TextCache.h"

#include "engine/core/Log.h"

namespace engine::detail {

TextCache::~TextCache() {
    Clear();
}

void TextCache::SetFontFile(int weight, std::filesystem::path file) {
    if (_files[weight] == file) {
        return;
    }
    // Open fonts are keyed by weight and size, not by file, so without this the old file's glyphs
    // would still be served.
    Clear();
    _files[weight] = std::move(file);
}

void TextCache::SetRenderer(SDL_Renderer* renderer) {
    if (renderer != _renderer) {
        DropTextures();
        _renderer = renderer;
    }
}

TextCache::Line TextCache::Render(int weight, int pixelSize, std::string_view line) {
    if (_renderer == nullptr || line.empty()) {
        return {};
    }
    Font* font = FontFor(weight, pixelSize);
    if (font == nullptr) {
        return {};
    }
    if (const auto found = font->Lines.find(line); found != font->Lines.end()) {
        // Splicing moves the node without invalidating iterators, so the index entry stays valid.
        _lru.splice(_lru.begin(), _lru, found->second);
        return found->second->Value;
    }
    _scratch.assign(line);
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(font->Handle, _scratch.c_str(), SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) {
        ReportOnce(_files[weight], TTF_GetError());
        return {};
    }
    Line value{SDL_CreateTextureFromSurface(_renderer, surface), surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (value.Texture == nullptr) {
        return {};
    }
    SDL_SetTextureBlendMode(value.Texture, SDL_BLENDMODE_BLEND);
    if (_lru.size() >= MAX_TEXTURES) {
        EvictOldest();
    }
    _lru.push_front({font, std::string(line), value});
    // The key has to view the text inside the list node, which stays put until eviction; the
    // caller's buffer may not live that long.
    font->Lines.emplace(std::string_view(_lru.front().Text), _lru.begin());
    return value;
}

glm::ivec2 TextCache::Measure(int weight, int pixelSize, std::string_view line) {
    Font* font = FontFor(weight, pixelSize);
    if (font == nullptr) {
        return {0, 0};
    }
    _scratch.assign(line);
    int width = 0;
    int height = 0;
    if (TTF_SizeUTF8(font->Handle, _scratch.c_str(), &width, &height) != 0) {
        return {0, TTF_FontHeight(font->Handle)};
    }
    return {width, height};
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
    DropTextures();
    // Fonts are closed before TTF_Quit below; a null handle marks one that failed to open.
    for (auto& [key, font] : _fonts) {
        if (font.Handle != nullptr) {
            TTF_CloseFont(font.Handle);
        }
    }
    _fonts.clear();
    _reported.clear();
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
    if (TTF_WasInit() == 0) {
        if (TTF_Init() != 0) {
            ReportOnce(_files[weight], TTF_GetError());
            return nullptr;
        }
        _ownsTtf = true;
    }
    // The entry is made before the file is tried, so a failure stays cached as a null handle until
    // Clear. A failed TTF_Init returns earlier and is tried again on the next call.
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

void TextCache::ReportOnce(const std::filesystem::path& file, std::string_view problem) {
    if (_reported.insert(file.string()).second) {
        Log::Error("cannot use font file '" + file.string() + "': " + std::string(problem));
    }
}

void TextCache::DropTextures() {
    for (Entry& entry : _lru) {
        SDL_DestroyTexture(entry.Value.Texture);
    }
    _lru.clear();
    for (auto& [key, font] : _fonts) {
        // The index holds views and iterators into the entries just freed, so it must be emptied
        // too; the fonts themselves stay open.
        font.Lines.clear();
    }
}

void TextCache::EvictOldest() {
    Entry& oldest = _lru.back();
    // Erased first, because the key views text that pop_back destroys.
    oldest.Owner->Lines.erase(std::string_view(oldest.Text));
    SDL_DestroyTexture(oldest.Value.Texture);
    _lru.pop_back();
}

} // namespace engine::detail
