/*
 * Turns the ground, boxes, visuals, corpses and particles into triangles for one batch that shares
 * the atlas texture. What is added later covers what was added before, so the order of steps in
 * Draw decides what lies on top. Draw prepares the atlas, sends the ground off alone, then adds
 * decals, shadows, the items sorted by CollectItems and last the silhouettes of hidden figures.
 * The lists of items, placements and figure rectangles are rebuilt in each frame and point at live
 * objects, so they hold only within one Draw.
 */
#include "engine/render/detail/WorldPass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/render/detail/FigureStore.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Visual.h"
#include "engine/render/detail/Registries.h"
#include "engine/scene/Transform.h"

namespace engine::detail {
namespace {

constexpr float SHADOW_ALPHA = 0.3f;
// Brightness is 0.6 on a face turned from the light and rises to 1 on one that meets it squarely.
// The light's y is about 0.505, so a level top gets 0.6 + 0.4 * 0.505, about 0.8.
constexpr float MIN_FACE_BRIGHTNESS = 0.6f;
constexpr float MIN_PARTICLE_PIXELS = 0.5f;
// Past this many particles in a frame every n-th of each effect is drawn, so a sky full of bursts
// costs no more than this many quads and still looks as full.
constexpr size_t PARTICLE_BUDGET = 1200;
// A ring's hole is cut this share of the radius inside its band, clear of the band's soft inner edge.
constexpr float ROUND_EDGE_SLACK = 0.02f;
// A round picture's polygon only has to hold it: a small disc is its square, a big one has at most
// ROUND_MAX_SIDES sides, each triangle costing more than the clear texels it leaves out; a ring's band
// is at least ROUND_MIN_SIDES quads.
constexpr float ROUND_SQUARE_PIXELS = 10.0f;
constexpr float ROUND_PIXELS_PER_SIDE = 6.0f;
constexpr int ROUND_MIN_SIDES = 8;
constexpr int ROUND_MAX_SIDES = 16;
// Perspective stretches spheres near the screen edges; culling allows for it.
constexpr float CULL_SLACK = 1.5f;

// The figures' pictures are lit from the upper left; the boxes agree.
const glm::vec3 LIGHT_DIRECTION = glm::normalize(glm::vec3(-0.8f, 0.5f, -0.3f));
// A hit squashes a figure for this long: wider and lower, then back.
constexpr double SQUASH_SECONDS = 0.14;
constexpr float SQUASH_WIDEN = 0.16f;
constexpr float SQUASH_LOWER = 0.14f;
// A corpse tips over in this share of its time, then fades.
constexpr float FALL_SHARE = 0.55f;
constexpr float SEEN_THROUGH_ALPHA = 0.5f;
constexpr float FRAME_DARKENING = 0.72f;
// Shares of a figure's picture an occluder must cover before its silhouette shows.
constexpr float SEEN_THROUGH_COVER = 0.3f;

// A radius of 9 pixels gives 4 sides, 30 gives 5 and is raised to 8, 60 gives 10, 200 gives 33 and
// is cut to 16. DrawFlatRound then rounds up to a multiple of four.
int RoundSides(float radiusPixels) {
    if (radiusPixels < ROUND_SQUARE_PIXELS) {
        return 4;
    }
    return std::clamp(static_cast<int>(radiusPixels / ROUND_PIXELS_PER_SIDE), ROUND_MIN_SIDES, ROUND_MAX_SIDES);
}

SDL_Color Shaded(Color color, float brightness) {
    return Color{color.r * brightness, color.g * brightness, color.b * brightness, color.a}.ToSDL();
}

// Whether a sphere can show on screen; spheres reaching behind the near plane always count.
bool MayShow(const CameraView& view, const glm::vec3& center, float radius) {
    const glm::vec3 local = view.ToView(center);
    // A sphere wholly before the near plane or past the far one is out. One that cuts the near
    // plane counts as visible, because ToScreen and the division by depth below make sense only in
    // front of it.
    if (local.z + radius < view.Near || local.z - radius > view.Far) {
        return false;
    }
    if (local.z - radius <= view.Near) {
        return true;
    }
    const glm::vec2 screen = view.ToScreen(local);
    const float reach = radius * view.Focal / local.z * CULL_SLACK;
    return screen.x + reach >= 0.0f && screen.x - reach <= view.Width && screen.y + reach >= 0.0f &&
           screen.y - reach <= view.Height;
}

glm::vec3 AnchorOf(const Visual& visual) {
    return visual.GetTransform().GetPosition() + VECTOR_UP * visual.VerticalOffset() +
           visual.AnimationOffset();
}

glm::vec3 ScaledSize(const Visual& visual) {
    return glm::abs(visual.Size() * visual.GetTransform().GetLossyScale()) * visual.AnimationScale();
}

// These shapes grow upwards from the anchor, the others surround it. CollectItems lifts the
// culling sphere by half the height for them, so a new standing shape has to be listed here or it
// may vanish at the screen's edge.
bool StandsOnAnchor(VisualShape shape) {
    return shape == VisualShape::CapsuleBillboard || shape == VisualShape::Box || shape == VisualShape::Figure;
}

float MaxChannel(Color color) {
    return std::max({color.r, color.g, color.b});
}

// A steady pseudo-random number in [-1, 1] from two integers.
float Jitter(int a, int b) {
    // Unsigned arithmetic, so overflow wraps and equal inputs give equal results. The low 16 bits,
    // 0 to 65535, are mapped to -1 to 1.
    uint32_t h = static_cast<uint32_t>(a) * 73856093u ^ static_cast<uint32_t>(b) * 19349663u;
    h ^= h >> 13;
    h *= 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFu) / 32767.5f - 1.0f;
}

// Goes round from the picture's top left: top right, bottom right, bottom left. Corner arrays
// paired with it must run in the same order, or the picture comes out turned or mirrored.
std::array<SDL_FPoint, 4> UvsOf(const WorldAtlas::Region& r) {
    return {SDL_FPoint{r.U0, r.V0}, SDL_FPoint{r.U1, r.V0}, SDL_FPoint{r.U1, r.V1}, SDL_FPoint{r.U0, r.V1}};
}

} // namespace

void WorldPass::SetGround(const glm::vec3& center, const glm::vec2& size, Color color) {
    _hasGround = true;
    _groundCenter = center;
    _groundSize = size;
    _groundColor = color;
}

