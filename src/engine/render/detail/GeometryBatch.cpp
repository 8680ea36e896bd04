/*
 * Gathers flat shapes as coloured, optionally textured triangles and hands them to SDL in one
 * call. World shapes are cut at the near plane, projected, flipped to SDL's downward y and cut to
 * a band round the screen; screen shapes join at the flip. These steps pass their points through
 * shared work arrays, so one shape must be finished before the next starts. The view has to be set
 * before shapes are added, and Flush empties the batch for the next texture.
 */
#include "engine/render/detail/GeometryBatch.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine::detail {
namespace {

// Triangles may reach this many screen sizes beyond the edges before they are cut: keeps the
// rasteriser's fixed-point maths far from overflow while cutting rarely.
constexpr float GUARD_BAND_SCREENS = 1.0f;
// SDL's software rasteriser multiplies a texture row by a triangle's doubled area in 32 bits: pictures
// are cut to the screen, so their triangles stay small enough.
constexpr float PICTURE_INSET = 0.0f;

// One side of the clipping rectangle: a limit on one axis and which side of it is kept.
struct Edge {
    int Axis; // 0: x, 1: y
    float Limit;
    bool KeepBelow;
};

// Distance to the edge, positive inside. With a right edge at 800, a point at x = 850 gives -50.
float Signed(const Edge& edge, const glm::vec2& p) {
    const float value = edge.Axis == 0 ? p.x : p.y;
    return edge.KeepBelow ? edge.Limit - value : value - edge.Limit;
}

} // namespace

void GeometryBatch::SetView(const CameraView& view) {
    _view = view;
}

// Corners must go round a convex outline, since the result is drawn as a fan; those beyond
// MAX_POLYGON_POINTS are dropped. Cutting a convex shape can add a point at the near plane and one
// at each screen edge, so the work arrays need room for five more.
void GeometryBatch::AddWorldPolygon(std::span<const glm::vec3> corners, SDL_Color color) {
    const int input = std::min(static_cast<int>(corners.size()), MAX_POLYGON_POINTS);
    bool allInFront = true;
    for (int i = 0; i < input; ++i) {
        _spatial[static_cast<size_t>(i)] = _view.ToView(corners[static_cast<size_t>(i)]);
        // Projection divides by z, so points at or behind the camera have to be cut away before
        // ToScreen.
        allInFront = allInFront && _spatial[static_cast<size_t>(i)].z >= _view.Near;
    }
    int count = input;
    if (!allInFront) {
        // Sutherland-Hodgman against the near plane.
        int kept = 0;
        for (int i = 0; i < count; ++i) {
            const glm::vec3& a = _spatial[static_cast<size_t>(i)];
            const glm::vec3& b = _spatial[static_cast<size_t>((i + 1) % count)];
            const bool aIn = a.z >= _view.Near;
            const bool bIn = b.z >= _view.Near;
            const SDL_FPoint ua = _uv[static_cast<size_t>(i)];
            const SDL_FPoint ub = _uv[static_cast<size_t>((i + 1) % count)];
            if (aIn) {
                _uvScratch[static_cast<size_t>(kept)] = ua;
                _spatialScratch[static_cast<size_t>(kept++)] = a;
            }
            if (aIn != bIn) {
                // The ends lie on different sides, so the divisor is not zero. With Near 0.3, a.z
                // 0.1 and b.z 0.5, t is 0.5 and the new point lies halfway. Texture coordinates
                // are cut at the same t to stay with their corners.
                const float t = (_view.Near - a.z) / (b.z - a.z);
                _uvScratch[static_cast<size_t>(kept)] = {ua.x + (ub.x - ua.x) * t, ua.y + (ub.y - ua.y) * t};
                _spatialScratch[static_cast<size_t>(kept++)] = a + (b - a) * t;
            }
        }
        count = kept;
        std::copy_n(_spatialScratch.begin(), count, _spatial.begin());
        std::copy_n(_uvScratch.begin(), count, _uv.begin());
    }
    if (count < 3) {
        return;
    }
    bool allInBand = true;
    for (int i = 0; i < count; ++i) {
        const glm::vec2 screen = _view.ToScreen(_spatial[static_cast<size_t>(i)]);
        glm::vec2& flat = _flat[static_cast<size_t>(i)];
        flat = {screen.x, _view.Height - screen.y};
        allInBand = allInBand && InsideGuardBand(flat);
    }
    if (!allInBand) {
        count = ClipToGuardBand(count);
    }
    if (_clipUv) {
        EmitFan(count, color, _uv.data());
    } else {
        EmitFan(count, color);
    }
}

