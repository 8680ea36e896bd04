/*
 * Loads picture files and remembers the outcome, failures included, so a file is read and its
 * problem logged once until Clear. Load gives a file its own texture; LoadSprite goes through
 * LoadSurface and prefers a place in the shared atlas, falling back to a separate texture. Both
 * kinds of separate texture belong to this cache and die in Clear, whereas atlas pages are left to
 * the atlas.
 */
#include "engine/render/detail/TextureCache.h"

#include <SDL_image.h>
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine::detail {
namespace {

// Scales are rounded to 1/64, so nearly equal ones share a rasterised picture: 1.5 becomes 96
// steps.
constexpr int SCALE_STEPS_PER_UNIT = 64;

bool IsSvg(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".svg";
}

} // namespace

// Clearing also forgets the null textures and empty regions remembered while there was no
// renderer, so those files get loaded after all.
void TextureCache::SetRenderer(SDL_Renderer* renderer) {
    if (renderer != _renderer) {
        Clear();
        _renderer = renderer;
    }
}

// The texture remains the cache's; callers must not destroy it. Null is stored like a success.
SDL_Texture* TextureCache::Load(const std::filesystem::path& file) {
    const std::string key = file.string();
    if (const auto found = _textures.find(key); found != _textures.end()) {
        return found->second;
    }
    SDL_Texture* texture = nullptr;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        Log::Error("cannot load texture '" + key + "': file not found");
    } else if (_renderer != nullptr) {
        texture = IMG_LoadTexture(_renderer, key.c_str());
        if (texture == nullptr) {
            Log::Error("cannot load texture '" + key + "': " + IMG_GetError());
        } else {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        }
    }
    _textures.emplace(key, texture);
    return texture;
}

// The caller frees the returned surface. Only an SVG at a scale other than 1 is rasterised a
// second time.
SDL_Surface* TextureCache::LoadSurface(const std::string& file, int scaleSteps) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        Log::Error("cannot load texture '" + file + "': file not found");
        return nullptr;
    }
    SDL_Surface* natural = IMG_Load(file.c_str());
    if (natural == nullptr || !IsSvg(file) || scaleSteps == SCALE_STEPS_PER_UNIT) {
        if (natural == nullptr) {
            Log::Error("cannot load texture '" + file + "': " + IMG_GetError());
        }
        return natural;
    }
    // The natural size gives the width to rasterise at; the height follows the picture's proportions.
    const int width = std::max(1, natural->w * scaleSteps / SCALE_STEPS_PER_UNIT);
    SDL_FreeSurface(natural);
    SDL_RWops* source = SDL_RWFromFile(file.c_str(), "rb");
    SDL_Surface* sized = source == nullptr ? nullptr : IMG_LoadSizedSVG_RW(source, width, 0);
    if (source != nullptr) {
        // IMG_LoadSizedSVG_RW leaves the stream open, so it is closed here whether or not loading
        // worked.
        SDL_RWclose(source);
    }
    if (sized == nullptr) {
        Log::Error("cannot load texture '" + file + "': " + IMG_GetError());
    }
    return sized;
}

TextureRegion TextureCache::LoadSprite(const std::filesystem::path& file, float scale) {
    // Other formats, and scales of zero or less, use 64 steps, so a bitmap has one entry whatever
    // scale is asked for.
    const int steps = IsSvg(file) && scale > 0.0f
                          ? std::max(1, static_cast<int>(std::lround(scale * SCALE_STEPS_PER_UNIT)))
                          : SCALE_STEPS_PER_UNIT;
    if (const auto found = _sprites.find(std::pair<std::string_view, int>(file.native(), steps));
        found != _sprites.end()) {
        return found->second;
    }
    auto key = std::make_pair(file.string(), steps);
    TextureRegion region;
    if (_renderer == nullptr) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error)) {
            Log::Error("cannot load texture '" + key.first + "': file not found");
        }
    } else if (SDL_Surface* surface = LoadSurface(key.first, steps)) {
        region = _atlas->Add(surface);
        if (region.Empty()) {
            // The atlas had no place for it, being full or the picture too large. Its own texture
            // is covered whole, hence coordinates from 0 to 1.
            SDL_Texture* own = SDL_CreateTextureFromSurface(_renderer, surface);
            if (own != nullptr) {
                SDL_SetTextureBlendMode(own, SDL_BLENDMODE_BLEND);
                _ownTextures.emplace(key, own);
                region = {own, 0.0f, 0.0f, 1.0f, 1.0f, surface->w, surface->h};
            }
        }
        SDL_FreeSurface(surface);
    }
    _sprites.emplace(std::move(key), region);
    return region;
}

// Sprites in _sprites only refer to textures, so they are forgotten, not destroyed. Their atlas
// places are not given back: loading one again takes a new place unless the atlas is cleared too.
void TextureCache::Clear() {
    for (auto& [file, texture] : _textures) {
        if (texture != nullptr) {
            SDL_DestroyTexture(texture);
        }
    }
    _textures.clear();
    for (auto& [key, texture] : _ownTextures) {
        SDL_DestroyTexture(texture);
    }
    _ownTextures.clear();
    _sprites.clear();
}

} // namespace engine::detail
