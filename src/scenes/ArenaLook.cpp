/*
 * Turns an arena's description into things to draw: a painted ground picture, small decal pictures
 * scattered over it, and boxes for the border and the obstacles. Dress drives it all, painting the
 * ground first, then the decals, then adding edge and obstacles to the same scenery. Nothing here
 * uses a random generator; variation comes from hashing pixel positions, loop counters and a seed
 * made from the arena's name, so the same arena looks the same each time. Pictures are built pixel
 * by pixel as packed 32-bit colours with straight alpha.
 */
#include "scenes/ArenaLook.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

namespace Scenes::ArenaLook {
namespace {

using Data::GroundMaterial;
using engine::Color;

// The slabs and plates in ToneAt are a quarter and a half of this, 64 and 128 pixels, so a whole
// number of them fits and the pattern meets itself at the picture's edge. Another size should stay
// divisible by four.
constexpr int GROUND_PIXELS = 256;
constexpr int DECAL_PIXELS = 64;
// One decal per this many square world units of ground.
constexpr float DECAL_AREA = 10.0f;
// A target, not an exact length: AlongSide stretches or shrinks the pieces to fill a side evenly.
constexpr float SEGMENT_LENGTH = 4.0f;
constexpr float EDGE_THICKNESS = 0.9f;

// A steady hash of integers to [0, 1).
float Hash(int a, int b, int c = 0) {
    // Unsigned arithmetic wraps on overflow by definition, so large or negative inputs are fine
    // and give the same value each time.
    uint32_t h = static_cast<uint32_t>(a) * 374761393u + static_cast<uint32_t>(b) * 668265263u +
                 static_cast<uint32_t>(c) * 2147483647u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Only 24 bits are kept because a float holds them exactly. The largest result is
    // 16777215/16777216, so 1 is never returned, and scaling by a count and truncating gives a
    // valid index.
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0x1000000);
}

// Smooth noise that repeats every `period` cells.
float Noise(float x, float y, int period, int seed) {
    // floor, not a plain cast, so that a negative coordinate falls into the cell below it and the
    // fraction stays between 0 and 1.
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    const auto at = [&](int i, int j) {
        // The second modulo handles negative cells: with period 8, -1 becomes 7. Cell 8 becomes 0,
        // which is what joins the last cell to the first.
        return Hash(((i % period) + period) % period, ((j % period) + period) % period, seed);
    };
    // Eases the fraction so the slope is zero at the cell corners and no grid lines show: 0.25
    // becomes about 0.16, while 0.5 stays 0.5.
    const float sx = fx * fx * (3.0f - 2.0f * fx);
    const float sy = fy * fy * (3.0f - 2.0f * fy);
    const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

uint32_t Pack(float r, float g, float b, float a = 1.0f) {
    // Clamping comes before the conversion, so a tone that pushes a channel past 1 saturates
    // instead of spilling into the next byte.
    const auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    // Red sits in the lowest byte and alpha in the highest: opaque red packs to 0xFF0000FF. Dab
    // unpacks with the same shifts, so both must change together.
    return byte(r) | byte(g) << 8 | byte(b) << 16 | byte(a) << 24;
}

// Only the colour is scaled; the alpha of the base is ignored in favour of the parameter.
uint32_t Toned(Color base, float tone, float alpha = 1.0f) {
    return Pack(base.r * tone, base.g * tone, base.b * tone, alpha);
}

// A tone around 1 for each pixel of a material: the pattern the picture shows.
float ToneAt(GroundMaterial material, int x, int y) {
    const float u = static_cast<float>(x) / GROUND_PIXELS;
    const float v = static_cast<float>(y) / GROUND_PIXELS;
    // The multiplier equals the period here and in the next line, so the noise wraps exactly at
    // the picture's edge. Subtracting 0.5 centres the value on zero, so it lightens as often as it
    // darkens.
    const float soft = Noise(u * 8.0f, v * 8.0f, 8, 1) - 0.5f;
    const float fine = Noise(u * 64.0f, v * 64.0f, 64, 2) - 0.5f;
    const float grain = Hash(x, y, 3) - 0.5f;
    switch (material) {
    case GroundMaterial::Grass: {
        // Soft patches and short blades.
        const float blades = Noise(u * 128.0f, v * 32.0f, 128, 4) > 0.72f ? 0.07f : 0.0f;
        // The small constant at the end offsets the average brightening that the blades add.
        return 1.0f + 0.1f * soft + 0.06f * fine + blades - 0.03f;
    }
    case GroundMaterial::Sand: {
        // Twelve whole waves fit down the picture, so the last runs into the first. The soft noise
        // shifts the phase by up to three quarters of a wave, which bends the ripples.
        const float ripple = std::sin((v * 12.0f + soft * 1.5f) * glm::two_pi<float>());
        return 1.0f + 0.035f * ripple + 0.05f * soft + 0.05f * grain;
    }
    case GroundMaterial::Stone: {
        // Slabs two world units square, every other row shifted by half.
        constexpr int SLAB = GROUND_PIXELS / 4;
        const int row = y / SLAB;
        const int shifted = x + (row % 2) * SLAB / 2;
        // The modulo gives both halves of a slab cut by the picture's edge the same column. In row
        // 1 the shift is 32, so x = 230 becomes 262 and column 0, the same as x = 10, and the two
        // halves share one tone.
        const int column = (shifted / SLAB) % 4;
        // The joint is the first two pixels of each slab in both directions; the neighbouring slab
        // supplies the joint on the far sides.
        const bool mortar = (y % SLAB) < 2 || (shifted % SLAB) < 2;
        if (mortar) {
            return 0.8f;
        }
        // The hash takes the slab's column and row, not the pixel, so a whole slab shares one
        // shade between 0.96 and 1.04.
        return 0.96f + 0.08f * Hash(column, row, 5) + 0.04f * fine + 0.03f * grain;
    }
    case GroundMaterial::Dirt:
        return 1.0f + 0.12f * soft + 0.07f * fine + 0.04f * grain;
    case GroundMaterial::Snow:
        return 1.0f + 0.05f * soft + 0.025f * fine;
    case GroundMaterial::Metal: {
        // Plates four world units square with seams and a rivet in each corner; brushed streaks.
        constexpr int PLATE = GROUND_PIXELS / 2;
        const int px = x % PLATE;
        const int py = y % PLATE;
        if (px < 2 || py < 2) {
            return 0.78f;
        }
        // Distance to the nearer plate edge, which folds the four corners into one: px = 120 gives
        // 8, the same as px = 8. A single circle test then draws all four rivets, each with a
        // radius of 3 pixels.
        const int cx = std::min(px, PLATE - px);
        const int cy = std::min(py, PLATE - py);
        if ((cx - 8) * (cx - 8) + (cy - 8) * (cy - 8) < 9) {
            return 1.12f;
        }
        // Two cells across against 96 down stretches the noise into long horizontal streaks.
        const float streak = Noise(u * 2.0f, v * 96.0f, 2, 6) - 0.5f;
        return 0.99f + 0.05f * streak + 0.04f * Hash(x / PLATE, y / PLATE, 7) + 0.015f * grain;
    }
    case GroundMaterial::Plain:
        break;
    }
    return 1.0f;
}

engine::SceneryPicture Blank(int size) {
    engine::SceneryPicture picture;
    picture.Width = size;
    picture.Height = size;
    // Zero means alpha 0, so whatever a decal does not paint stays transparent.
    picture.Pixels.assign(static_cast<size_t>(size * size), 0u);
    return picture;
}

// Paints a soft-edged disc of `color` over the picture (straight alpha, "over").
void Dab(engine::SceneryPicture& picture, float cx, float cy, float rx, float ry, Color color) {
    // The bounds are clipped to the picture, so a disc may hang over the edge; one entirely
    // outside leaves an empty range. The extra pixel makes up for truncation.
    const int x0 = std::max(0, static_cast<int>(cx - rx - 1.0f));
    const int x1 = std::min(picture.Width - 1, static_cast<int>(cx + rx + 1.0f));
    const int y0 = std::max(0, static_cast<int>(cy - ry - 1.0f));
    const int y1 = std::min(picture.Height - 1, static_cast<int>(cy + ry + 1.0f));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            // Measured from the pixel's centre and scaled by the radii, so a reach of 1 is the rim
            // of the ellipse whatever its shape.
            const float dx = (static_cast<float>(x) + 0.5f - cx) / rx;
            const float dy = (static_cast<float>(y) + 0.5f - cy) / ry;
            const float reach = std::sqrt(dx * dx + dy * dy);
            // Scaling by the larger radius turns the relative distance into roughly pixels, which
            // keeps the soft rim about 1.25 pixels wide at any size. With a radius of 5, full
            // strength is reached at a reach of 0.75.
            const float a = std::clamp((1.0f - reach) * std::max(rx, ry) * 0.8f, 0.0f, 1.0f) * color.a;
            if (a <= 0.0f) {
                continue;
            }
            uint32_t& pixel = picture.Pixels[static_cast<size_t>(y * picture.Width + x)];
            const float da = static_cast<float>(pixel >> 24) / 255.0f;
            const float out = a + da * (1.0f - a);
            const auto channel = [&](int shift, float value) {
                const float d = static_cast<float>((pixel >> shift) & 0xFFu) / 255.0f;
                // The sum is weighted by alpha, so it is divided by the resulting alpha to get
                // back to straight colour. Half-opaque white on an empty pixel gives 0.5 / 0.5 =
                // 1: still white, with the opacity held in alpha alone.
                return (value * a + d * da * (1.0f - a)) / std::max(out, 1e-4f);
            };
            pixel = Pack(channel(0, color.r), channel(8, color.g), channel(16, color.b), out);
        }
    }
}