void GeometryBatch::AddWorldPicture(std::span<const glm::vec3> corners, std::span<const SDL_FPoint> uvs,
                                    SDL_Color tint) {
    // Coordinates must be in place before the polygon is added, because clipping cuts them along
    // with the corners. The flag makes AddWorldPolygon use them and selects the narrower margins;
    // it is cleared again so that plain shapes get neither.
    const size_t count = std::min({corners.size(), uvs.size(), static_cast<size_t>(MAX_POLYGON_POINTS)});
    std::copy_n(uvs.begin(), count, _uv.begin());
    _clipUv = true;
    AddWorldPolygon(corners.first(count), tint);
    _clipUv = false;
}

void GeometryBatch::AddScreenQuad(const std::array<glm::vec2, 4>& corners, const std::array<SDL_FPoint, 4>& uvs,
                                  SDL_Color tint, bool opaque) {
    AddScreenQuad(corners, uvs, {tint, tint, tint, tint}, opaque);
}

void GeometryBatch::AddScreenQuad(const std::array<glm::vec2, 4>& corners, const std::array<SDL_FPoint, 4>& uvs,
                                  const std::array<SDL_Color, 4>& colors, bool opaque) {
    _clipUv = true;
    bool inside = true;
    for (size_t i = 0; i < 4; ++i) {
        _flat[i] = {corners[i].x, _view.Height - corners[i].y};
        _uv[i] = uvs[i];
        inside = inside && InsideGuardBand(_flat[i]);
    }
    // EmitFan changes _opaque by the mean colour alone. The old value is kept so the final result
    // can also take in the caller's `opaque`.
    const bool wasOpaque = _opaque;
    bool allOpaque = true;
    if (inside) {
        const int first = static_cast<int>(_vertices.size());
        for (size_t i = 0; i < 4; ++i) {
            _vertices.push_back({{_flat[i].x, _flat[i].y}, colors[i], _uv[i]});
            allOpaque = allOpaque && colors[i].a == SDL_ALPHA_OPAQUE;
        }
        _indices.insert(_indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        _triangles += 2;
    } else {
        // Cut, the corners are new: the cut shape takes the corners' mean colour.
        std::array<int, 4> sum{};
        for (const SDL_Color& color : colors) {
            sum = {sum[0] + color.r, sum[1] + color.g, sum[2] + color.b, sum[3] + color.a};
        }
        const SDL_Color mean{static_cast<Uint8>(sum[0] / 4), static_cast<Uint8>(sum[1] / 4),
                             static_cast<Uint8>(sum[2] / 4), static_cast<Uint8>(sum[3] / 4)};
        EmitFan(ClipToGuardBand(4), mean, _uv.data());
        // The mean alpha is 255 only if all four are: one corner at 254 gives 1019 / 4 = 254.
        allOpaque = mean.a == SDL_ALPHA_OPAQUE;
    }
    _opaque = wasOpaque && opaque && allOpaque;
    _clipUv = false;
}

void GeometryBatch::AddScreenStreak(const glm::vec2& from, float fromRadius, SDL_Color fromColor,
                                    const glm::vec2& to, float toRadius, SDL_Color toColor,
                                    const std::array<SDL_FPoint, 4>& uvs) {
    const glm::vec2 along = to - from;
    const float length = std::sqrt(along.x * along.x + along.y * along.y);
    // Written as a negation so that a NaN length is turned away as well as zero; either would
    // spoil the division below.
    if (!(length > 0.0f)) {
        return;
    }
    // Unit vector across the streak: for a direction of (3, 4) it is (-0.8, 0.6). Corners run
    // from, to, to, from, and the colours below follow that order.
    const glm::vec2 side{-along.y / length, along.x / length};
    AddScreenQuad({from + side * fromRadius, to + side * toRadius, to - side * toRadius, from - side * fromRadius},
                  uvs, {fromColor, toColor, toColor, fromColor}, false);
}

void GeometryBatch::AddScreenPolygon(std::span<const glm::vec2> points, SDL_Color color) {
    const int count = std::min(static_cast<int>(points.size()), MAX_POLYGON_POINTS);
    bool allInBand = true;
    for (int i = 0; i < count; ++i) {
        const glm::vec2& p = points[static_cast<size_t>(i)];
        glm::vec2& flat = _flat[static_cast<size_t>(i)];
        flat = {p.x, _view.Height - p.y};
        allInBand = allInBand && InsideGuardBand(flat);
    }
    EmitFan(allInBand ? count : ClipToGuardBand(count), color);
}

// Returns the number of draw calls made, 0 or 1. The whole batch shares one texture and one blend
// mode, so shapes with another texture need a flush in between.
int GeometryBatch::Flush(SDL_Renderer* renderer, SDL_Texture* texture) {
    if (_indices.empty()) {
        return 0;
    }
    // Blending costs the software rasteriser about three times as much, and opaque batches need none.
    const SDL_BlendMode blend = _opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    SDL_SetRenderDrawBlendMode(renderer, blend);
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, blend);
    }
    const bool drawn = SDL_RenderGeometry(renderer, texture, _vertices.data(), static_cast<int>(_vertices.size()),
                                          _indices.data(), static_cast<int>(_indices.size())) == 0;
    // Blending is the resting state for renderer and texture, put back so an opaque batch does not
    // affect later drawing.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    // Emptied even when the draw failed, or the refused vertices would come back with the next
    // batch.
    _vertices.clear();
    _indices.clear();
    _opaque = true;
    if (!drawn) {
        // SDL refuses the whole call for one bad vertex: say so once rather than lose the world quietly.
        if (!_refusalLogged) {
            Log::Error(std::string("the world could not be drawn: ") + SDL_GetError());
            _refusalLogged = true;
        }
        return 0;
    }
    return 1;
}

