#pragma once

namespace engine {
class Transform;
class RectTransform;
} // namespace engine

namespace UI::Core {

class DamageUIView;
class HealthBar;

// The templates and roots of the damage numbers and health bars, as placed in the level scene. Each
// root's rectangle is the interface canvas.
struct HudNumbersViews {
    const DamageUIView* DamageViewTemplate = nullptr;
    engine::Transform* DamageRoot = nullptr;
    const HealthBar* HealthBarTemplate = nullptr;
    engine::RectTransform* HealthBarsRoot = nullptr;
};

} // namespace UI::Core
