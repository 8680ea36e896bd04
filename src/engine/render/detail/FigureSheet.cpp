/*
 * Turns a figure model into a sheet of small pictures by casting parallel rays at its solids on
 * the CPU. Draw poses the model twice for each facing and pose: first to find bounds that fit them
 * all, then, with cell size and anchor settled, to paint. In the second pass DrawCell casts the
 * rays into a premultiplied cell, and Finish adds outline and shadow and writes straight-alpha
 * texels into the sheet. The used rectangles are measured last, because they are read back from
 * the finished texels.
 */
#include "engine/render/detail/FigureSheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <limits>

#include "engine/core/Math.h"

namespace engine::detail {
namespace {

// Rays per texel along each axis: 2 gives four rays a texel, so coverage comes in quarters.
constexpr int SUPERSAMPLE = 2;
constexpr float LEG_SWING = 32.0f; // degrees at a full step
constexpr float ARM_SWING = 26.0f;
constexpr float ATTACK_ARM_RAISE = -55.0f;
constexpr float ATTACK_WEAPON_KICK = 0.12f; // world units back
constexpr float ATTACK_WEAPON_TILT = -10.0f;
constexpr float ATTACK_LEAN = 6.0f;
constexpr float OUTLINE_PIXELS = 1.7f;
constexpr int OUTLINE_REACH = 2;
constexpr float SHADOW_ALPHA = 0.32f;
// Added to SHADED_BRIGHTNESS on the lit side: 0.66 + 0.37 = 1.03, so fully lit tints come out
// slightly brighter than given and Shade has to cap them at 1.
constexpr float LIT_SHARE = 0.37f;
constexpr float SHADED_BRIGHTNESS = 0.66f;
constexpr float HIGHLIGHT = 0.22f;
const glm::vec3 OUTLINE_COLOR{0.078f, 0.1f, 0.14f};
// From the upper left, a little towards the camera: the left side is lit, the right shaded.
const glm::vec3 LIGHT = glm::normalize(glm::vec3(-0.8f, 0.5f, -0.3f));

// A part placed for one facing and pose. It points into the model's part list, so the model must
// outlive it unchanged.
struct PosedPart {
    const FigurePart* Part;
    glm::quat Rotation; // part space to picture space
    // Brings rays into part space, where the solids are aligned with the axes and centred on the
    // origin.
    glm::quat Inverse;
    glm::vec3 Center;
    // Radius of a sphere about Center that holds the part however it is turned; it limits the
    // samples DrawCell tests.
    float Reach;
};

// The axes of an orthographic view. They are unit length and at right angles, so dot products with
// Right and Up give picture coordinates in world units.
struct Projection {
    glm::vec3 Right{1.0f, 0.0f, 0.0f};
    glm::vec3 Up;
    glm::vec3 Along; // the viewing direction
};

// At a pitch of 59 degrees Up is about (0, 0.52, 0.86): a unit of height covers some 17.5 picture
// pixels and a unit along the ground away from the viewer some 29.
Projection ViewProjection() {
    const float pitch = glm::radians(FigureSheet::VIEW_PITCH);
    Projection view;
    view.Up = {0.0f, std::cos(pitch), std::sin(pitch)};
    view.Along = {0.0f, -std::sin(pitch), std::cos(pitch)};
    return view;
}

glm::quat EulerOf(const glm::vec3& degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}

// Signed size of the step, positive for the left steps and negative for the right; 0 keeps the
// limbs at rest, as in Stand and Attack.
float StepOf(FigurePose pose) {
    switch (pose) {
    case FigurePose::StepLeftHalf:
        return 0.55f;
    case FigurePose::StepLeft:
        return 1.0f;
    case FigurePose::StepRightHalf:
        return -0.55f;
    case FigurePose::StepRight:
        return -1.0f;
    default:
        return 0.0f;
    }
}

// The limb's turn (pitch about its pivot) and shift in a pose.
void LimbMotion(FigureLimb limb, FigurePose pose, float& pitch, glm::vec3& shift) {
    // Legs swing against each other, and each arm against the leg on its own side. StepLeft gives
    // the left leg -32 degrees, the right leg 32, the left arm 26 and the right arm -26;
    // StepLeftHalf gives the legs 17.6 either way.
    const float step = StepOf(pose);
    const bool attack = pose == FigurePose::Attack;
    pitch = 0.0f;
    shift = glm::vec3(0.0f);
    switch (limb) {
    case FigureLimb::LeftLeg:
        pitch = -step * LEG_SWING;
        break;
    case FigureLimb::RightLeg:
        pitch = step * LEG_SWING;
        break;
    case FigureLimb::LeftArm:
        pitch = attack ? ATTACK_ARM_RAISE : step * ARM_SWING;
        break;
    case FigureLimb::RightArm:
        pitch = attack ? ATTACK_ARM_RAISE : -step * ARM_SWING;
        break;
    case FigureLimb::Weapon:
        if (attack) {
            pitch = ATTACK_WEAPON_TILT;
            shift = {0.0f, 0.02f, -ATTACK_WEAPON_KICK};
        }
        break;
    case FigureLimb::None:
        break;
    }
}

// Fills `posed` anew with the model's parts in picture space; the vector is passed in so its
// storage is reused from pose to pose.
void Pose(const FigureModel& model, int facing, FigurePose pose, std::vector<PosedPart>& posed) {
    posed.clear();
    const glm::quat yaw = Euler(0.0f, 360.0f * static_cast<float>(facing) / Figures::FACINGS, 0.0f);
    const glm::quat lean = Euler(pose == FigurePose::Attack ? -ATTACK_LEAN : 0.0f, 0.0f, 0.0f);
    for (const FigurePart& part : model.Parts) {
        float pitch = 0.0f;
        glm::vec3 shift{0.0f};
        LimbMotion(part.Limb, pose, pitch, shift);
        const glm::quat limb = Euler(pitch, 0.0f, 0.0f);
        // Read from right to left: the part's own rotation, the limb's swing, the lean, then the
        // turn to the facing. The centre below must take the last three in the same order, or
        // parts would come away from their limbs.
        const glm::quat rotation = yaw * lean * limb * EulerOf(part.Rotation);
        // The limb swings about its pivot, while lean and yaw turn about the model's origin. The
        // shift is added before both, so a weapon's kick follows the facing.
        const glm::vec3 center = yaw * (lean * (limb * (part.Center - part.Pivot) + part.Pivot + shift));
        posed.push_back({&part, rotation, glm::inverse(rotation), center, glm::length(part.HalfSize)});
    }
}

// Distance along the unit ray (origin, direction) in part space to the solid, and its normal there.
bool Hit(const FigurePart& part, const glm::vec3& origin, const glm::vec3& direction, float& distance,
         glm::vec3& normal) {
    // Half sizes must not be zero for the ellipsoid and the cylinder, which divide by them. The
    // normal is not unit length for those two, so the caller normalises it.
    const glm::vec3 h = part.HalfSize;
    switch (part.Solid) {
    case FigureSolid::Ellipsoid: {
        // Dividing by the half sizes turns the ellipsoid into a unit sphere. Origin and direction
        // are scaled alike, so the solution is still the distance along the unscaled ray.
        const glm::vec3 o = origin / h;
        const glm::vec3 d = direction / h;
        const float a = glm::dot(d, d);
        const float b = glm::dot(o, d);
        const float c = glm::dot(o, o) - 1.0f;
        // Discriminant of a*t*t + 2*b*t + c = 0; the halved b cancels the usual factors 4 and 2.
        // Negative means the ray passes by.
        const float disc = b * b - a * c;
        if (disc < 0.0f) {
            return false;
        }
        // The smaller root is where the ray enters. From an origin inside the solid it is negative
        // and counts as a miss, so rays must start outside.
        distance = (-b - std::sqrt(disc)) / a;
        // The gradient of the ellipsoid's equation: the point on the unit sphere divided by the
        // half sizes once more. Without that second division flattened shapes would be shaded as
        // if round.
        normal = (o + d * distance) / h;
        return distance > 0.0f;
    }
    case FigureSolid::Box: {
        // Slab test: the ray is inside the box from its last entry into a pair of faces (near) to
        // its first exit from one (far).
        float near = -std::numeric_limits<float>::max();
        float far = std::numeric_limits<float>::max();
        int axis = 0;
        for (int i = 0; i < 3; ++i) {
            // Parallel to this pair of faces: the ray misses if it runs outside them, otherwise
            // they set no limit. This also avoids dividing by almost zero.
            if (std::abs(direction[i]) < 1e-6f) {
                if (std::abs(origin[i]) > h[i]) {
                    return false;
                }
                continue;
            }
            float t0 = (-h[i] - origin[i]) / direction[i];
            float t1 = (h[i] - origin[i]) / direction[i];
            if (t0 > t1) {
                std::swap(t0, t1);
            }
            if (t0 > near) {
                near = t0;
                // The pair entered last holds the face that is hit, and so gives the normal's
                // axis.
                axis = i;
            }
            far = std::min(far, t1);
        }
        if (near > far || near <= 0.0f) {
            return false;
        }
        distance = near;
        normal = glm::vec3(0.0f);
        // The face looks against the ray: moving towards +x the ray meets the -x face, whose
        // normal is -1.
        normal[axis] = direction[axis] > 0.0f ? -1.0f : 1.0f;
        return true;
    }
    case FigureSolid::Cylinder: {
        // The cylinder stands along y with an elliptical cross-section. In x and z scaled by the
        // half sizes it is a unit circle, which serves the side and the caps alike.
        const glm::vec2 o{origin.x / h.x, origin.z / h.z};
        const glm::vec2 d{direction.x / h.x, direction.z / h.z};
        float best = std::numeric_limits<float>::max();
        const float a = glm::dot(d, d);
        // A ray along the axis cannot meet the side, and `a` would be a zero divisor.
        if (a > 1e-9f) {
            const float b = glm::dot(o, d);
            const float disc = b * b - a * (glm::dot(o, o) - 1.0f);
            if (disc >= 0.0f) {
                const float t = (-b - std::sqrt(disc)) / a;
                // A hit on the endless side counts only between the two caps; beyond them the ray
                // may still enter through a cap below.
                if (t > 0.0f && std::abs(origin.y + direction.y * t) <= h.y) {
                    best = t;
                    const glm::vec2 p = o + d * t;
                    normal = glm::vec3(p.x / h.x, 0.0f, p.y / h.z);
                }
            }
        }
        if (std::abs(direction.y) > 1e-6f) {
            // Just the cap facing the ray can be an entry: the top for a ray going down, the
            // bottom for one going up.
            const float cap = direction.y < 0.0f ? h.y : -h.y;
            const float t = (cap - origin.y) / direction.y;
            const glm::vec2 p = o + d * t;
            if (t > 0.0f && t < best && glm::dot(p, p) <= 1.0f) {
                best = t;
                normal = {0.0f, cap > 0.0f ? 1.0f : -1.0f, 0.0f};
            }
        }
        distance = best;
        return best < std::numeric_limits<float>::max();
    }
    }
    return false;
}

// Tints by a soft two-tone light plus a small highlight. `normal` must be unit length and in
// picture space, the space of LIGHT.
glm::vec3 Shade(const glm::vec3& tint, const glm::vec3& normal, const Projection& view) {
    const float light = glm::dot(normal, LIGHT);
    // A smooth step between light -0.1 and 0.3. For light 0.1, lit is 0.5, the curve gives 0.5 and
    // the brightness is 0.66 + 0.185 = 0.845.
    const float lit = std::clamp((light + 0.1f) / 0.4f, 0.0f, 1.0f);
    const float brightness = SHADED_BRIGHTNESS + LIT_SHARE * lit * lit * (3.0f - 2.0f * lit);
    const glm::vec3 reflected = glm::reflect(-LIGHT, normal);
    // The highlight peaks where the mirrored light points at the viewer. The lower bound of 0
    // matters: an even power of a negative value would put shine on sides turned away.
    const float shine = std::pow(std::max(0.0f, glm::dot(reflected, -view.Along)), 14.0f) * HIGHLIGHT;
    return glm::min(tint * brightness + glm::vec3(shine), glm::vec3(1.0f));
}

// Starts inside out, so the first Add sets all four sides.
struct Bounds {
    float MinX = std::numeric_limits<float>::max();
    float MaxX = -std::numeric_limits<float>::max();
    float MinY = std::numeric_limits<float>::max();
    float MaxY = -std::numeric_limits<float>::max();