Color Tone(Color base, float tone, float alpha = 1.0f) {
    // Capped at 1 but not rounded to bytes, since the result goes on into Dab or a box tint. The
    // base's own alpha is dropped.
    return {std::min(1.0f, base.r * tone), std::min(1.0f, base.g * tone), std::min(1.0f, base.b * tone), alpha};
}

// Blades fanning out of a clump.
engine::SceneryPicture Tuft(Color base, int seed) {
    engine::SceneryPicture picture = Blank(DECAL_PIXELS);
    const float c = DECAL_PIXELS * 0.5f;
    for (int k = 0; k < 14; ++k) {
        // Between 27 and 153 degrees, so the blades lean both ways but all point up.
        const float angle = glm::pi<float>() * (0.15f + 0.7f * Hash(k, seed, 11));
        const float length = DECAL_PIXELS * (0.22f + 0.18f * Hash(k, seed, 12));
        const Color blade = Tone(base, k % 3 == 0 ? 1.18f : 0.78f);
        for (int step = 0; step < 10; ++step) {
            const float t = static_cast<float>(step) / 9.0f;
            // Blades start 8 pixels below the centre. The sine is subtracted because rows count
            // downwards. Ten overlapping dabs make a blade, narrowing from a radius of 2.2 to 0.88
            // at the tip.
            Dab(picture, c + std::cos(angle) * length * t, c + 8.0f - std::sin(angle) * length * t,
                2.2f * (1.0f - 0.6f * t), 2.2f * (1.0f - 0.6f * t), blade);
        }
    }
    return picture;
}

