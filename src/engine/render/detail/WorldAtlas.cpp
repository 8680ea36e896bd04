/*
 * Packs a white block, the figures' sheets, the scenery's pictures and the stock round pictures
 * into one pixel buffer and uploads it as a single texture. Prepare draws the sheets still
 * lacking, runs Pack when the dirty flag is set, and remakes the texture when the flag or the
 * renderer calls for it. The lookups read the places Pack stored, so they need a Prepare after
 * each change of pictures. The packed pixels are kept, so a new renderer costs an upload but no
 * new packing.
 */
#include "engine/render/detail/WorldAtlas.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Log.h"

namespace engine::detail {
namespace {

constexpr int ATLAS_WIDTH = 2048;
constexpr int WHITE_SIZE = 4;
// Pictures keep this many pixels apart and from the texture's edges: SDL's software rasteriser samples
// a little beyond a triangle's texture coordinates.
constexpr int GAP = 4;

struct Item {
    int Width;
    int Height;
    int Index; // figures first, then pictures
    int X = 0;
    int Y = 0;
};

// Shelves, the scenery's pictures first, then the tallest items first; returns the height used. The
// pictures lie at the top: SDL's software rasteriser multiplies texture rows by a triangle's area in 32
// bits, so the large ground triangles must sample near row 0.
int Shelve(std::vector<Item>& items, int width, int figures) {
    std::vector<Item*> order;
    for (Item& item : items) {
        order.push_back(&item);
    }
    // Stock pictures have the highest indices, so they count as pictures here and share the upper
    // shelves. Only pointers are sorted; the items stay in index order and get their places
    // written back.
    std::sort(order.begin(), order.end(), [figures](const Item* a, const Item* b) {
        const bool aPicture = a->Index >= figures;
        const bool bPicture = b->Index >= figures;
        if (aPicture != bPicture) {
            return aPicture;
        }
        return a->Height > b->Height;
    });
    // The first shelf starts right of the white block at x = 8. Pictures 256 wide then follow at
    // 268, 528 and so on up to 1568; an eighth at 1828 would need 2088 pixels, so it opens a new
    // shelf at x = 4.
    int x = WHITE_SIZE + GAP;
    int y = GAP;
    int shelf = WHITE_SIZE;
    for (Item* item : order) {
        if (x + item->Width + GAP > width) {
            x = GAP;
            y += shelf + GAP;
            shelf = 0;
        }
        item->X = x;
        item->Y = y;
        x += item->Width + GAP;
        shelf = std::max(shelf, item->Height);
    }
    return y + shelf;
}

constexpr int STOCK_SIZE = 256;

// The band share of ring `k`: thin rings are finer apart, as the eye tells them apart better.
float RingShare(int k) {
    // Ring 0 has a band of 0.03 of the radius and each next one is 1.32 times as wide, so ring 11
    // has about 0.64.
    static const std::array<float, 16> SHARES = [] {
        std::array<float, 16> shares{};
        for (size_t i = 0; i < shares.size(); ++i) {
            shares[i] = 0.03f * std::pow(1.32f, static_cast<float>(i));
        }
        return shares;
    }();
    return SHARES[static_cast<size_t>(k)];
}

// Alpha goes into the top byte, and the colour stays white even where alpha is 0, so mixing
// neighbouring texels does not darken an edge. An alpha of 0.5 gives 0x80FFFFFF; clamping lets the
// shapes overshoot 0 and 1.
uint32_t White(float alpha) {
    return 0x00FFFFFFu | static_cast<uint32_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f)) << 24;
}

// A white round picture whose alpha at each distance from the middle (in radii) `shape` gives.
template <class F> SceneryPicture Round(F&& shape) {
    SceneryPicture picture;
    picture.Width = STOCK_SIZE;
    picture.Height = STOCK_SIZE;
    picture.Pixels.resize(static_cast<size_t>(STOCK_SIZE * STOCK_SIZE));
    const float half = STOCK_SIZE * 0.5f;
    for (int y = 0; y < STOCK_SIZE; ++y) {
        for (int x = 0; x < STOCK_SIZE; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float dy = (static_cast<float>(y) + 0.5f - half) / half;
            picture.Pixels[static_cast<size_t>(y * STOCK_SIZE + x)] = White(shape(std::sqrt(dx * dx + dy * dy)));
        }
    }
    return picture;
}

} // namespace

