/*
 * Holds how an object looks (shape, colours, size, pose) and keeps it listed in a shared registry
 * while it is enabled. Colours are read and written by property name through one lookup, and a
 * sudden bright emission is timed as a flash. A figure disabled because its object is being
 * destroyed may leave a corpse record, built from its last transform.
 */
#include "engine/render/Visual.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>
#include <stdexcept>
#include <string>

#include "engine/core/Time.h"
#include "engine/render/detail/FigureStore.h"
#include "engine/render/detail/Registries.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace detail {

// Built on the first call, so it exists whichever component asks first.
ComponentRegistry<Visual>& Visuals() {
    static ComponentRegistry<Visual> registry;
    return registry;
}

} // namespace detail

namespace {

// An emission this bright is a hit flash rather than a glow.
constexpr float FLASH_BRIGHTNESS = 0.5f;
// Its parity picks the side a corpse falls to: the first gets -1, the second 1.
int g_corpses = 0;

// The strongest channel, not the average, so pure red at 0.6 counts as 0.6; alpha is ignored.
float Brightness(Color color) {
    return std::max({color.r, color.g, color.b});
}

} // namespace

Visual::Visual(VisualShape shape, Color color, const glm::vec3& size)
    : _shape(shape), _color(color), _size(size) {}

void Visual::SetShadow(bool casts, float radius) {
    _castsShadow = casts;
    _shadowRadius = radius;
}

float Visual::ShadowRadius() const {
    // Zero or less means half the width: a size.x of 0.8 gives 0.4.
    return _shadowRadius > 0.0f ? _shadowRadius : _size.x * 0.5f;
}

void Visual::SetColor(std::string_view property, Color color) {
    Color& member = this->*PropertyMember(property);
    // Must run before the assignment, as it compares old with new. Going from 0.2 to 0.7 starts a
    // flash; 0.7 to 0.9 keeps the running one's start time.
    if (&member == &_emission && Brightness(color) >= FLASH_BRIGHTNESS && Brightness(_emission) < FLASH_BRIGHTNESS) {
        _flashStartedAt = Time::TimeSinceStart();
    }
    member = color;
}

void Visual::SetFigurePose(float walkPhase, bool attacking) {
    _walkPhase = walkPhase;
    _attacking = attacking;
}

Color Visual::GetColor(std::string_view property) const {
    return this->*PropertyMember(property);
}

Color Visual::DrawColor() const {
    return {std::min(1.0f, _color.r + _emission.r), std::min(1.0f, _color.g + _emission.g),
            std::min(1.0f, _color.b + _emission.b), _color.a};
}

void Visual::SetAnimationPose(const glm::vec3& offset, float scale) {
    _animationOffset = offset;
    _animationScale = scale;
}

void Visual::OnEnable() {
    detail::Visuals().Add(*this, _slot);
}

void Visual::OnDisable() {
    detail::Visuals().Remove(_slot);
    if (_shape == VisualShape::Figure && _leavesCorpse && _figure != 0 && GetGameObject().IsDestroyed()) {
        const Transform& transform = GetTransform();
        const glm::vec3 forward = transform.Forward();
        detail::Corpse corpse;
        corpse.Figure = _figure;
        // Yaw is measured from +z towards +x, so a forward of (1, 0, 0) gives 90 degrees.
        corpse.Yaw = glm::degrees(std::atan2(forward.x, forward.z));
        corpse.Position = transform.GetPosition();
        // A mirrored object has a negative scale; the corpse keeps only its magnitude.
        corpse.Scale = std::abs(transform.GetLossyScale().y);
        corpse.DiedAt = Time::TimeSinceStart();
        // Either way, steadily mixed, so a crowd does not all fall the same way.
        corpse.Side = (++g_corpses % 2 == 0) ? 1.0f : -1.0f;
        detail::Corpses().Add(corpse);
    }
}

// Returns a pointer to member, so the const getter and the setter share one lookup.
Color Visual::*Visual::PropertyMember(std::string_view property) {
    if (property == COLOR_PROPERTY) {
        return &Visual::_color;
    }
    if (property == EMISSION_COLOR_PROPERTY) {
        return &Visual::_emission;
    }
    throw std::invalid_argument("unknown colour property '" + std::string(property) +
                                "' (known: " + std::string(COLOR_PROPERTY) + ", " +
                                std::string(EMISSION_COLOR_PROPERTY) + ")");
}

} // namespace engine