// A few small stones, lit from the upper left.
engine::SceneryPicture Pebbles(Color stone, int seed) {
    engine::SceneryPicture picture = Blank(DECAL_PIXELS);
    for (int k = 0; k < 5; ++k) {
        const float x = DECAL_PIXELS * (0.25f + 0.5f * Hash(k, seed, 21));
        const float y = DECAL_PIXELS * (0.25f + 0.5f * Hash(k, seed, 22));
        const float r = 3.0f + 5.0f * Hash(k, seed, 23);
        // Painting order makes the relief: the shadow down and to the right, the stone over it,
        // then a smaller highlight up and to the left.
        Dab(picture, x + 1.5f, y + 1.5f, r, r * 0.8f, {0.0f, 0.0f, 0.0f, 0.25f});
        Dab(picture, x, y, r, r * 0.8f, Tone(stone, 0.85f));
        Dab(picture, x - r * 0.3f, y - r * 0.3f, r * 0.5f, r * 0.4f, Tone(stone, 1.15f));
    }
    return picture;
}

// A dark branching crack.
engine::SceneryPicture Crack(Color base, int seed) {
    engine::SceneryPicture picture = Blank(DECAL_PIXELS);
    const Color dark = Tone(base, 0.55f, 0.8f);
    for (int branch = 0; branch < 3; ++branch) {
        float x = DECAL_PIXELS * 0.5f;
        float y = DECAL_PIXELS * 0.5f;
        float heading = glm::two_pi<float>() * Hash(branch, seed, 31);
        for (int step = 0; step < 22; ++step) {
            // Each step turns by at most 0.45 radians, so the line wanders without folding back
            // sharply. All 22 steps add up to 28.6 pixels, less than the 32 from the centre to the
            // border, so a branch cannot run off the picture.
            heading += (Hash(step, branch, seed) - 0.5f) * 0.9f;
            x += std::cos(heading) * 1.3f;
            y += std::sin(heading) * 1.3f;
            const float width = 1.4f * (1.0f - static_cast<float>(step) / 26.0f);
            Dab(picture, x, y, width, width, dark);
        }
    }
    return picture;
}

