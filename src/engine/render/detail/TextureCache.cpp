/*
 * Hands out SDL textures by path, loading a path at most once until the cache is emptied. The
 * cache owns the textures, so pointers returned by Load go stale on Clear or on a renderer change.
 */
#include "engine/render/detail/TextureCache.h"

#include <SDL_image.h>

#include "engine/core/Log.h"

namespace engine::detail {

void TextureCache::SetRenderer(SDL_Renderer* renderer) {
    if (renderer != _renderer) {
        Clear();
        _renderer = renderer;
    }
}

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
    // Failures are stored as null too, so a bad path is not probed again. A null stored before a
    // renderer was set disappears when SetRenderer clears the map.
    _textures.emplace(key, texture);
    return texture;
}

void TextureCache::Clear() {
    for (auto& [file, texture] : _textures) {
        if (texture != nullptr) {
            SDL_DestroyTexture(texture);
        }
    }
    _textures.clear();
}

} // namespace engine::detail