float GeometryBatch::MarginX() const {
    // On a screen 800 wide, plain shapes may reach from -800 to 1600; textured ones stop at the
    // screen's edges.
    return _clipUv ? -PICTURE_INSET : _view.Width * GUARD_BAND_SCREENS;
}

float GeometryBatch::MarginY() const {
    return _clipUv ? -PICTURE_INSET : _view.Height * GUARD_BAND_SCREENS;
}

bool GeometryBatch::InsideGuardBand(const glm::vec2& p) const {
    const float marginX = MarginX();
    const float marginY = MarginY();
    return p.x >= -marginX && p.x <= _view.Width + marginX && p.y >= -marginY &&
           p.y <= _view.Height + marginY;
}

// Cuts the points in _flat against the four sides in turn, each working on what the last one left.
// Returns the new count, or 0 when nothing drawable remains, which EmitFan ignores.
int GeometryBatch::ClipToGuardBand(int count) {
    const float marginX = MarginX();
    const float marginY = MarginY();
    const Edge edges[4] = {{0, -marginX, false},
                           {0, _view.Width + marginX, true},
                           {1, -marginY, false},
                           {1, _view.Height + marginY, true}};
    for (const Edge& edge : edges) {
        int kept = 0;
        for (int i = 0; i < count; ++i) {
            const glm::vec2& a = _flat[static_cast<size_t>(i)];
            const glm::vec2& b = _flat[static_cast<size_t>((i + 1) % count)];
            const float da = Signed(edge, a);
            const float db = Signed(edge, b);
            const SDL_FPoint ua = _uv[static_cast<size_t>(i)];
            const SDL_FPoint ub = _uv[static_cast<size_t>((i + 1) % count)];
            if (da >= 0.0f) {
                _uvScratch[static_cast<size_t>(kept)] = ua;
                _flatScratch[static_cast<size_t>(kept++)] = a;
            }
            if ((da >= 0.0f) != (db >= 0.0f)) {
                // Share of the way from a to b where the edge is crossed: 50 inside and 150
                // outside gives 50 / 200 = 0.25. The signs differ, so the divisor is not zero.
                const float t = da / (da - db);
                _uvScratch[static_cast<size_t>(kept)] = {ua.x + (ub.x - ua.x) * t, ua.y + (ub.y - ua.y) * t};
                _flatScratch[static_cast<size_t>(kept++)] = a + (b - a) * t;
            }
        }
        count = kept;
        std::copy_n(_flatScratch.begin(), count, _flat.begin());
        std::copy_n(_uvScratch.begin(), count, _uv.begin());
        if (count < 3) {
            return 0;
        }
    }
    return count;
}

void GeometryBatch::EmitFan(int count, SDL_Color color) {
    EmitFan(count, color, nullptr);
}

// Without `uvs` the points all take the coordinate _white. The outline must be convex, or the fan
// would cover ground outside it.
void GeometryBatch::EmitFan(int count, SDL_Color color, const SDL_FPoint* uvs) {
    if (count < 3) {
        return;
    }
    // One translucent shape makes the whole batch blend until the next flush.
    _opaque = _opaque && color.a == SDL_ALPHA_OPAQUE;
    // Indices count from the start of the batch, so they are offset by the vertices already there.
    // Five points give the triangles 0 1 2, 0 2 3 and 0 3 4.
    const int first = static_cast<int>(_vertices.size());
    for (int i = 0; i < count; ++i) {
        const glm::vec2& p = _flat[static_cast<size_t>(i)];
        _vertices.push_back({{p.x, p.y}, color, uvs != nullptr ? uvs[i] : _white});
    }
    for (int i = 1; i + 1 < count; ++i) {
        _indices.push_back(first);
        _indices.push_back(first + i);
        _indices.push_back(first + i + 1);
    }
    _triangles += count - 2;
}

} // namespace engine::detail