// Small flowers in a loose bunch.
engine::SceneryPicture Flowers(Color petal, int seed) {
    engine::SceneryPicture picture = Blank(DECAL_PIXELS);
    for (int k = 0; k < 6; ++k) {
        const float x = DECAL_PIXELS * (0.2f + 0.6f * Hash(k, seed, 41));
        const float y = DECAL_PIXELS * (0.2f + 0.6f * Hash(k, seed, 42));
        Dab(picture, x, y, 3.2f, 3.2f, petal);
        // Painted after the petals, or they would cover the yellow middle.
        Dab(picture, x, y, 1.3f, 1.3f, Color::FromHex("#FFE066"));
    }
    return picture;
}

// A soft dark stain (oil, a scorch mark, a puddle's shadow).
engine::SceneryPicture Stain(Color tint) {
    engine::SceneryPicture picture = Blank(DECAL_PIXELS);
    // No seed goes into these hashes, so every stain has the same outline and only the tint
    // differs. The faint discs overlap and build up: seven layers at alpha 0.18 reach about 0.75
    // where all of them meet.
    for (int k = 0; k < 7; ++k) {
        const float x = DECAL_PIXELS * (0.35f + 0.3f * Hash(k, 51));
        const float y = DECAL_PIXELS * (0.35f + 0.3f * Hash(k, 52));
        const float r = DECAL_PIXELS * (0.12f + 0.1f * Hash(k, 53));
        Dab(picture, x, y, r, r * 0.8f, tint);
    }
    return picture;
}

// A square grate with bars.
engine::SceneryPicture Grate(Color base) {
    engine::SceneryPicture picture = Blank(DECAL_PIXELS);
    const int margin = 10;
    for (int y = margin; y < DECAL_PIXELS - margin; ++y) {
        for (int x = margin; x < DECAL_PIXELS - margin; ++x) {
            const bool rim = x < margin + 3 || y < margin + 3 || x >= DECAL_PIXELS - margin - 3 ||
                             y >= DECAL_PIXELS - margin - 3;
            const bool bar = (x - margin) % 7 < 3;
            // Written directly because every pixel here is opaque and needs no blending. The rim
            // wins over the bars; inside it, three pixels of bar alternate with four of dark gap.
            picture.Pixels[static_cast<size_t>(y * DECAL_PIXELS + x)] =
                rim ? Toned(base, 1.1f) : (bar ? Toned(base, 0.85f) : Toned(base, 0.45f));
        }
    }
    return picture;
}