// A tile size or trim width of 0 leaves that part out. The tiles also give way to a ground
// picture, while the trim is drawn over either.
void WorldPass::SetGroundPattern(float tileSize, Color tileColor, float trimWidth, Color trimColor) {
    _tileSize = tileSize;
    _tileColor = tileColor;
    _trimWidth = trimWidth;
    _trimColor = trimColor;
}

void WorldPass::AddBox(const glm::vec3& base, const glm::vec3& size, float yawDegrees, Color color) {
    _boxes.push_back({base, size, AngleAxis(yawDegrees, VECTOR_UP), color, 4, 1.0f, 0.0f, 0.0f});
}

void WorldPass::AddBox(const SceneryBox& box) {
    // Exactly four sides go to DrawBox, which uses the frame but neither TopScale nor Roughness;
    // other counts go to DrawPrism, which uses those two and no frame. Fewer than three sides make
    // no outline, so 3 is the least.
    _boxes.push_back({box.Base, box.Size, AngleAxis(box.YawDegrees, VECTOR_UP), box.Tint, std::max(3, box.Sides),
                      box.TopScale, box.Roughness, box.Frame});
}

void WorldPass::SetPictures(const Scenery& scenery) {
    _atlas.SetPictures(scenery.Pictures);
    _groundPicture = scenery.GroundPicture;
    // DrawGround steps over the ground by this size, so 0 would never reach the far edge.
    _groundPictureSize = std::max(0.01f, scenery.GroundPictureSize);
    _decals = scenery.Decals;
}

void WorldPass::Clear() {
    _hasGround = false;
    _tileSize = 0.0f;
    _trimWidth = 0.0f;
    _boxes.clear();
    _groundPicture = -1;
    _decals.clear();
    Corpses().Clear();
}

int WorldPass::Draw(SDL_Renderer* renderer, const Camera& camera) {
    // Has to come first: packing settles the white point and the regions that the steps below
    // read. When it gives null, the ground is drawn in its plain colour, and decals, figures and
    // corpses are left out.
    _texture = _atlas.Prepare(renderer);
    _batch.SetWhite(_atlas.White());
    _batch.SetView(CameraView::Of(camera));
    _batch.ResetTriangleCount();
    _figureRects.clear();
    DrawGround();
    // The ground alone is opaque, which the software rasteriser copies instead of blending.
    int calls = _batch.Flush(renderer, _texture);
    DrawDecals();
    DrawShadows();
    CollectItems();
    // Layer after layer in one call: the triangles are drawn in the order they were added.
    for (const Item& item : _items) {
        DrawItem(item);
    }
    // Last, so the silhouettes lie over the occluders; it also needs the rectangles that
    // DrawFigure recorded during the loop.
    DrawSeenThrough();
    return calls + _batch.Flush(renderer, _texture);
}

void WorldPass::CollectItems() {
    const CameraView& view = _batch.View();
    _items.clear();
    _placements.clear();
    // Counts the items as they are added. Each item gets one entry in _placements, an empty one
    // for kinds that need none, so Order still finds the right entry after sorting. An item added
    // without its placement would shift those that follow.
    uint32_t order = 0;
    for (const Box& box : _boxes) {
        const glm::vec3 middle = box.Base + VECTOR_UP * (box.Size.y * 0.5f);
        if (MayShow(view, middle, glm::length(box.Size) * 0.5f)) {
            _items.push_back({0, view.ToView(box.Base).z, order++, ItemKind::Box, &box});
            _placements.push_back({});
        }
    }
    for (const Visual* visual : Visuals().Items()) {
        const glm::vec3 anchor = AnchorOf(*visual);
        const glm::vec3 size = ScaledSize(*visual);
        const glm::vec3 middle =
            StandsOnAnchor(visual->Shape()) ? anchor + VECTOR_UP * (size.y * 0.5f) : anchor;
        if (MayShow(view, middle, glm::length(size) * 0.5f)) {
            _items.push_back({visual->Layer(), view.ToView(anchor).z, order++, ItemKind::Visual, visual});
            _placements.push_back({anchor, size});
        }
    }
    const FigureCorpses& corpses = Corpses();
    const double now = Time::TimeSinceStart();
    for (int i = 0; i < corpses.Count(); ++i) {
        const Corpse& corpse = corpses.At(i);
        const double age = now - corpse.DiedAt;
        // Corpses outside their time are skipped here, so DrawCorpse can count on a share of time
        // from 0 to below 1.
        if (age >= 0.0 && age < FigureCorpses::SECONDS && MayShow(view, corpse.Position, 2.0f * corpse.Scale)) {
            _items.push_back({0, view.ToView(corpse.Position).z, order++, ItemKind::Corpse, &corpse});
            _placements.push_back({});
        }
    }
    size_t particles = 0;
    for (const ParticleEffect* effect : ParticleEffects().Items()) {
        if (!effect->Particles().empty()) {
            const float depth = view.ToView(effect->GetTransform().GetPosition()).z;
            _items.push_back({effect->Settings().Layer, depth, order++, ItemKind::Particles, effect});
            _placements.push_back({});
            particles += effect->Settings().Streak ? 1 : effect->Particles().size();
        }
    }
    // Rounds up: 1200 particles give a stride of 1, 1201 give 2 and 3000 give 3, which draws about
    // 1000. Each effect starts at its first particle, so a tiny one is not thinned away.
    _particleStride = std::max<size_t>(1, (particles + PARTICLE_BUDGET - 1) / PARTICLE_BUDGET);
    // Lower layers first, and the farthest first within a layer. Equal depths fall back on the
    // order of adding, which is unique, so ties are settled the same way for the same list.
    std::sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
        if (a.Layer != b.Layer) {
            return a.Layer < b.Layer;
        }
        if (a.Depth != b.Depth) {
            return a.Depth > b.Depth;
        }
        return a.Order < b.Order;
    });
}

