/*
 * Packs surfaces into shared texture pages and returns where each one landed as texture
 * coordinates. Add reserves a padded block with Place, opens another page when the last has no
 * room, and sends the pixels through Upload. Regions carry the page's raw texture pointer, so
 * after Clear or a change of renderer the ones handed out earlier must not be drawn.
 */
#include "engine/render/detail/TextureAtlas.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine::detail {
namespace {

constexpr Uint32 PAGE_FORMAT = SDL_PIXELFORMAT_ARGB8888;
constexpr int WHITE_SIZE = 4;

} // namespace

// The old pages are destroyed here, so the previous renderer must still exist: SDL frees a
// renderer's textures along with it.
void TextureAtlas::SetRenderer(SDL_Renderer* renderer) {
    if (renderer != _renderer) {
        Clear();
        _renderer = renderer;
    }
}

void TextureAtlas::Clear() {
    for (Page& page : _pages) {
        SDL_DestroyTexture(page.Texture);
    }
    _pages.clear();
    _white = {};
    _reportedFull = false;
}

// Blocks go left to right on a shelf as tall as its tallest block. With CursorX 2000, a block 100
// wide would end at 2100, past 2048, so a new shelf starts below. The old shelf stays closed even
// when the block then fails to fit.
bool TextureAtlas::Place(Page& page, int width, int height, SDL_Rect& at) {
    if (page.CursorX + width > PAGE_EDGE) {
        page.ShelfY += page.ShelfHeight;
        page.ShelfHeight = 0;
        page.CursorX = 0;
    }
    if (page.ShelfY + height > PAGE_EDGE || width > PAGE_EDGE) {
        return false;
    }
    at = {page.CursorX, page.ShelfY, width, height};
    page.CursorX += width;
    page.ShelfHeight = std::max(page.ShelfHeight, height);
    return true;
}

// The pointer leads into _pages and holds only until the next page is added.
TextureAtlas::Page* TextureAtlas::NewPage() {
    if (_renderer == nullptr || static_cast<int>(_pages.size()) >= MAX_PAGES) {
        return nullptr;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(_renderer, PAGE_FORMAT, SDL_TEXTUREACCESS_STATIC, PAGE_EDGE, PAGE_EDGE);
    if (texture == nullptr) {
        Log::Error(std::string("cannot create a texture atlas page: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    _pages.push_back({texture, 0, 0, 0});
    return &_pages.back();
}

// Writes the whole block, border included, but the coordinates cover the picture alone: a 10 pixel
// wide picture in a block at x 0 runs from 2/2048 to 12/2048.
TextureRegion TextureAtlas::Upload(Page& page, const SDL_Rect& at, SDL_Surface* padded, int width,
                                   int height) {
    SDL_UpdateTexture(page.Texture, &at, padded->pixels, padded->pitch);
    constexpr auto SIZE = static_cast<float>(PAGE_EDGE);
    const auto left = static_cast<float>(at.x + PADDING);
    const auto top = static_cast<float>(at.y + PADDING);
    return {page.Texture,
            left / SIZE,
            top / SIZE,
            (left + static_cast<float>(width)) / SIZE,
            (top + static_cast<float>(height)) / SIZE,
            width,
            height};
}

TextureRegion TextureAtlas::Add(SDL_Surface* surface) {
    if (_renderer == nullptr || surface == nullptr) {
        return {};
    }
    const int width = surface->w + 2 * PADDING;
    const int height = surface->h + 2 * PADDING;
    // Checked before Place, so an oversized picture neither closes a shelf nor opens a page.
    if (width > PAGE_EDGE || height > PAGE_EDGE) {
        return {};
    }
    SDL_Rect at{};
    Page* target = nullptr;
    // Only the last page has room worth looking for: the ones before it have closed their shelves.
    if (!_pages.empty() && Place(_pages.back(), width, height, at)) {
        target = &_pages.back();
    } else if ((target = NewPage()) != nullptr && !Place(*target, width, height, at)) {
        target = nullptr;
    }
    if (target == nullptr) {
        if (!_reportedFull) {
            _reportedFull = true;
            Log::Error("the texture atlas is full (" + std::to_string(MAX_PAGES) + " pages of " +
                       std::to_string(PAGE_EDGE) + " px); further pictures and glyphs are not drawn");
        }
        return {};
    }
    SDL_Surface* padded = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, PAGE_FORMAT);
    if (padded == nullptr) {
        return {};
    }
    // The border has to be uploaded as transparent pixels, since a new texture's content is
    // undefined.
    SDL_FillRect(padded, nullptr, 0);
    // Copies colour and alpha unchanged. Blending onto the transparent block would darken soft
    // edges: half-transparent white would become half-transparent grey. The mode stays changed on
    // the caller's surface.
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
    SDL_Rect inside{PADDING, PADDING, surface->w, surface->h};
    SDL_BlitSurface(surface, nullptr, padded, &inside);
    const TextureRegion region = Upload(*target, at, padded, surface->w, surface->h);
    SDL_FreeSurface(padded);
    return region;
}

TextureRegion TextureAtlas::White() {
    if (!_white.Empty() || _renderer == nullptr) {
        return _white;
    }
    SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, WHITE_SIZE, WHITE_SIZE, 32, PAGE_FORMAT);
    if (white == nullptr) {
        return {};
    }
    SDL_FillRect(white, nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
    TextureRegion block = Add(white);
    SDL_FreeSurface(white);
    // Sample the middle of the block only, so filtering never reaches its transparent border.
    const float middleU = (block.U0 + block.U1) * 0.5f;
    // For a block placed at the page's corner the picture spans 2 to 6 pixels, so both coordinates
    // become 4/2048.
    const float middleV = (block.V0 + block.V1) * 0.5f;
    block.U0 = block.U1 = middleU;
    block.V0 = block.V1 = middleV;
    // When Add found no room this stays empty, and the next call tries again.
    _white = block;
    return _white;
}

} // namespace engine::detail
