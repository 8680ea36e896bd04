#pragma once

#include <SDL_render.h>
#include <cstdint>
#include <vector>

#include "engine/render/Figure.h"
#include "engine/render/Scenery.h"
#include "engine/render/detail/FigureSheet.h"

namespace engine::detail {

// One texture for everything the world pass draws: a white block for plain shapes, every figure's
// sheet and the scenery's pictures. Figures are drawn into their sheets the first time a renderer needs
// them and kept, so a new arena only packs again.
class WorldAtlas {
public:
    struct Region {
        float U0 = 0.0f;
        float V0 = 0.0f;
        float U1 = 0.0f;
        float V1 = 0.0f;
    };
    struct FigureCells {
        int X = 0; // the sheet's top left in the texture, pixels
        int Y = 0;
        const FigureSheet* Sheet = nullptr;
    };

    ~WorldAtlas();

    void SetPictures(const std::vector<SceneryPicture>& pictures);
    // The texture, made or remade for `renderer` when anything changed; null when it cannot be.
    SDL_Texture* Prepare(SDL_Renderer* renderer);
    // The renderer is going away: forget the texture made for it.
    void DropTexture();

    SDL_FPoint White() const { return _white; }
    // Stock pictures every world has: a round disc, a soft dot, rings whose band is a share of the
    // radius. Round shapes are one quad each this way instead of a fan of triangles.
    Region Disc() const { return _stock[DISC]; }
    Region SoftDot() const { return _stock[SOFT_DOT]; }
    // The ring whose band comes nearest `bandShare` of its radius.
    Region Ring(float bandShare) const;
    // The inner radius, in outer radii, of the ring picture Ring gives.
    static float RingInner(float bandShare);
    // Null for an unknown figure or before Prepare.
    const FigureCells* Figure(FigureId id) const;
    // The used part of a cell (FigureSheet::UsedPart).
    Region Cell(const FigureCells& cells, int facing, int column) const;
    Region Picture(int index) const;
    int Width() const { return _width; }
    int Height() const { return _height; }

private:
    static constexpr int DISC = 0;
    static constexpr int SOFT_DOT = 1;
    static constexpr int FIRST_RING = 2;
    static constexpr int RINGS = 12;

    void Pack();
    static std::vector<SceneryPicture> StockPictures();
    static int RingIndex(float bandShare);
    Region RegionOf(const SDL_Rect& rect) const;

    std::vector<FigureSheet> _sheets; // by figure id - 1
    std::vector<FigureCells> _figures;
    std::vector<SceneryPicture> _pictures;
    std::vector<SDL_Rect> _pictureRects;
    std::vector<SceneryPicture> _stockPictures = StockPictures();
    std::vector<Region> _stock;
    std::vector<uint32_t> _pixels;
    int _width = 0;
    int _height = 0;
    SDL_FPoint _white{0.0f, 0.0f};
    bool _dirty = true;
    SDL_Renderer* _renderer = nullptr;
    SDL_Texture* _texture = nullptr;
};

} // namespace engine::detail