std::vector<SceneryPicture> WorldAtlas::StockPictures() {
    constexpr float EDGE = 1.0f / (STOCK_SIZE * 0.5f); // one pixel, in radii
    std::vector<SceneryPicture> pictures;
    // The order of pushing must match DISC, SOFT_DOT and FIRST_RING. The disc's alpha is 0.5 at r
    // = 1 and runs from 1 to 0 within one pixel around it.
    pictures.push_back(Round([](float r) { return (1.0f - r) / EDGE + 0.5f; }));
    // Falls off with the square of the distance to the rim; the factor 1.6 keeps it solid out to
    // about 0.21 radii.
    pictures.push_back(Round([](float r) { return std::clamp(1.0f - r, 0.0f, 1.0f) * std::clamp(1.0f - r, 0.0f, 1.0f) * 1.6f; }));
    for (int k = 0; k < RINGS; ++k) {
        const float inner = 1.0f - RingShare(k);
        pictures.push_back(Round([inner](float r) {
            return std::min((1.0f - r) / EDGE + 0.5f, (r - inner) / EDGE + 0.5f);
        }));
    }
    return pictures;
}

// Shares beyond the table's ends get the first or last ring, and a tie keeps the thinner one. For
// 0.05 the neighbours are 0.0396 and 0.0523, so ring 2 wins.
int WorldAtlas::RingIndex(float bandShare) {
    int best = 0;
    for (int k = 1; k < RINGS; ++k) {
        if (std::abs(RingShare(k) - bandShare) < std::abs(RingShare(best) - bandShare)) {
            best = k;
        }
    }
    return best;
}

WorldAtlas::Region WorldAtlas::Ring(float bandShare) const {
    return _stock[static_cast<size_t>(FIRST_RING + RingIndex(bandShare))];
}

float WorldAtlas::RingInner(float bandShare) {
    return 1.0f - RingShare(RingIndex(bandShare));
}

WorldAtlas::~WorldAtlas() {
    DropTexture();
}

void WorldAtlas::SetPictures(const std::vector<SceneryPicture>& pictures) {
    _pictures = pictures;
    _dirty = true;
}

// Clearing the renderer as well makes the next Prepare build a texture again from the pixels
// already packed. The renderer must still exist when this runs with a texture held.
void WorldAtlas::DropTexture() {
    if (_texture != nullptr && _renderer != nullptr) {
        SDL_DestroyTexture(_texture);
    }
    _texture = nullptr;
    _renderer = nullptr;
}

SDL_Texture* WorldAtlas::Prepare(SDL_Renderer* renderer) {
    if (renderer == nullptr) {
        return nullptr;
    }
    if (static_cast<int>(_sheets.size()) < Figures::Count()) {
        // Ids start at 1 and sheets lie at id - 1, so drawing goes on at the first id without one.
        for (auto id = static_cast<FigureId>(_sheets.size() + 1); id <= static_cast<FigureId>(Figures::Count()); ++id) {
            _sheets.push_back(FigureSheet::Draw(*Figures::Find(id)));
        }
        _dirty = true;
    }
    if (_dirty) {
        Pack();
    }
    if (renderer != _renderer || _dirty) {
        DropTexture();
        _texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, _width, _height);
        if (_texture == nullptr) {
            Log::Error(std::string("cannot make the world's texture: ") + SDL_GetError());
            // The packing itself is done; with _renderer left null, the next call tries the
            // texture again without packing anew.
            _dirty = false;
            return nullptr;
        }
        _renderer = renderer;
        SDL_UpdateTexture(_texture, nullptr, _pixels.data(), _width * 4);
        SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_BLEND);
        _dirty = false;
    }
    return _texture;
}

