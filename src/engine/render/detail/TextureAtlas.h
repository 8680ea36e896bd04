#pragma once

#include <SDL_render.h>
#include <SDL_surface.h>
#include <vector>

#include "engine/render/TextureRegion.h"

namespace engine::detail {

// Sprites and glyphs share a few large textures, so the interface goes to the renderer in one call per
// page instead of one per picture or line. Pages fill shelf by shelf and are never repacked: what is
// added stays where it is until the renderer changes.
class TextureAtlas {
public:
    // 2048 is the size every phone GPU takes; four pages hold every glyph and sprite of the interface
    // at two resolutions.
    static constexpr int PAGE_EDGE = 2048;
    static constexpr int MAX_PAGES = 4;
    // Transparent border around each region, so linear filtering never reads a neighbour.
    static constexpr int PADDING = 2;

    TextureAtlas() = default;
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;
    ~TextureAtlas() { Clear(); }

    // Pages belong to one renderer: changing it drops them.
    void SetRenderer(SDL_Renderer* renderer);
    SDL_Renderer* Renderer() const { return _renderer; }

    // Copies `surface` into a page. Empty when there is no renderer, when it is larger than a page, or
    // when every page is full (reported once).
    TextureRegion Add(SDL_Surface* surface);
    // A white block on the first page: untextured triangles use it to join a textured batch.
    TextureRegion White();

    int PageCount() const { return static_cast<int>(_pages.size()); }
    void Clear();

private:
    struct Page {
        SDL_Texture* Texture = nullptr;
        int ShelfY = 0;
        int ShelfHeight = 0;
        int CursorX = 0;
    };

    // Room for a w x h block (padding included) on `page`; false when it has none.
    static bool Place(Page& page, int width, int height, SDL_Rect& at);
    Page* NewPage();
    TextureRegion Upload(Page& page, const SDL_Rect& at, SDL_Surface* padded, int width, int height);

    SDL_Renderer* _renderer = nullptr;
    std::vector<Page> _pages;
    TextureRegion _white;
    bool _reportedFull = false;
};

} // namespace engine::detail