    void Add(float x, float y, float reach) {
        MinX = std::min(MinX, x - reach);
        MaxX = std::max(MaxX, x + reach);
        MinY = std::min(MinY, y - reach);
        MaxY = std::max(MaxY, y + reach);
    }
};

// Red goes into the lowest byte and alpha into the highest, the place UsedPartOf reads it from.
// Values are clamped and rounded: 0.5 becomes 128.
uint32_t Pack(const glm::vec3& rgb, float alpha) {
    const auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return byte(rgb.r) | byte(rgb.g) << 8 | byte(rgb.b) << 16 | byte(alpha) << 24;
}

// One cell: the posed figure's colour and coverage, supersampled and averaged down.
void DrawCell(const std::vector<PosedPart>& posed, const Projection& view, const FigureSheet& sheet,
              std::vector<glm::vec4>& cell) {
    const int width = sheet.CellWidth * SUPERSAMPLE;
    const int height = sheet.CellHeight * SUPERSAMPLE;
    const float scale = FigureSheet::PIXELS_PER_UNIT * SUPERSAMPLE;
    // Kept between calls to save allocations, one set per thread. The assigns below reset them, so
    // nothing of the previous cell shows through.
    static thread_local std::vector<float> depth;
    static thread_local std::vector<glm::vec3> color;
    depth.assign(static_cast<size_t>(width * height), std::numeric_limits<float>::max());
    color.assign(depth.size(), glm::vec3(0.0f));
    // Rays start this many world units in front of the plane through the feet; parts must lie
    // wholly behind that start to be hit properly.
    constexpr float BACK = 20.0f;
    for (const PosedPart& p : posed) {
        const float cx = glm::dot(p.Center, view.Right);
        const float cy = glm::dot(p.Center, view.Up);
        // The samples the part's bounding sphere can cover, cut to the cell. Rows run downwards
        // while the picture's y runs up, hence the subtraction from the anchor for y.
        const int x0 = std::max(0, static_cast<int>((sheet.AnchorX * SUPERSAMPLE) + (cx - p.Reach) * scale));
        const int x1 = std::min(width - 1, static_cast<int>((sheet.AnchorX * SUPERSAMPLE) + (cx + p.Reach) * scale) + 1);
        const int y0 = std::max(0, static_cast<int>((sheet.AnchorY * SUPERSAMPLE) - (cy + p.Reach) * scale));
        const int y1 = std::min(height - 1, static_cast<int>((sheet.AnchorY * SUPERSAMPLE) - (cy - p.Reach) * scale) + 1);
        // The rays are parallel, so one direction per part is enough. Rotation keeps its length at
        // 1, which makes distances of different parts comparable in the depth buffer.
        const glm::vec3 direction = p.Inverse * view.Along;
        const glm::vec3 tint{p.Part->Tint.r, p.Part->Tint.g, p.Part->Tint.b};
        for (int y = y0; y <= y1; ++y) {
            // Centre of the sample, turned back from rows to world units above the feet; the
            // inverse of the mapping used for y0 and y1.
            const float wy = (sheet.AnchorY * SUPERSAMPLE - (static_cast<float>(y) + 0.5f)) / scale;
            for (int x = x0; x <= x1; ++x) {
                const float wx = ((static_cast<float>(x) + 0.5f) - sheet.AnchorX * SUPERSAMPLE) / scale;
                const glm::vec3 world = view.Right * wx + view.Up * wy - view.Along * BACK;
                const glm::vec3 origin = p.Inverse * (world - p.Center);
                float distance = 0.0f;
                glm::vec3 normal{0.0f};
                const size_t at = static_cast<size_t>(y * width + x);
                // The nearest hit wins; at equal distance the part listed first in the model
                // stays.
                if (Hit(*p.Part, origin, direction, distance, normal) && distance < depth[at]) {
                    depth[at] = distance;
                    color[at] = Shade(tint, glm::normalize(p.Rotation * normal), view);
                }
            }
        }
    }
    cell.assign(static_cast<size_t>(sheet.CellWidth * sheet.CellHeight), glm::vec4(0.0f));
    // A texel with three of its four samples hit ends up with alpha 0.75 and colour weighted to
    // match.
    constexpr float SHARE = 1.0f / (SUPERSAMPLE * SUPERSAMPLE);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const size_t at = static_cast<size_t>(y * width + x);
            if (depth[at] < std::numeric_limits<float>::max()) {
                glm::vec4& out = cell[static_cast<size_t>((y / SUPERSAMPLE) * sheet.CellWidth + x / SUPERSAMPLE)];
                out += glm::vec4(color[at] * SHARE, SHARE); // premultiplied
            }
        }
    }
}