void WorldAtlas::Pack() {
    std::vector<Item> items;
    for (size_t i = 0; i < _sheets.size(); ++i) {
        items.push_back({_sheets[i].Width(), _sheets[i].Height(), static_cast<int>(i)});
    }
    for (size_t i = 0; i < _pictures.size(); ++i) {
        items.push_back({_pictures[i].Width, _pictures[i].Height, static_cast<int>(_sheets.size() + i)});
    }
    for (size_t i = 0; i < _stockPictures.size(); ++i) {
        items.push_back({STOCK_SIZE, STOCK_SIZE, static_cast<int>(_sheets.size() + _pictures.size() + i)});
    }
    _width = ATLAS_WIDTH;
    _height = Shelve(items, ATLAS_WIDTH, static_cast<int>(_sheets.size())) + GAP;
    _pixels.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height), 0u);
    for (int y = 0; y < WHITE_SIZE; ++y) {
        std::fill_n(_pixels.begin() + y * _width, WHITE_SIZE, 0xFFFFFFFFu);
    }
    _white = {(WHITE_SIZE * 0.5f) / static_cast<float>(_width), (WHITE_SIZE * 0.5f) / static_cast<float>(_height)};
    _figures.assign(_sheets.size(), {});
    _pictureRects.assign(_pictures.size(), {});
    _stock.assign(_stockPictures.size(), {});
    for (const Item& item : items) {
        const uint32_t* source = nullptr;
        // Wraps round to a huge number for sheets and scenery pictures; only the stock branch
        // reads it.
        const auto stock = static_cast<size_t>(item.Index) - _sheets.size() - _pictures.size();
        if (item.Index < static_cast<int>(_sheets.size())) {
            const FigureSheet& sheet = _sheets[static_cast<size_t>(item.Index)];
            // The cells point into _sheets, so growth of that vector has to be followed by a new
            // Pack, which Prepare sees to through the dirty flag.
            _figures[static_cast<size_t>(item.Index)] = {item.X, item.Y, &sheet};
            source = sheet.Pixels.data();
        } else if (static_cast<size_t>(item.Index) >= _sheets.size() + _pictures.size()) {
            // RegionOf divides by _width and _height, so both must be set before this loop.
            _stock[stock] = RegionOf({item.X, item.Y, item.Width, item.Height});
            source = _stockPictures[stock].Pixels.data();
        } else {
            const auto index = static_cast<size_t>(item.Index) - _sheets.size();
            _pictureRects[index] = {item.X, item.Y, item.Width, item.Height};
            source = _pictures[index].Pixels.data();
        }
        for (int row = 0; row < item.Height; ++row) {
            std::copy_n(source + static_cast<size_t>(row) * static_cast<size_t>(item.Width), item.Width,
                        _pixels.begin() + static_cast<ptrdiff_t>((item.Y + row) * _width + item.X));
        }
    }
}

const WorldAtlas::FigureCells* WorldAtlas::Figure(FigureId id) const {
    return id >= 1 && id <= _figures.size() ? &_figures[id - 1] : nullptr;
}

WorldAtlas::Region WorldAtlas::Cell(const FigureCells& cells, int facing, int column) const {
    const FigureSheet& sheet = *cells.Sheet;
    const FigureSheet::Rect& used = sheet.UsedPart(facing, column);
    return RegionOf({cells.X + column * sheet.CellWidth + used.X0, cells.Y + facing * sheet.CellHeight + used.Y0,
                     used.X1 - used.X0, used.Y1 - used.Y0});
}

// An unknown index gives the white block's middle as a single point, so the shape shows in its
// plain tint.
WorldAtlas::Region WorldAtlas::Picture(int index) const {
    if (index < 0 || index >= static_cast<int>(_pictureRects.size())) {
        return {_white.x, _white.y, _white.x, _white.y};
    }
    return RegionOf(_pictureRects[static_cast<size_t>(index)]);
}

WorldAtlas::Region WorldAtlas::RegionOf(const SDL_Rect& rect) const {
    const auto w = static_cast<float>(_width);
    const auto h = static_cast<float>(_height);
    // Half a texel in, so a repeated picture never samples its neighbour.
    return {(static_cast<float>(rect.x) + 0.5f) / w, (static_cast<float>(rect.y) + 0.5f) / h,
            (static_cast<float>(rect.x + rect.w) - 0.5f) / w, (static_cast<float>(rect.y + rect.h) - 0.5f) / h};
}

} // namespace engine::detail
