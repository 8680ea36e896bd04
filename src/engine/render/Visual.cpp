/*
 * Holds the look of a drawn component and keeps it listed in a shared registry while it is
 * enabled. OnEnable and OnDisable add and remove it through its own slot. Named colours are read
 * and written through one pointer-to-member lookup, so both directions accept the same names.
 */
#include "engine/render/Visual.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/render/detail/Registries.h"

namespace engine {

namespace detail {

ComponentRegistry<Visual>& Visuals() {
    static ComponentRegistry<Visual> registry;
    return registry;
}

} // namespace detail

Visual::Visual(VisualShape shape, Color color, const glm::vec3& size)
    : _shape(shape), _color(color), _size(size) {}

void Visual::SetShadow(bool casts, float radius) {
    _castsShadow = casts;
    _shadowRadius = radius;
}

float Visual::ShadowRadius() const {
    // Computed on read, so the fallback follows later size changes: radius 0 with Size.x 2 gives
    // 1.
    return _shadowRadius > 0.0f ? _shadowRadius : _size.x * 0.5f;
}

void Visual::SetColor(std::string_view property, Color color) {
    this->*PropertyMember(property) = color;
}

Color Visual::GetColor(std::string_view property) const {
    return this->*PropertyMember(property);
}

Color Visual::DrawColor() const {
    // Alpha comes from the base colour alone; red 0.8 with emission 0.5 is drawn as 1.0.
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
}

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
