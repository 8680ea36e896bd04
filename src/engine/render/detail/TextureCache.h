#pragma once

#include <SDL_render.h>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/render/TextureRegion.h"
#include "engine/render/detail/TextureAtlas.h"

namespace engine::detail {

// Image files loaded once per renderer, as textures of their own or as sprites packed into the atlas.
// A file that cannot be loaded is reported once and stays empty.
class TextureCache {
public:
    explicit TextureCache(TextureAtlas& atlas) : _atlas(&atlas) {}
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache() { Clear(); }

    // Textures belong to one renderer: changing it drops them.
    void SetRenderer(SDL_Renderer* renderer);
    // Null without a renderer (the file is still checked) or when the file cannot be loaded.
    SDL_Texture* Load(const std::filesystem::path& file);
    // The picture in the atlas. An SVG is rasterised at `scale` times its own size (scales are rounded
    // to 1/64, so an animated size does not rasterise anew); other formats ignore `scale`. A picture
    // too large for the atlas gets a texture of its own.
    TextureRegion LoadSprite(const std::filesystem::path& file, float scale);
    void Clear();

private:
    // The file's picture, or null after reporting why not.
    SDL_Surface* LoadSurface(const std::string& file, int scaleSteps);

    TextureAtlas* _atlas;
    SDL_Renderer* _renderer = nullptr;
    std::map<std::string, SDL_Texture*, std::less<>> _textures;
    // Looked up by the path's own characters, so a frame's lookups make no strings.
    struct SpriteKeyLess {
        using is_transparent = void;
        template <class A, class B> bool operator()(const A& a, const B& b) const {
            return std::pair<std::string_view, int>(a.first, a.second) <
                   std::pair<std::string_view, int>(b.first, b.second);
        }
    };
    std::map<std::pair<std::string, int>, TextureRegion, SpriteKeyLess> _sprites;
    // Sprites that did not fit the atlas, destroyed with the cache.
    std::map<std::pair<std::string, int>, SDL_Texture*> _ownTextures;
};

} // namespace engine::detail