// The cell with its dark outline and the shadow beneath, written into the sheet.
void Finish(const std::vector<glm::vec4>& cell, const FigureModel& model, FigureSheet& sheet, int column,
            int row, bool flash) {
    const float pitch = glm::radians(FigureSheet::VIEW_PITCH);
    const float shadowX = model.ShadowRadius * FigureSheet::PIXELS_PER_UNIT;
    // A circle on the ground looks flattened by the sine of the tilt, about 0.86 at 59 degrees.
    const float shadowY = shadowX * std::sin(pitch);
    for (int y = 0; y < sheet.CellHeight; ++y) {
        for (int x = 0; x < sheet.CellWidth; ++x) {
            const glm::vec4 figure = cell[static_cast<size_t>(y * sheet.CellWidth + x)];
            glm::vec4 result{0.0f};
            if (flash) {
                // White premultiplied by coverage; the silhouette gets neither outline nor shadow.
                result = glm::vec4(figure.a, figure.a, figure.a, figure.a);
            } else {
                float outline = 0.0f;
                for (int dy = -OUTLINE_REACH; dy <= OUTLINE_REACH; ++dy) {
                    for (int dx = -OUTLINE_REACH; dx <= OUTLINE_REACH; ++dx) {
                        const int nx = x + dx;
                        const int ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= sheet.CellWidth || ny >= sheet.CellHeight) {
                            continue;
                        }
                        const float reach = std::sqrt(static_cast<float>(dx * dx + dy * dy));
                        const float weight = std::clamp(OUTLINE_PIXELS + 0.5f - reach, 0.0f, 1.0f);
                        // Spreads the strongest nearby coverage outwards. A full texel counts 1 at
                        // distance 1, about 0.79 diagonally and 0.2 at distance 2. Taking the
                        // maximum, not the sum, keeps the outline within 0 to 1.
                        outline = std::max(outline, cell[static_cast<size_t>(ny * sheet.CellWidth + nx)].a * weight);
                    }
                }
                float shadow = 0.0f;
                // Without a radius there is no shadow, and the ellipse would divide by zero.
                if (shadowX > 0.0f) {
                    const float ex = (static_cast<float>(x) + 0.5f - sheet.AnchorX) / shadowX;
                    const float ey = (static_cast<float>(y) + 0.5f - sheet.AnchorY) / shadowY;
                    const float reach = std::sqrt(ex * ex + ey * ey);
                    // Full strength out to 65% of the radius, then fading to nothing at the rim:
                    // at 0.825 of the radius it is half, 0.16.
                    shadow = SHADOW_ALPHA * std::clamp((1.0f - reach) / 0.35f, 0.0f, 1.0f);
                }
                // Shadow, then outline, then the figure, each over what lies below.
                result = glm::vec4(0.0f, 0.0f, 0.0f, shadow);
                result = glm::vec4(OUTLINE_COLOR * outline, outline) + result * (1.0f - outline);
                result = figure + result * (1.0f - figure.a);
            }
            // The blending above works on premultiplied colour, but the sheet holds straight
            // alpha, so it is divided out; clear texels become black.
            const glm::vec3 straight = result.a > 0.0f ? glm::vec3(result) / result.a : glm::vec3(0.0f);
            const size_t at = static_cast<size_t>((row * sheet.CellHeight + y) * sheet.Width() +
                                                  column * sheet.CellWidth + x);
            sheet.Pixels[at] = Pack(straight, result.a);
        }
    }
}