void WorldPass::DrawGround() {
    if (!_hasGround) {
        return;
    }
    const float hx = _groundSize.x * 0.5f;
    const float hz = _groundSize.y * 0.5f;
    const std::array<glm::vec3, 4> corners{
        _groundCenter + glm::vec3(-hx, 0.0f, -hz), _groundCenter + glm::vec3(hx, 0.0f, -hz),
        _groundCenter + glm::vec3(hx, 0.0f, hz), _groundCenter + glm::vec3(-hx, 0.0f, hz)};
    const glm::vec2 low{_groundCenter.x - hx, _groundCenter.z - hz};
    const glm::vec2 high{_groundCenter.x + hx, _groundCenter.z + hz};
    if (_groundPicture < 0 || _texture == nullptr) {
        _batch.AddWorldPolygon(corners, _groundColor.ToSDL());
    } else {
        // The material repeats in squares; the last row and column are cut to the edge.
        const WorldAtlas::Region region = _atlas.Picture(_groundPicture);
        const float size = _groundPictureSize;
        const float y = _groundCenter.y;
        for (float z = low.y; z < high.y; z += size) {
            for (float x = low.x; x < high.x; x += size) {
                // With a ground from -5 to 5 and a size of 4, the squares start at -5, -1 and 3;
                // the last ends at 5 instead of 7 and shows only half of the picture, which is cut
                // and not squeezed.
                const glm::vec2 to = glm::min(glm::vec2(x + size, z + size), high);
                const glm::vec3 middle{(x + to.x) * 0.5f, y, (z + to.y) * 0.5f};
                if (!MayShow(_batch.View(), middle, size)) {
                    continue;
                }
                const float u1 = region.U0 + (region.U1 - region.U0) * (to.x - x) / size;
                const float v0 = region.V1 - (region.V1 - region.V0) * (to.y - z) / size;
                const std::array<glm::vec3, 4> tile{glm::vec3(x, y, z), glm::vec3(to.x, y, z),
                                                    glm::vec3(to.x, y, to.y), glm::vec3(x, y, to.y)};
                const std::array<SDL_FPoint, 4> uvs{SDL_FPoint{region.U0, region.V1}, SDL_FPoint{u1, region.V1},
                                                    SDL_FPoint{u1, v0}, SDL_FPoint{region.U0, v0}};
                _batch.AddWorldPicture(tile, uvs, {255, 255, 255, 255});
            }
        }
    }
    if (_tileSize > 0.0f && _groundPicture < 0) {
        const SDL_Color tile = _tileColor.ToSDL();
        const int columns = static_cast<int>(std::ceil(_groundSize.x / _tileSize));
        const int rows = static_cast<int>(std::ceil(_groundSize.y / _tileSize));
        for (int row = 0; row < rows; ++row) {
            // Even rows start at column 0 and odd ones at 1, which makes a chequerboard over the
            // ground's own colour. Counts are rounded up and the last tiles clipped to the edge.
            for (int column = row % 2; column < columns; column += 2) {
                const glm::vec2 from =
                    low + _tileSize * glm::vec2(static_cast<float>(column), static_cast<float>(row));
                DrawGroundRectangle(from, glm::min(from + glm::vec2(_tileSize), high), tile);
            }
        }
    }
    if (_trimWidth > 0.0f) {
        const SDL_Color trim = _trimColor.ToSDL();
        // Two strips run the full length in x; the other two are shorter by the trim's width at
        // both ends, so a see-through colour is not laid twice in the corners.
        DrawGroundRectangle(low, {high.x, low.y + _trimWidth}, trim);
        DrawGroundRectangle({low.x, high.y - _trimWidth}, high, trim);
        DrawGroundRectangle({low.x, low.y + _trimWidth}, {low.x + _trimWidth, high.y - _trimWidth}, trim);
        DrawGroundRectangle({high.x - _trimWidth, low.y + _trimWidth}, {high.x, high.y - _trimWidth}, trim);
    }
}

// An axis-aligned rectangle on the ground between two (x, z) corners.
void WorldPass::DrawGroundRectangle(const glm::vec2& from, const glm::vec2& to, SDL_Color color) {
    const float y = _groundCenter.y;
    const std::array<glm::vec3, 4> corners{glm::vec3(from.x, y, from.y), glm::vec3(to.x, y, from.y),
                                           glm::vec3(to.x, y, to.y), glm::vec3(from.x, y, to.y)};
    _batch.AddWorldPolygon(corners, color);
}

void WorldPass::DrawDecals() {
    if (_texture == nullptr) {
        return;
    }
    const SDL_Color white{255, 255, 255, 255};
    const float y = _groundCenter.y + 0.01f;
    for (const SceneryDecal& decal : _decals) {
        const glm::vec3 center{decal.Center.x, y, decal.Center.y};
        // Half a square's diagonal is 0.71 of its side, so the full size as radius holds for any
        // yaw.
        if (!MayShow(_batch.View(), center, decal.Size)) {
            continue;
        }
        const glm::quat turn = AngleAxis(decal.YawDegrees, VECTOR_UP);
        const float h = decal.Size * 0.5f;
        const std::array<glm::vec3, 4> corners{center + turn * glm::vec3(-h, 0.0f, h), center + turn * glm::vec3(h, 0.0f, h),
                                               center + turn * glm::vec3(h, 0.0f, -h), center + turn * glm::vec3(-h, 0.0f, -h)};
        const std::array<SDL_FPoint, 4> uvs = UvsOf(_atlas.Picture(decal.Picture));
        _batch.AddWorldPicture(corners, uvs, white);
        _batch.MarkBlended();
    }
}

void WorldPass::DrawShadows() {
    const SDL_Color shadow = Color{0.0f, 0.0f, 0.0f, SHADOW_ALPHA}.ToSDL();
    for (const Visual* visual : Visuals().Items()) {
        if (!visual->CastsShadow()) {
            continue;
        }
        const Transform& transform = visual->GetTransform();
        const glm::vec3 position = transform.GetPosition();
        const glm::vec3 scale = glm::abs(transform.GetLossyScale());
        // The shadow lies at height 0 however high the visual is, so a leap does not lift it.
        // Shadows need no sorting, as they all go below the items.
        const glm::vec3 center{position.x, 0.0f, position.z};
        const float radius = visual->ShadowRadius();
        if (MayShow(_batch.View(), center, radius * std::max(scale.x, scale.z))) {
            DrawFlatPicture(center, radius * scale.x, radius * scale.z, shadow, _atlas.SoftDot());
        }
    }
}

void WorldPass::DrawItem(const Item& item) {
    switch (item.Kind) {
    case ItemKind::Box: {
        // Object is an untyped pointer and Kind alone says what it points at; the pairs set in
        // CollectItems have to agree with these casts.
        const Box& box = *static_cast<const Box*>(item.Object);
        if (box.Sides == 4) {
            DrawBox(box.Base, box.Size, box.Rotation, box.Tint, box.Frame);
        } else {
            DrawPrism(box);
        }
        break;
    }
    case ItemKind::Visual:
        DrawVisual(*static_cast<const Visual*>(item.Object), _placements[item.Order]);
        break;
    case ItemKind::Particles:
        DrawParticles(*static_cast<const ParticleEffect*>(item.Object));
        break;
    case ItemKind::Corpse:
        DrawCorpse(*static_cast<const Corpse*>(item.Object));
        break;
    }
}