// The decals a material scatters, into `pictures`; returns how many were added.
int AddDecalPictures(GroundMaterial material, Color base, std::vector<engine::SceneryPicture>& pictures) {
    // The list may already hold the ground picture, so the count is taken as a difference and not
    // as the final size.
    const size_t before = pictures.size();
    switch (material) {
    case GroundMaterial::Grass:
        pictures.push_back(Tuft(base, 1));
        pictures.push_back(Tuft(base, 2));
        pictures.push_back(Flowers(Color::FromHex("#FFFFFF"), 3));
        pictures.push_back(Pebbles(Color::FromHex("#B8B4A8"), 4));
        break;
    case GroundMaterial::Sand:
        pictures.push_back(Pebbles(Tone(base, 0.8f), 5));
        pictures.push_back(Tuft(Color::FromHex("#9AA65A"), 6));
        pictures.push_back(Crack(base, 7));
        break;
    case GroundMaterial::Stone:
        pictures.push_back(Crack(base, 8));
        pictures.push_back(Crack(base, 9));
        pictures.push_back(Tuft(Color::FromHex("#8DB060"), 10));
        pictures.push_back(Pebbles(Tone(base, 0.9f), 11));
        break;
    case GroundMaterial::Dirt:
        pictures.push_back(Pebbles(Tone(base, 0.75f), 12));
        pictures.push_back(Tuft(Color::FromHex("#B08A3A"), 13));
        pictures.push_back(Stain({0.35f, 0.22f, 0.12f, 0.18f}));
        pictures.push_back(Flowers(Color::FromHex("#E86A3A"), 14));
        break;
    case GroundMaterial::Snow:
        pictures.push_back(Pebbles(Color::FromHex("#8E9CA8"), 15));
        pictures.push_back(Stain({0.5f, 0.65f, 0.85f, 0.15f}));
        pictures.push_back(Crack(Color::FromHex("#A0C4DC"), 16));
        break;
    case GroundMaterial::Metal:
        pictures.push_back(Grate(base));
        pictures.push_back(Stain({0.1f, 0.1f, 0.16f, 0.2f}));
        pictures.push_back(Crack(base, 17));
        break;
    case GroundMaterial::Plain:
        break;
    }
    return static_cast<int>(pictures.size() - before);
}

// Starts at 17, which is also the seed of an empty name, and wraps on overflow: "A" gives 17 * 31
// + 65 = 592. The mask drops the top bit so the result is a non-negative int.
int SeedOf(const std::string& name) {
    uint32_t seed = 17u;
    for (const char c : name) {
        // The cast keeps bytes above 127 positive whether or not char is signed, so a name gives
        // the same seed on each platform.
        seed = seed * 31u + static_cast<unsigned char>(c);
    }
    return static_cast<int>(seed & 0x7FFFFFFFu);
}

void ScatterDecals(const Data::Arena& arena, int first, int count, engine::Scenery& scenery) {
    // Also keeps the modulo below from dividing by zero.
    if (count == 0) {
        return;
    }
    const glm::vec2 size = arena.Ground.Size;
    const glm::vec2 low = arena.Ground.Center - size * 0.5f;
    // Density stays constant whatever the size: a ground of 40 by 30 gets 1200 / 10 = 120 decals.
    const int decals = static_cast<int>(size.x * size.y / DECAL_AREA);
    const int seed = SeedOf(arena.Name);
    for (int k = 0; k < decals; ++k) {
        // Positions keep 1.5 units away from each border. The last argument differs for every
        // property, so position, picture and the other values vary independently for one k.
        const glm::vec2 at = low + glm::vec2(1.5f + (size.x - 3.0f) * Hash(k, seed, 61),
                                             1.5f + (size.y - 3.0f) * Hash(k, seed, 62));
        // Picks among the `count` pictures starting at `first`: with first 1, count 4 and a hash
        // of 0.6, the index is 1 + 2 = 3.
        const int picture = first + static_cast<int>(Hash(k, seed, 63) * static_cast<float>(count)) % count;
        scenery.Decals.push_back({picture, at, 0.9f + 1.1f * Hash(k, seed, 64), 360.0f * Hash(k, seed, 65)});
    }
}

// Fields not set here keep their defaults; callers wanting a rounded, tapered or framed shape
// change them on the returned box.
engine::SceneryBox Piece(glm::vec3 base, glm::vec3 size, float yaw, Color tint) {
    engine::SceneryBox box;
    box.Base = base;
    box.Size = size;
    box.YawDegrees = yaw;
    box.Tint = tint;
    return box;
}

// Calls `place(middle, along)` for each piece of a side from `from` to `to` on the ground plane.
template <class F> void AlongSide(glm::vec2 from, glm::vec2 to, F&& place) {
    const float length = glm::length(to - from);
    // A side of 30 gives 7.5, rounded to 8 pieces of 3.75 each. The minimum of one keeps a very
    // short side from vanishing and the divisions below from having a zero divisor.
    const int pieces = std::max(1, static_cast<int>(std::round(length / SEGMENT_LENGTH)));
    for (int k = 0; k < pieces; ++k) {
        // The half step puts the point in the middle of its piece: the first of 8 lies at 1/16 of
        // the side.
        const float t = (static_cast<float>(k) + 0.5f) / static_cast<float>(pieces);
        place(from + (to - from) * t, length / static_cast<float>(pieces), k);
    }
}