// The part of a cell with any opacity, grown by a clear texel where the cell allows.
FigureSheet::Rect UsedPartOf(const FigureSheet& sheet, int row, int column) {
    // Starts inside out, so the first texel found sets it, and it still counts as empty if none
    // is.
    FigureSheet::Rect used{sheet.CellWidth, sheet.CellHeight, 0, 0};
    for (int y = 0; y < sheet.CellHeight; ++y) {
        const uint32_t* line = sheet.Pixels.data() +
                               static_cast<size_t>((row * sheet.CellHeight + y) * sheet.Width() + column * sheet.CellWidth);
        for (int x = 0; x < sheet.CellWidth; ++x) {
            if ((line[x] >> 24U) != 0U) {
                used = {std::min(used.X0, x), std::min(used.Y0, y), std::max(used.X1, x + 1), std::max(used.Y1, y + 1)};
            }
        }
    }
    if (used.Empty()) {
        return {};
    }
    // Ends are exclusive: opaque columns 5 to 9 give 5 to 10, grown to 4 to 11.
    return {std::max(0, used.X0 - 1), std::max(0, used.Y0 - 1), std::min(sheet.CellWidth, used.X1 + 1),
            std::min(sheet.CellHeight, used.Y1 + 1)};
}

} // namespace

// Any finite phase works, as whole strides are dropped: 0.25 gives StepLeft, and -0.25 wraps to
// 0.75, StepRight.
FigurePose WalkPose(float phase) {
    static constexpr std::array<FigurePose, 8> CYCLE = {
        FigurePose::Stand,         FigurePose::StepLeftHalf, FigurePose::StepLeft,
        FigurePose::StepLeftHalf,  FigurePose::Stand,        FigurePose::StepRightHalf,
        FigurePose::StepRight,     FigurePose::StepRightHalf};
    const float wrapped = phase - std::floor(phase);
    // A tiny negative phase can round to exactly 1 when wrapped, giving index 8; the remainder
    // brings it back to Stand.
    return CYCLE[static_cast<size_t>(wrapped * 8.0f) % CYCLE.size()];
}