int WorldPass::FacingOf(float yawDegrees) const {
    const glm::vec3& forward = _batch.View().Forward;
    const float camera = glm::degrees(std::atan2(forward.x, forward.z));
    const float step = 360.0f / Figures::FACINGS;
    // The yaw is taken relative to the camera. With 8 facings of 45 degrees, a difference of 350
    // gives 7.8, rounded to 8, which wraps to 0; -100 gives -2, and since % keeps the sign,
    // FACINGS is added to reach 6.
    const int facing = static_cast<int>(std::lround((yawDegrees - camera) / step));
    return ((facing % Figures::FACINGS) + Figures::FACINGS) % Figures::FACINGS;
}

// Draws the cell for the figure's facing and pose, lays the flash cell over it while it flashes,
// and records where it stood for DrawSeenThrough. A figure whose feet lie before the near plane is
// dropped, as its depth gives no usable scale.
void WorldPass::DrawFigure(const Visual& visual, const glm::vec3& anchor) {
    const WorldAtlas::FigureCells* cells = _texture != nullptr ? _atlas.Figure(visual.Figure()) : nullptr;
    const CameraView& view = _batch.View();
    const glm::vec3 local = view.ToView(anchor);
    if (cells == nullptr || local.z < view.Near) {
        return;
    }
    const FigureSheet& sheet = *cells->Sheet;
    const Transform& transform = visual.GetTransform();
    const glm::vec3 forward = transform.Forward();
    const int facing = FacingOf(glm::degrees(std::atan2(forward.x, forward.z)));
    const int pose = static_cast<int>(visual.Attacking() ? FigurePose::Attack : WalkPose(visual.WalkPhase()));
    const float scale = std::abs(transform.GetLossyScale().y) * visual.AnimationScale();
    // Screen pixels per pixel of the sheet: if a unit spans 40 pixels on screen and 80 in the
    // sheet, k is 0.5.
    float k = PixelsPerUnit(local.z) * scale / FigureSheet::PIXELS_PER_UNIT;
    float kx = k;
    float ky = k;
    const double sinceFlash = Time::TimeSinceStart() - visual.FlashStartedAt();
    // A negative start is taken as no flash. The wave is half a sine: 0 at the start, 1 after 0.07
    // seconds, 0 again at 0.14, so the figure is at most 16% wider and 14% lower and ends without
    // a jump.
    if (visual.FlashStartedAt() >= 0.0 && sinceFlash >= 0.0 && sinceFlash < SQUASH_SECONDS) {
        const auto wave = static_cast<float>(std::sin(glm::pi<double>() * sinceFlash / SQUASH_SECONDS));
        kx *= 1.0f + SQUASH_WIDEN * wave;
        ky *= 1.0f - SQUASH_LOWER * wave;
    }
    const glm::vec2 feet = view.ToScreen(local);
    const Color color = visual.GetColor();
    const auto alpha = static_cast<Uint8>(std::lround(std::clamp(color.a, 0.0f, 1.0f) * 255.0f));
    const FigureSheet::Rect& used = sheet.UsedPart(facing, pose);
    if (used.Empty()) {
        return;
    }
    const CellPlace place{feet, {kx, ky}};
    const std::array<glm::vec2, 4> corners = place.Corners(sheet, used);
    // The tint is white, so the visual's colour acts on this cell only through its alpha.
    _batch.AddScreenQuad(corners, UvsOf(_atlas.Cell(*cells, facing, pose)), {255, 255, 255, alpha});
    // The strongest channel of the emission colour sets how strongly the flash shows; its hue is
    // not used. The visual's alpha is multiplied in, so a faint figure does not flash at full
    // strength.
    const float flash = std::min(1.0f, MaxChannel(visual.GetColor(Visual::EMISSION_COLOR_PROPERTY))) * color.a;
    if (flash > 0.01f) {
        DrawCell(*cells, facing, FigureSheet::FLASH_COLUMN, place, {255, 255, 255, static_cast<Uint8>(std::lround(flash * 255.0f))});
    }
    // Corners gives the high corner at index 1 and the low one at 3. The place goes along, squash
    // included, so the silhouette lines up with the figure.
    _figureRects.push_back({corners[3], corners[1], local.z, &visual, place, facing});
}

std::array<glm::vec2, 4> WorldPass::CellPlace::Corners(const FigureSheet& sheet, const FigureSheet::Rect& used) const {
    // Sheet rows count downwards and screen y upwards, so the part's last row, Y1, gives the low
    // edge. With the anchor at (32, 60), a part from (20, 10) to (44, 60), a scale of 0.5 and feet
    // at (100, 200), low is (94, 200) and high is (106, 225).
    const glm::vec2 low{Feet.x + (static_cast<float>(used.X0) - sheet.AnchorX) * Scale.x,
                        Feet.y + (sheet.AnchorY - static_cast<float>(used.Y1)) * Scale.y};
    const glm::vec2 high{Feet.x + (static_cast<float>(used.X1) - sheet.AnchorX) * Scale.x,
                         Feet.y + (sheet.AnchorY - static_cast<float>(used.Y0)) * Scale.y};
    return {glm::vec2(low.x, high.y), high, glm::vec2(high.x, low.y), low};
}

void WorldPass::DrawCell(const WorldAtlas::FigureCells& cells, int facing, int column, const CellPlace& place,
                         SDL_Color tint) {
    const FigureSheet::Rect& used = cells.Sheet->UsedPart(facing, column);
    if (!used.Empty()) {
        _batch.AddScreenQuad(place.Corners(*cells.Sheet, used), UvsOf(_atlas.Cell(cells, facing, column)), tint);
    }
}

