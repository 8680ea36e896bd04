#pragma once

#include <SDL_render.h>
#include <filesystem>
#include <map>
#include <string>

namespace engine::detail {

// Image files loaded once per renderer. A file that cannot be loaded is reported once and stays null.
class TextureCache {
public:
    TextureCache() = default;
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache() { Clear(); }

    // Textures belong to one renderer: changing it drops them.
    void SetRenderer(SDL_Renderer* renderer);
    // Null without a renderer (the file is still checked) or when the file cannot be loaded.
    SDL_Texture* Load(const std::filesystem::path& file);
    void Clear();

private:
    SDL_Renderer* _renderer = nullptr;
    std::map<std::string, SDL_Texture*, std::less<>> _textures;
};

} // namespace engine::detail