FigureSheet FigureSheet::Draw(const FigureModel& model) {
    const Projection view = ViewProjection();
    std::vector<PosedPart> posed;
    Bounds bounds;
    // One set of bounds for the whole sheet gives its cells the same size and anchor, so the feet
    // stay put when pose or facing changes.
    for (int facing = 0; facing < Figures::FACINGS; ++facing) {
        for (int pose = 0; pose < POSES; ++pose) {
            Pose(model, facing, static_cast<FigurePose>(pose), posed);
            for (const PosedPart& p : posed) {
                // The corners of the part's box, turned: tight for long thin parts.
                for (int corner = 0; corner < 8; ++corner) {
                    const glm::vec3 h = p.Part->HalfSize;
                    const glm::vec3 local{(corner & 1) != 0 ? h.x : -h.x, (corner & 2) != 0 ? h.y : -h.y,
                                          (corner & 4) != 0 ? h.z : -h.z};
                    const glm::vec3 at = p.Center + p.Rotation * local;
                    bounds.Add(glm::dot(at, view.Right), glm::dot(at, view.Up), 0.0f);
                }
            }
        }
    }
    const float pitch = glm::radians(VIEW_PITCH);
    // Takes in the feet, which keeps the anchor inside the cell and the bounds valid even for a
    // model without parts.
    bounds.Add(0.0f, 0.0f, 0.0f);
    bounds.MinX = std::min(bounds.MinX, -model.ShadowRadius);
    bounds.MaxX = std::max(bounds.MaxX, model.ShadowRadius);
    bounds.MinY = std::min(bounds.MinY, -model.ShadowRadius * std::sin(pitch));
    // Three texels on each side: two for the outline's reach and one to stay clear.
    const float margin = (OUTLINE_REACH + 1) / PIXELS_PER_UNIT;
    FigureSheet sheet;
    sheet.CellWidth = static_cast<int>(std::ceil((bounds.MaxX - bounds.MinX + 2.0f * margin) * PIXELS_PER_UNIT));
    sheet.CellHeight = static_cast<int>(std::ceil((bounds.MaxY - bounds.MinY + 2.0f * margin) * PIXELS_PER_UNIT));
    // Where the world origin falls in the cell. With MinX at -0.5 this is 3 + 17 = 20 pixels from
    // the left; the vertical one is measured from MaxY because rows run down.
    sheet.AnchorX = (margin - bounds.MinX) * PIXELS_PER_UNIT;
    sheet.AnchorY = (margin + bounds.MaxY) * PIXELS_PER_UNIT;
    sheet.Pixels.assign(static_cast<size_t>(sheet.Width() * sheet.Height()), 0u);
    std::vector<glm::vec4> cell;
    for (int facing = 0; facing < Figures::FACINGS; ++facing) {
        for (int pose = 0; pose < POSES; ++pose) {
            Pose(model, facing, static_cast<FigurePose>(pose), posed);
            DrawCell(posed, view, sheet, cell);
            Finish(cell, model, sheet, pose, facing, false);
            // The flash column reuses the standing cell just drawn, so no rays are cast for it.
            if (pose == static_cast<int>(FigurePose::Stand)) {
                Finish(cell, model, sheet, FLASH_COLUMN, facing, true);
            }
        }
    }
    sheet.Used.resize(static_cast<size_t>(Figures::FACINGS * COLUMNS));
    for (int facing = 0; facing < Figures::FACINGS; ++facing) {
        for (int column = 0; column < COLUMNS; ++column) {
            sheet.Used[static_cast<size_t>(facing * COLUMNS + column)] = UsedPartOf(sheet, facing, column);
        }
    }
    return sheet;
}

} // namespace engine::detail