void WorldPass::DrawCorpse(const Corpse& corpse) {
    const WorldAtlas::FigureCells* cells = _texture != nullptr ? _atlas.Figure(corpse.Figure) : nullptr;
    const CameraView& view = _batch.View();
    const glm::vec3 local = view.ToView(corpse.Position);
    if (cells == nullptr || local.z < view.Near) {
        return;
    }
    const FigureSheet& sheet = *cells->Sheet;
    const float t = static_cast<float>(Time::TimeSinceStart() - corpse.DiedAt) / FigureCorpses::SECONDS;
    // The fall ends at 0.55 of the time and its progress is squared: halfway through, the angle is
    // a quarter of the full 81 degrees, about 20. The sign of Side picks the direction, a positive
    // one tipping the head to the right.
    const float fall = std::min(1.0f, t / FALL_SHARE);
    // Tips over faster and faster, as a body does.
    const float angle = corpse.Side * glm::half_pi<float>() * 0.9f * fall * fall;
    // Opaque while falling, then down in a straight line: 0.5 at t = 0.775 and 0 at t = 1.
    const float fade = t < FALL_SHARE ? 1.0f : 1.0f - (t - FALL_SHARE) / (1.0f - FALL_SHARE);
    const float k = PixelsPerUnit(local.z) * corpse.Scale / FigureSheet::PIXELS_PER_UNIT;
    const glm::vec2 feet = view.ToScreen(local);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const auto place = [&](float x, float y) {
        // Pixels of the cell from its top left to the screen, turned about the feet.
        const glm::vec2 d{(x - sheet.AnchorX) * k, (sheet.AnchorY - y) * k};
        // A clockwise turn for positive angles: the point straight above the feet, (0, 1), goes to
        // (s, c).
        return feet + glm::vec2(d.x * c + d.y * s, -d.x * s + d.y * c);
    };
    const auto alpha = static_cast<Uint8>(std::lround(std::clamp(fade, 0.0f, 1.0f) * 255.0f));
    const int facing = FacingOf(corpse.Yaw);
    const auto drawCell = [&](int column, Uint8 opacity) {
        const FigureSheet::Rect& used = sheet.UsedPart(facing, column);
        if (used.Empty()) {
            return;
        }
        const auto x0 = static_cast<float>(used.X0);
        const auto y0 = static_cast<float>(used.Y0);
        const auto x1 = static_cast<float>(used.X1);
        const auto y1 = static_cast<float>(used.Y1);
        const std::array<glm::vec2, 4> corners{place(x0, y0), place(x1, y0), place(x1, y1), place(x0, y1)};
        _batch.AddScreenQuad(corners, UvsOf(_atlas.Cell(*cells, facing, column)), {255, 255, 255, opacity});
    };
    drawCell(static_cast<int>(FigurePose::Stand), alpha);
    // White as it goes down: the killing blow's flash, fading.
    const float flash = std::max(0.0f, 1.0f - t * 3.0f) * fade;
    if (flash > 0.01f) {
        drawCell(FigureSheet::FLASH_COLUMN, static_cast<Uint8>(std::lround(flash * 255.0f)));
    }
}

// Compares the figures drawn in this frame by their rectangles, not by their pixels. Only
// DrawFigure records rectangles, so only a figure can hide a figure here.
void WorldPass::DrawSeenThrough() {
    for (const FigureRect& hidden : _figureRects) {
        if (!hidden.Owner->SeenThrough()) {
            continue;
        }
        const glm::vec2 size = hidden.High - hidden.Low;
        const float area = size.x * size.y;
        bool covered = false;
        for (const FigureRect& other : _figureRects) {
            // Figures that show through do not hide one another, which also rules out the figure
            // itself; one at the same depth or farther is not in front.
            if (other.Owner->SeenThrough() || other.Depth >= hidden.Depth) {
                continue;
            }
            const glm::vec2 overlap = glm::min(hidden.High, other.High) - glm::max(hidden.Low, other.Low);
            // Both sides are tested first because two negative ones would multiply to a positive
            // area. One occluder has to reach the share by itself: for a 40 by 100 rectangle an
            // overlap of 35 by 40 is 1400 of 4000 and enough, while two of 800 each are not added
            // up.
            if (overlap.x > 0.0f && overlap.y > 0.0f && overlap.x * overlap.y >= SEEN_THROUGH_COVER * area) {
                covered = true;
                break;
            }
        }
        if (!covered) {
            continue;
        }
        const Visual& visual = *hidden.Owner;
        const Color tint = Color::Lerp(visual.GetColor(), {1.0f, 1.0f, 1.0f, 1.0f}, 0.35f);
        SDL_Color sdl = tint.ToSDL();
        sdl.a = static_cast<Uint8>(std::lround(SEEN_THROUGH_ALPHA * 255.0f));
        // Figure cannot give null here: a rectangle is recorded only for a figure the atlas had,
        // and nothing is packed in between.
        DrawCell(*_atlas.Figure(visual.Figure()), hidden.Facing, FigureSheet::FLASH_COLUMN, hidden.Place, sdl);
    }
}