void AddEdge(const Data::Arena& arena, engine::Scenery& scenery) {
    const Data::ArenaEdge& edge = arena.Edge;
    if (edge.Style == Data::EdgeStyle::None) {
        return;
    }
    // Moves the centre line out by half the thickness, so a wall's inner face lies on the ground's
    // border and takes no floor space: a width of 40 gives 20.45. It also keeps the sides from
    // having zero length, which normalize could not handle.
    const glm::vec2 half = arena.Ground.Size * 0.5f + glm::vec2(EDGE_THICKNESS * 0.5f);
    const glm::vec2 c = arena.Ground.Center;
    // The sides run round in one direction, each starting where the previous one ended; the fence
    // posts depend on this.
    const std::array<std::array<glm::vec2, 2>, 4> sides = {{
        {c + glm::vec2(-half.x, -half.y), c + glm::vec2(half.x, -half.y)},
        {c + glm::vec2(half.x, -half.y), c + glm::vec2(half.x, half.y)},
        {c + glm::vec2(half.x, half.y), c + glm::vec2(-half.x, half.y)},
        {c + glm::vec2(-half.x, half.y), c + glm::vec2(-half.x, -half.y)},
    }};
    const int seed = SeedOf(arena.Name);
    for (size_t s = 0; s < sides.size(); ++s) {
        const glm::vec2 direction = glm::normalize(sides[s][1] - sides[s][0]);
        // Turns the box so that its x size, the piece's length, runs along the side: a side along
        // x gets 180 degrees, one along z gets 90.
        const float yaw = glm::degrees(std::atan2(direction.x, direction.y)) + 90.0f;
        AlongSide(sides[s][0], sides[s][1], [&](glm::vec2 middle, float length, int k) {
            // A slight shade per piece, from 0.94 to 1.04, so that a long border does not look
            // like one flat strip.
            const float tone = 0.94f + 0.1f * Hash(k, static_cast<int>(s), seed);
            const Color tint = Tone(edge.Color, tone);
            switch (edge.Style) {
            case Data::EdgeStyle::Wall:
                // The extra 0.02 makes neighbouring pieces overlap a little, so no gap shows
                // between them.
                scenery.Boxes.push_back(Piece({middle.x, 0.0f, middle.y}, {length + 0.02f, edge.Height, EDGE_THICKNESS}, yaw, tint));
                break;
            case Data::EdgeStyle::Fence: {
                // One post at the start of each piece is enough: the next piece, or the next side
                // at a corner, supplies the post at the end.
                const glm::vec2 post = middle - direction * (length * 0.5f);
                scenery.Boxes.push_back(Piece({post.x, 0.0f, post.y}, {0.3f, edge.Height * 1.1f, 0.3f}, yaw, Tone(edge.Color, 0.8f)));
                for (const float lift : {0.35f, 0.75f}) {
                    scenery.Boxes.push_back(Piece({middle.x, edge.Height * lift, middle.y}, {length, 0.14f, 0.12f}, yaw, tint));
                }
                break;
            }
            case Data::EdgeStyle::Cliff: {
                // Boulders along the lip and the rock face dropping away below it.
                engine::SceneryBox boulder = Piece({middle.x, -0.2f, middle.y},
                                                   {length * 0.9f, edge.Height * (0.7f + 0.5f * Hash(k, seed, 71)), EDGE_THICKNESS * 1.6f},
                                                   yaw + 20.0f * (Hash(k, seed, 72) - 0.5f), tint);
                // Seven sides, a narrower top and some roughness turn the plain box into a
                // boulder.
                boulder.Sides = 7;
                boulder.TopScale = 0.6f;
                boulder.Roughness = 0.2f;
                scenery.Boxes.push_back(boulder);
                // Rises from -8 to -0.1, so its top stays just under ground level, and the
                // boulder, which starts at -0.2, overlaps it and hides the join.
                scenery.Boxes.push_back(Piece({middle.x, -8.0f, middle.y}, {length + 0.02f, 7.9f, EDGE_THICKNESS}, yaw,
                                              Tone(edge.Color, 0.6f)));
                break;
            }
            case Data::EdgeStyle::None:
                break;
            }
        });
    }
}

