#include "engine/render/detail/WorldPass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Visual.h"
#include "engine/render/detail/Registries.h"
#include "engine/scene/Transform.h"

namespace engine::detail {
namespace {

constexpr float SHADOW_ALPHA = 0.3f;
constexpr float MIN_FACE_BRIGHTNESS = 0.6f;
constexpr float MIN_PARTICLE_PIXELS = 0.5f;
constexpr int SMALL_PARTICLE_SEGMENTS = 6;
constexpr float SMALL_PARTICLE_PIXELS = 4.0f;
// Perspective stretches spheres near the screen edges; culling allows for it.
constexpr float CULL_SLACK = 1.5f;

const glm::vec3 LIGHT_DIRECTION = glm::normalize(glm::vec3(0.35f, 1.0f, -0.45f));

SDL_Color Shaded(Color color, float brightness) {
    return Color{color.r * brightness, color.g * brightness, color.b * brightness, color.a}.ToSDL();
}

// Whether a sphere can show on screen; spheres reaching behind the near plane always count.
bool MayShow(const CameraView& view, const glm::vec3& center, float radius) {
    const glm::vec3 local = view.ToView(center);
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

bool StandsOnAnchor(VisualShape shape) {
    return shape == VisualShape::CapsuleBillboard || shape == VisualShape::Box;
}

} // namespace

void WorldPass::SetGround(const glm::vec3& center, const glm::vec2& size, Color color) {
    _hasGround = true;
    _groundCenter = center;
    _groundSize = size;
    _groundColor = color;
}

void WorldPass::SetGroundPattern(float tileSize, Color tileColor, float trimWidth, Color trimColor) {
    _tileSize = tileSize;
    _tileColor = tileColor;
    _trimWidth = trimWidth;
    _trimColor = trimColor;
}

void WorldPass::AddBox(const glm::vec3& base, const glm::vec3& size, float yawDegrees, Color color) {
    _boxes.push_back({base, size, AngleAxis(yawDegrees, VECTOR_UP), color});
}

void WorldPass::Clear() {
    _hasGround = false;
    _tileSize = 0.0f;
    _trimWidth = 0.0f;
    _boxes.clear();
}

int WorldPass::Draw(SDL_Renderer* renderer, const Camera& camera) {
    _batch.SetView(CameraView::Of(camera));
    _batch.ResetTriangleCount();
    DrawGround();
    DrawShadows();
    int calls = _batch.Flush(renderer);
    CollectItems();
    for (size_t i = 0; i < _items.size(); ++i) {
        if (i > 0 && _items[i].Layer != _items[i - 1].Layer) {
            calls += _batch.Flush(renderer);
        }
        DrawItem(_items[i]);
    }
    return calls + _batch.Flush(renderer);
}

void WorldPass::CollectItems() {
    const CameraView& view = _batch.View();
    _items.clear();
    uint32_t order = 0;
    for (const Box& box : _boxes) {
        const glm::vec3 middle = box.Base + VECTOR_UP * (box.Size.y * 0.5f);
        if (MayShow(view, middle, glm::length(box.Size) * 0.5f)) {
            _items.push_back({0, view.ToView(box.Base).z, order++, ItemKind::Box, &box});
        }
    }
    for (const Visual* visual : Visuals().Items()) {
        const glm::vec3 anchor = AnchorOf(*visual);
        const glm::vec3 size = ScaledSize(*visual);
        const glm::vec3 middle =
            StandsOnAnchor(visual->Shape()) ? anchor + VECTOR_UP * (size.y * 0.5f) : anchor;
        if (MayShow(view, middle, glm::length(size) * 0.5f)) {
            _items.push_back({visual->Layer(), view.ToView(anchor).z, order++, ItemKind::Visual, visual});
        }
    }
    for (const ParticleEffect* effect : ParticleEffects().Items()) {
        if (!effect->Particles().empty()) {
            const float depth = view.ToView(effect->GetTransform().GetPosition()).z;
            _items.push_back({effect->Settings().Layer, depth, order++, ItemKind::Particles, effect});
        }
    }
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
    _batch.AddWorldPolygon(corners, _groundColor.ToSDL());
    const glm::vec2 low{_groundCenter.x - hx, _groundCenter.z - hz};
    const glm::vec2 high{_groundCenter.x + hx, _groundCenter.z + hz};
    if (_tileSize > 0.0f) {
        const SDL_Color tile = _tileColor.ToSDL();
        const int columns = static_cast<int>(std::ceil(_groundSize.x / _tileSize));
        const int rows = static_cast<int>(std::ceil(_groundSize.y / _tileSize));
        for (int row = 0; row < rows; ++row) {
            for (int column = row % 2; column < columns; column += 2) {
                const glm::vec2 from =
                    low + _tileSize * glm::vec2(static_cast<float>(column), static_cast<float>(row));
                DrawGroundRectangle(from, glm::min(from + glm::vec2(_tileSize), high), tile);
            }
        }
    }
    if (_trimWidth > 0.0f) {
        const SDL_Color trim = _trimColor.ToSDL();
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

void WorldPass::DrawShadows() {
    const SDL_Color shadow = Color{0.0f, 0.0f, 0.0f, SHADOW_ALPHA}.ToSDL();
    for (const Visual* visual : Visuals().Items()) {
        if (!visual->CastsShadow()) {
            continue;
        }
        const Transform& transform = visual->GetTransform();
        const glm::vec3 position = transform.GetPosition();
        const glm::vec3 scale = glm::abs(transform.GetLossyScale());
        const glm::vec3 center{position.x, 0.0f, position.z};
        const float radius = visual->ShadowRadius();
        if (MayShow(_batch.View(), center, radius * std::max(scale.x, scale.z))) {
            DrawFlatEllipse(center, radius * scale.x, radius * scale.z, shadow);
        }
    }
}

void WorldPass::DrawItem(const Item& item) {
    switch (item.Kind) {
    case ItemKind::Box: {
        const Box& box = *static_cast<const Box*>(item.Object);
        DrawBox(box.Base, box.Size, box.Rotation, box.Tint);
        break;
    }
    case ItemKind::Visual:
        DrawVisual(*static_cast<const Visual*>(item.Object));
        break;
    case ItemKind::Particles:
        DrawParticles(*static_cast<const ParticleEffect*>(item.Object));
        break;
    }
}

void WorldPass::DrawVisual(const Visual& visual) {
    const CameraView& view = _batch.View();
    const glm::vec3 anchor = AnchorOf(visual);
    const glm::vec3 size = ScaledSize(visual);
    const Color color = visual.DrawColor();
    const SDL_Color sdlColor = color.ToSDL();
    const glm::vec3 scale = glm::abs(visual.GetTransform().GetLossyScale()) * visual.AnimationScale();
    switch (visual.Shape()) {
    case VisualShape::Disc:
        DrawFlatEllipse(anchor, size.x * 0.5f, visual.Size().x * 0.5f * scale.z, sdlColor);
        break;
    case VisualShape::Ring:
        DrawFlatRing(anchor, size.x * 0.5f, visual.Size().x * 0.5f * scale.z,
                     visual.RingThickness() * scale.x, sdlColor);
        break;
    case VisualShape::Sphere: {
        const glm::vec3 local = view.ToView(anchor);
        if (local.z >= view.Near) {
            const float radius = size.x * 0.5f * PixelsPerUnit(local.z);
            _batch.AddScreenDisc(view.ToScreen(local), radius, sdlColor, GeometryBatch::SegmentsFor(radius));
        }
        break;
    }
    case VisualShape::CapsuleBillboard: {
        const float radius = size.x * 0.5f;
        const float height = std::max(size.y, 2.0f * radius);
        const glm::vec3 bottom = view.ToView(anchor + VECTOR_UP * radius);
        const glm::vec3 top = view.ToView(anchor + VECTOR_UP * (height - radius));
        if (bottom.z >= view.Near && top.z >= view.Near) {
            const float pixels = radius * PixelsPerUnit((bottom.z + top.z) * 0.5f);
            _batch.AddScreenCapsule(view.ToScreen(bottom), view.ToScreen(top), pixels, sdlColor);
        }
        break;
    }
    case VisualShape::Diamond: {
        const glm::vec3 center = view.ToView(anchor);
        const glm::vec3 top = view.ToView(anchor + VECTOR_UP * (size.y * 0.5f));
        const glm::vec3 bottom = view.ToView(anchor - VECTOR_UP * (size.y * 0.5f));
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
    }
}

void WorldPass::DrawParticles(const ParticleEffect& effect) {
    const CameraView& view = _batch.View();
    const ParticleSettings& settings = effect.Settings();
    for (const ParticleEffect::Particle& particle : effect.Particles()) {
        const glm::vec3 local = view.ToView(particle.Position);
        if (local.z < view.Near) {
            continue;
        }
        const float t = particle.Age / settings.Lifetime;
        const float diameter = settings.StartSize + (settings.EndSize - settings.StartSize) * t;
        const float radius = diameter * 0.5f * PixelsPerUnit(local.z);
        if (radius < MIN_PARTICLE_PIXELS) {
            continue;
        }
        const int segments =
            radius < SMALL_PARTICLE_PIXELS ? SMALL_PARTICLE_SEGMENTS : GeometryBatch::SegmentsFor(radius);
        const SDL_Color color = Color::Lerp(settings.StartColor, settings.EndColor, t).ToSDL();
        _batch.AddScreenDisc(view.ToScreen(local), radius, color, segments);
    }
}

void WorldPass::DrawBox(const glm::vec3& base, const glm::vec3& size, const glm::quat& rotation,
                        Color color) {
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
    const glm::vec3 middle = base + rotation * glm::vec3(0.0f, half.y, 0.0f);
    const glm::vec3 eye = _batch.View().Position;
    for (const Face& face : FACES) {
        const glm::vec3 normal = rotation * face.Normal;
        const glm::vec3 faceCenter = middle + rotation * (face.Normal * half);
        if (glm::dot(normal, faceCenter - eye) >= 0.0f) {
            continue;
        }
        const glm::vec3 a = rotation * (face.Axis1 * half);
        const glm::vec3 b = rotation * (face.Axis2 * half);
        const std::array<glm::vec3, 4> corners{faceCenter - a - b, faceCenter + a - b, faceCenter + a + b,
                                               faceCenter - a + b};
        const float light = std::max(0.0f, glm::dot(normal, LIGHT_DIRECTION));
        _batch.AddWorldPolygon(corners,
                               Shaded(color, MIN_FACE_BRIGHTNESS + (1.0f - MIN_FACE_BRIGHTNESS) * light));
    }
}

void WorldPass::DrawFlatEllipse(const glm::vec3& center, float radiusX, float radiusZ, SDL_Color color) {
    const float depth = std::max(_batch.View().ToView(center).z, _batch.View().Near);
    const int segments = GeometryBatch::SegmentsFor(std::max(radiusX, radiusZ) * PixelsPerUnit(depth));
    std::array<glm::vec3, GeometryBatch::MAX_POLYGON_POINTS> corners{};
    const float step = glm::two_pi<float>() / static_cast<float>(segments);
    for (int i = 0; i < segments; ++i) {
        const float angle = step * static_cast<float>(i);
        corners[static_cast<size_t>(i)] =
            center + glm::vec3(std::cos(angle) * radiusX, 0.0f, std::sin(angle) * radiusZ);
    }
    _batch.AddWorldPolygon(std::span(corners.data(), static_cast<size_t>(segments)), color);
}

void WorldPass::DrawFlatRing(const glm::vec3& center, float radiusX, float radiusZ, float thickness,
                             SDL_Color color) {
    const float depth = std::max(_batch.View().ToView(center).z, _batch.View().Near);
    const int segments = GeometryBatch::SegmentsFor(std::max(radiusX, radiusZ) * PixelsPerUnit(depth));
    const float innerX = std::max(0.0f, radiusX - thickness);
    const float innerZ = std::max(0.0f, radiusZ - thickness);
    const float step = glm::two_pi<float>() / static_cast<float>(segments);
    for (int i = 0; i < segments; ++i) {
        const float a0 = step * static_cast<float>(i);
        const float a1 = step * static_cast<float>(i + 1);
        const glm::vec2 d0{std::cos(a0), std::sin(a0)};
        const glm::vec2 d1{std::cos(a1), std::sin(a1)};
        const std::array<glm::vec3, 4> corners{center + glm::vec3(d0.x * radiusX, 0.0f, d0.y * radiusZ),
                                               center + glm::vec3(d1.x * radiusX, 0.0f, d1.y * radiusZ),
                                               center + glm::vec3(d1.x * innerX, 0.0f, d1.y * innerZ),
                                               center + glm::vec3(d0.x * innerX, 0.0f, d0.y * innerZ)};
        _batch.AddWorldPolygon(corners, color);
    }
}

float WorldPass::PixelsPerUnit(float depth) const {
    return _batch.View().Focal / depth;
}

} // namespace engine::detail