void WorldPass::DrawVisual(const Visual& visual, const Placement& placement) {
    const CameraView& view = _batch.View();
    const glm::vec3& anchor = placement.Anchor;
    const glm::vec3& size = placement.Size;
    const Color color = visual.DrawColor();
    const SDL_Color sdlColor = color.ToSDL();
    const glm::vec3 scale = glm::abs(visual.GetTransform().GetLossyScale()) * visual.AnimationScale();
    switch (visual.Shape()) {
    case VisualShape::Disc:
        // Size().x is the diameter on both axes and only the scale differs, so an uneven scale
        // makes an ellipse.
        DrawFlatRound(anchor, size.x * 0.5f, visual.Size().x * 0.5f * scale.z, sdlColor, _atlas.Disc(), 0.0f);
        break;
    case VisualShape::Ring: {
        // The band as a share of the radius, guarded against a radius of 0. A thickness of 0.1 on
        // a diameter of 2 gives 0.1; the nearest ring picture has about 0.091, so RingInner gives
        // 0.909.
        const float band = visual.RingThickness() * scale.x / std::max(1e-4f, size.x * 0.5f);
        DrawFlatRound(anchor, size.x * 0.5f, visual.Size().x * 0.5f * scale.z, sdlColor, _atlas.Ring(band),
                      WorldAtlas::RingInner(band));
        break;
    }
    case VisualShape::Sphere: {
        const glm::vec3 local = view.ToView(anchor);
        if (local.z >= view.Near) {
            const float radius = size.x * 0.5f * PixelsPerUnit(local.z);
            DrawScreenPicture(view.ToScreen(local), radius, sdlColor, _atlas.Disc());
        }
        break;
    }
    case VisualShape::CapsuleBillboard: {
        const float radius = size.x * 0.5f;
        // A capsule is at least as high as it is wide, else the cap middles would swap places.
        // With a radius of 0.5 and a height of 2 they lie 0.5 and 1.5 above the anchor.
        const float height = std::max(size.y, 2.0f * radius);
        const glm::vec3 bottom = view.ToView(anchor + VECTOR_UP * radius);
        const glm::vec3 top = view.ToView(anchor + VECTOR_UP * (height - radius));
        if (bottom.z >= view.Near && top.z >= view.Near) {
            const float pixels = radius * PixelsPerUnit((bottom.z + top.z) * 0.5f);
            DrawCapsulePicture(view.ToScreen(bottom), view.ToScreen(top), pixels, sdlColor);
        }
        break;
    }
    case VisualShape::Diamond: {
        const glm::vec3 center = view.ToView(anchor);
        const glm::vec3 top = view.ToView(anchor + VECTOR_UP * (size.y * 0.5f));
        const glm::vec3 bottom = view.ToView(anchor - VECTOR_UP * (size.y * 0.5f));
        // A point before the near plane has no usable place on screen, so all three are tested.
        // The width comes from the middle's depth alone and runs along the screen, so a diamond
        // faces the camera at any yaw.
        if (center.z >= view.Near && top.z >= view.Near && bottom.z >= view.Near) {
            const glm::vec2 middle = view.ToScreen(center);
            const float halfWidth = size.x * 0.5f * PixelsPerUnit(center.z);
            const std::array<glm::vec2, 4> points{view.ToScreen(top), middle + glm::vec2(halfWidth, 0.0f),
                                                  view.ToScreen(bottom), middle - glm::vec2(halfWidth, 0.0f)};
            _batch.AddScreenPolygon(points, sdlColor);
        }
        break;
    }
    case VisualShape::Quad: {
        const glm::quat rotation = visual.GetTransform().GetRotation();
        const float hx = size.x * 0.5f;
        const float hz = size.z * 0.5f;
        const std::array<glm::vec3, 4> corners{
            anchor + rotation * glm::vec3(-hx, 0.0f, -hz), anchor + rotation * glm::vec3(hx, 0.0f, -hz),
            anchor + rotation * glm::vec3(hx, 0.0f, hz), anchor + rotation * glm::vec3(-hx, 0.0f, hz)};
        _batch.AddWorldPolygon(corners, sdlColor);
        break;
    }
    case VisualShape::Box:
        DrawBox(anchor, size, visual.GetTransform().GetRotation(), color);
        break;
    case VisualShape::Figure:
        DrawFigure(visual, anchor);
        break;
    }
}

void WorldPass::DrawParticles(const ParticleEffect& effect) {
    const CameraView& view = _batch.View();
    const ParticleSettings& settings = effect.Settings();
    const std::span<const ParticleEffect::Particle> particles = effect.Particles();
    if (settings.Streak && particles.size() >= 2) {
        DrawStreak(settings, particles);
        return;
    }
    for (size_t i = 0; i < particles.size(); i += _particleStride) {
        const ParticleEffect::Particle& particle = particles[i];
        const glm::vec3 local = view.ToView(particle.Position);
        if (local.z < view.Near) {
            continue;
        }
        const auto [radius, color] = LookOf(settings, particle, local.z);
        if (radius < MIN_PARTICLE_PIXELS) {
            continue;
        }
        DrawScreenPicture(view.ToScreen(local), radius, color, _atlas.Disc());
    }
}

std::pair<float, SDL_Color> WorldPass::LookOf(const ParticleSettings& settings,
                                              const ParticleEffect::Particle& particle, float depth) const {
    // Size and colour run in a straight line from start to end over the lifetime. With sizes of
    // 0.4 and 0.1, halfway through, the diameter is 0.25 and the radius 0.125 units, turned into
    // pixels at the given depth.
    const float t = particle.Age / settings.Lifetime;
    const float diameter = settings.StartSize + (settings.EndSize - settings.StartSize) * t;
    return {diameter * 0.5f * PixelsPerUnit(depth), Color::Lerp(settings.StartColor, settings.EndColor, t).ToSDL()};
}

void WorldPass::DrawStreak(const ParticleSettings& settings, std::span<const ParticleEffect::Particle> particles) {
    const CameraView& view = _batch.View();
    const ParticleEffect::Particle* newest = &particles.front();
    const ParticleEffect::Particle* oldest = &particles.front();
    // One pass finds both ends, so the particles need no order. Those in between do not bend the
    // streak, which runs straight from oldest to newest.
    for (const ParticleEffect::Particle& particle : particles) {
        newest = particle.Age < newest->Age ? &particle : newest;
        oldest = particle.Age > oldest->Age ? &particle : oldest;
    }
    const glm::vec3 head = view.ToView(newest->Position);
    const glm::vec3 tail = view.ToView(oldest->Position);
    if (head.z < view.Near || tail.z < view.Near) {
        return;
    }
    const auto [headRadius, headColor] = LookOf(settings, *newest, head.z);
    const auto [tailRadius, tailColor] = LookOf(settings, *oldest, tail.z);
    // The disc's middle column: solid across with soft sides, the same all along.
    const WorldAtlas::Region disc = _atlas.Disc();
    const float middle = (disc.U0 + disc.U1) * 0.5f;
    const std::array<SDL_FPoint, 4> uvs{SDL_FPoint{middle, disc.V0}, SDL_FPoint{middle, disc.V0},
                                        SDL_FPoint{middle, disc.V1}, SDL_FPoint{middle, disc.V1}};
    const glm::vec2 from = view.ToScreen(tail);
    const glm::vec2 to = view.ToScreen(head);
    // Shorter than its head's radius, a streak has no clear direction, and none at all when both
    // ends coincide, so the head's disc stands for it.
    if (glm::distance(from, to) < std::max(headRadius, MIN_PARTICLE_PIXELS)) {
        DrawScreenPicture(to, headRadius, headColor, disc);
        return;
    }
    _batch.AddScreenStreak(from, tailRadius, tailColor, to, headRadius, headColor, uvs);
}