void AddObstacle(const Data::ArenaObstacle& obstacle, engine::Scenery& scenery) {
    // The obstacle's centre is a point on the ground plane, so its y becomes the world's z.
    const glm::vec3 base{obstacle.Center.x, 0.0f, obstacle.Center.y};
    // The common starting point for the single-box shapes; the pillar builds its three boxes
    // itself.
    engine::SceneryBox box = Piece(base, obstacle.Size, obstacle.RotationY, obstacle.Color);
    switch (obstacle.Shape) {
    case Data::ObstacleShape::Block:
        scenery.Boxes.push_back(box);
        break;
    case Data::ObstacleShape::Crate:
        box.Frame = 0.14f;
        scenery.Boxes.push_back(box);
        break;
    case Data::ObstacleShape::Rock:
        box.Sides = 7;
        box.TopScale = 0.55f;
        box.Roughness = 0.22f;
        scenery.Boxes.push_back(box);
        break;
    case Data::ObstacleShape::Pillar: {
        // A plinth, the column and a cap.
        const float plinth = std::min(0.4f, obstacle.Size.y * 0.15f);
        // The plinth is 15% of the height but at most 0.4. A pillar of height 2 gets 0.3, so the
        // column runs from 0.3 to 1.7 and the cap from there to 2.0; together the parts fill
        // exactly the given height.
        scenery.Boxes.push_back(Piece(base, {obstacle.Size.x, plinth, obstacle.Size.z}, obstacle.RotationY, Tone(obstacle.Color, 0.85f)));
        engine::SceneryBox column = Piece(base + glm::vec3(0.0f, plinth, 0.0f),
                                          {obstacle.Size.x * 0.78f, obstacle.Size.y - 2.0f * plinth, obstacle.Size.z * 0.78f},
                                          obstacle.RotationY, obstacle.Color);
        // Twelve sides look nearly round, while the plinth and the cap stay square.
        column.Sides = 12;
        scenery.Boxes.push_back(column);
        scenery.Boxes.push_back(Piece(base + glm::vec3(0.0f, obstacle.Size.y - plinth, 0.0f),
                                      {obstacle.Size.x, plinth, obstacle.Size.z}, obstacle.RotationY, Tone(obstacle.Color, 1.1f)));
        break;
    }
    }
}

} // namespace

// Every pixel gets the default alpha of 1, so the ground is opaque and the decals have a solid
// surface beneath them.
engine::SceneryPicture PaintGround(GroundMaterial material, Color base) {
    engine::SceneryPicture picture = Blank(GROUND_PIXELS);
    for (int y = 0; y < GROUND_PIXELS; ++y) {
        for (int x = 0; x < GROUND_PIXELS; ++x) {
            picture.Pixels[static_cast<size_t>(y * GROUND_PIXELS + x)] = Toned(base, ToneAt(material, x, y));
        }
    }
    return picture;
}

void Dress(const Data::Arena& arena, engine::Scenery& scenery) {
    if (arena.Ground.Material != GroundMaterial::Plain) {
        scenery.Pictures.push_back(PaintGround(arena.Ground.Material, arena.Ground.Color));
        // The index refers to the picture just added, which holds only if the scenery came in
        // without pictures.
        scenery.GroundPicture = 0;
        scenery.GroundPictureSize = GROUND_PICTURE_SIZE;
        scenery.GroundTileSize = 0.0f;
        // Read after the ground picture went in and before the decals do, so it is the index of
        // the first decal. The argument list below depends on this order.
        const int first = static_cast<int>(scenery.Pictures.size());
        const int count = AddDecalPictures(arena.Ground.Material, arena.Ground.Color, scenery.Pictures);
        ScatterDecals(arena, first, count, scenery);
    }
    // Outside the condition: a plain ground gets no pictures or decals, but its border and
    // obstacles are built all the same.
    AddEdge(arena, scenery);
    for (const Data::ArenaObstacle& obstacle : arena.Obstacles) {
        AddObstacle(obstacle, scenery);
    }
}

} // namespace Scenes::ArenaLook