void WorldPass::DrawBox(const glm::vec3& base, const glm::vec3& size, const glm::quat& rotation,
                        Color color, float frame) {
    struct Face {
        glm::vec3 Normal;
        glm::vec3 Axis1;
        glm::vec3 Axis2;
    };
    // Local normals with two in-face axes each, so the corners go round the face in order.
    static const std::array<Face, 6> FACES{{
        {{0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},
        {{0.0f, -1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},
        {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},
        {{-1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},
        {{0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}},
        {{0.0f, 0.0f, -1.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}},
    }};
    const glm::vec3 half = size * 0.5f;
    // The base is the middle of the bottom; the way up to the box's middle turns with the
    // rotation, so a tilted box tips about its foot.
    const glm::vec3 middle = base + rotation * glm::vec3(0.0f, half.y, 0.0f);
    const glm::vec3 eye = _batch.View().Position;
    for (const Face& face : FACES) {
        const glm::vec3 normal = rotation * face.Normal;
        const glm::vec3 faceCenter = middle + rotation * (face.Normal * half);
        // When the line from the eye to the face runs along the normal or at a right angle to it,
        // the face looks away. A box is convex, so the faces left do not cover each other and can
        // be drawn in table order.
        if (glm::dot(normal, faceCenter - eye) >= 0.0f) {
            continue;
        }
        const glm::vec3 a = rotation * (face.Axis1 * half);
        const glm::vec3 b = rotation * (face.Axis2 * half);
        const std::array<glm::vec3, 4> corners{faceCenter - a - b, faceCenter + a - b, faceCenter + a + b,
                                               faceCenter - a + b};
        const float light = std::max(0.0f, glm::dot(normal, LIGHT_DIRECTION));
        const float brightness = MIN_FACE_BRIGHTNESS + (1.0f - MIN_FACE_BRIGHTNESS) * light;
        if (frame <= 0.0f) {
            _batch.AddWorldPolygon(corners, Shaded(color, brightness));
            continue;
        }
        // The darker frame, the panel inside it, and a plank across the panel.
        _batch.AddWorldPolygon(corners, Shaded(color, brightness * FRAME_DARKENING));
        // The frame is a share of the whole side: at 0.1 the panel keeps 80% and leaves 10% on
        // either side.
        const glm::vec3 inA = a * (1.0f - 2.0f * frame);
        const glm::vec3 inB = b * (1.0f - 2.0f * frame);
        const std::array<glm::vec3, 4> panel{faceCenter - inA - inB, faceCenter + inA - inB, faceCenter + inA + inB,
                                             faceCenter - inA + inB};
        _batch.AddWorldPolygon(panel, Shaded(color, brightness));
        // The plank runs between two opposite corners of the panel and laps a little over the
        // frame there. Its half width is measured along the second axis: 0.12 of the panel's half
        // for a frame of 0.1.
        const glm::vec3 plank = inB * (frame * 1.2f);
        const std::array<glm::vec3, 4> brace{faceCenter - inA - inB + plank, faceCenter - inA - inB - plank,
                                             faceCenter + inA + inB - plank, faceCenter + inA + inB + plank};
        _batch.AddWorldPolygon(brace, Shaded(color, brightness * FRAME_DARKENING));
    }
}

void WorldPass::DrawPrism(const Box& box) {
    std::array<glm::vec3, GeometryBatch::MAX_POLYGON_POINTS> bottom{};
    std::array<glm::vec3, GeometryBatch::MAX_POLYGON_POINTS> top{};
    const int sides = std::min(box.Sides, GeometryBatch::MAX_POLYGON_POINTS);
    const glm::vec3 half = box.Size * 0.5f;
    // The seed comes from the place, so a prism keeps its shape from frame to frame as long as it
    // stands still.
    const int seed = static_cast<int>(std::lround(box.Base.x * 7.0f + box.Base.z * 13.0f));
    for (int i = 0; i < sides; ++i) {
        const float angle = glm::two_pi<float>() * (static_cast<float>(i) + 0.5f) / static_cast<float>(sides);
        // Each corner moves in or out by up to Roughness: 0.2 gives 0.8 to 1.2 of the radius. The
        // top reuses the same corners scaled, so its edges stay in line with the bottom's.
        const float push = 1.0f + box.Roughness * Jitter(seed, i);
        const glm::vec3 ring{std::cos(angle) * half.x * push, 0.0f, std::sin(angle) * half.z * push};
        bottom[static_cast<size_t>(i)] = box.Base + box.Rotation * ring;
        // The top leans a little off the middle, as stones sit.
        const glm::vec3 lean{box.Roughness * 0.3f * half.x * Jitter(seed, 99), box.Size.y,
                             box.Roughness * 0.3f * half.z * Jitter(seed, 98)};
        // The lean does not depend on i, so the top moves as one piece and stays flat.
        top[static_cast<size_t>(i)] = box.Base + box.Rotation * (ring * box.TopScale + lean);
    }
    const glm::vec3 eye = _batch.View().Position;
    for (int i = 0; i < sides; ++i) {
        const auto a = static_cast<size_t>(i);
        const auto b = static_cast<size_t>((i + 1) % sides);
        const std::array<glm::vec3, 4> face{bottom[a], bottom[b], top[b], top[a]};
        const glm::vec3 middle = (bottom[a] + bottom[b] + top[a] + top[b]) * 0.25f;
        // The cross product's sign depends on the winding, so the normal is turned to point away
        // from the prism's middle before culling and lighting use it.
        glm::vec3 normal = glm::normalize(glm::cross(top[a] - bottom[a], bottom[b] - bottom[a]));
        if (glm::dot(normal, middle - (box.Base + VECTOR_UP * half.y)) < 0.0f) {
            normal = -normal;
        }
        if (glm::dot(normal, middle - eye) >= 0.0f) {
            continue;
        }
        const float light = std::max(0.0f, glm::dot(normal, LIGHT_DIRECTION));
        _batch.AddWorldPolygon(face, Shaded(box.Tint, MIN_FACE_BRIGHTNESS + (1.0f - MIN_FACE_BRIGHTNESS) * light));
    }
    // The top is added last and without a facing test, so it lies over the sides; the bottom is
    // not drawn. Its light is that of a level face.
    const float light = std::max(0.0f, LIGHT_DIRECTION.y);
    _batch.AddWorldPolygon(std::span(top.data(), static_cast<size_t>(sides)),
                           Shaded(box.Tint, MIN_FACE_BRIGHTNESS + (1.0f - MIN_FACE_BRIGHTNESS) * light));
}

void WorldPass::DrawFlatPicture(const glm::vec3& center, float radiusX, float radiusZ, SDL_Color color,
                                const WorldAtlas::Region& picture) {
    const std::array<glm::vec3, 4> corners{center + glm::vec3(-radiusX, 0.0f, radiusZ),
                                           center + glm::vec3(radiusX, 0.0f, radiusZ),
                                           center + glm::vec3(radiusX, 0.0f, -radiusZ),
                                           center + glm::vec3(-radiusX, 0.0f, -radiusZ)};
    _batch.AddWorldPicture(corners, UvsOf(picture), color);
    _batch.MarkBlended();
}

void WorldPass::DrawFlatRound(const glm::vec3& center, float radiusX, float radiusZ, SDL_Color color,
                              const WorldAtlas::Region& picture, float inner) {
    const glm::vec3 local = _batch.View().ToView(center);
    // The side count below needs the size in pixels, which a centre before the near plane cannot
    // give, so the plain square is used.
    if (local.z < _batch.View().Near) {
        DrawFlatPicture(center, radiusX, radiusZ, color, picture);
        return;
    }
    // A polygon round the picture's edge (and, for a ring, an annulus of quads round its band) instead
    // of its square: the see-through texels cost the software rasteriser as much as the seen ones.
    const float pixels = std::max(radiusX, radiusZ) * PixelsPerUnit(local.z);
    // A multiple of four: with the corners half a step off the axes, the polygon's widest points lie on
    // them, inside the picture's square; other counts reach past it into the neighbouring pictures.
    const int wanted = inner > 0.0f ? std::max(ROUND_MIN_SIDES, RoundSides(pixels)) : RoundSides(pixels);
    // Rounds up to a multiple of four: 10 becomes 12. At 12 the step is 30 degrees, outer is 1 /
    // cos 15 = 1.035, and the corner at 15 degrees has x = 1.035 * 0.966 = 1, right on the
    // picture's edge. At 4 the polygon is the square itself.
    const int sides = std::min((wanted + 3) / 4 * 4, GeometryBatch::MAX_POLYGON_POINTS);
    const float step = glm::two_pi<float>() / static_cast<float>(sides);
    // Corners half a step off the axes on a circumscribed polygon stay inside the picture's square.
    const float outer = 1.0f / std::cos(step * 0.5f);
    // The straight edges between corners at this radius run nearer the middle than the corners do,
    // so they do not cut into the band.
    const float hole = std::max(0.0f, inner - ROUND_EDGE_SLACK);
    const float du = (picture.U1 - picture.U0) * 0.5f;
    const float dv = (picture.V1 - picture.V0) * 0.5f;
    const float mu = picture.U0 + du;
    const float mv = picture.V0 + dv;
    const auto corner = [&](int i, float r, glm::vec3& world, SDL_FPoint& uv) {
        const float angle = step * (static_cast<float>(i) + 0.5f);
        const float x = std::cos(angle) * r;
        const float z = std::sin(angle) * r;
        world = center + glm::vec3(x * radiusX, 0.0f, z * radiusZ);
        // v runs against z, as the picture's top lies at +z.
        uv = {mu + x * du, mv - z * dv};
    };
    if (hole <= 0.0f) {
        std::array<glm::vec3, GeometryBatch::MAX_POLYGON_POINTS> corners{};
        std::array<SDL_FPoint, GeometryBatch::MAX_POLYGON_POINTS> uvs{};
        for (int i = 0; i < sides; ++i) {
            corner(i, outer, corners[static_cast<size_t>(i)], uvs[static_cast<size_t>(i)]);
        }
        _batch.AddWorldPicture(std::span(corners.data(), static_cast<size_t>(sides)),
                               std::span(uvs.data(), static_cast<size_t>(sides)), color);
    } else {
        std::array<glm::vec3, 4> quad{};
        std::array<SDL_FPoint, 4> uvs{};
        for (int i = 0; i < sides; ++i) {
            corner(i, hole, quad[0], uvs[0]);
            corner(i, outer, quad[1], uvs[1]);
            // At the last side i + 1 equals sides, a full turn on, which is corner 0 again, so no
            // wrapping is needed.
            corner(i + 1, outer, quad[2], uvs[2]);
            corner(i + 1, hole, quad[3], uvs[3]);
            _batch.AddWorldPicture(quad, uvs, color);
        }
    }
    _batch.MarkBlended();
}

// The disc picture's halves as the caps and its middle row stretched between them: three quads, where a
// fan round the stadium would lay slivers as long as it across the screen.
void WorldPass::DrawCapsulePicture(const glm::vec2& bottom, const glm::vec2& top, float radius, SDL_Color color) {
    const WorldAtlas::Region disc = _atlas.Disc();
    const glm::vec2 axis = top - bottom;
    const float length = std::sqrt(axis.x * axis.x + axis.y * axis.y);
    // Catches a length of 0, where the axis has no direction, and a NaN too, which passes no
    // comparison. A capsule seen along its axis, or as wide as it is high, ends here.
    if (!(length > 0.0f)) {
        DrawScreenPicture(bottom, radius, color, disc);
        return;
    }
    // Along the axis and across it, both as long as the radius. With bottom at (100, 100), top at
    // (100, 160) and a radius of 20, up is (0, 20) and side (20, 0): the caps take y 160 to 180
    // and 80 to 100, the body what lies between.
    const glm::vec2 up = axis / length * radius;
    const glm::vec2 side{up.y, -up.x};
    const float middle = (disc.V0 + disc.V1) * 0.5f;
    const auto row = [&](float v0, float v1) {
        return std::array<SDL_FPoint, 4>{SDL_FPoint{disc.U0, v0}, SDL_FPoint{disc.U1, v0}, SDL_FPoint{disc.U1, v1},
                                         SDL_FPoint{disc.U0, v1}};
    };
    _batch.AddScreenQuad({top + up - side, top + up + side, top + side, top - side}, row(disc.V0, middle), color);
    _batch.AddScreenQuad({top - side, top + side, bottom + side, bottom - side}, row(middle, middle), color);
    _batch.AddScreenQuad({bottom - side, bottom + side, bottom + side - up, bottom - side - up}, row(middle, disc.V1),
                         color);
}

void WorldPass::DrawScreenPicture(const glm::vec2& center, float radius, SDL_Color color,
                                  const WorldAtlas::Region& picture) {
    const std::array<glm::vec2, 4> corners{center + glm::vec2(-radius, radius), center + glm::vec2(radius, radius),
                                           center + glm::vec2(radius, -radius), center + glm::vec2(-radius, -radius)};
    _batch.AddScreenQuad(corners, UvsOf(picture), color);
}

// A focal length of 800 at depth 10 makes 80 pixels. The callers check the depth against the near
// plane first, as 0 or less gives no usable scale.
float WorldPass::PixelsPerUnit(float depth) const {
    return _batch.View().Focal / depth;
}

} // namespace engine::detail
