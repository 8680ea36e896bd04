#pragma once

namespace Utils {

// Bounds that keep aura numbers finite wherever a stat, an area query or a draw reads them. Inside the
// bounds every value is the rule's own; they only bite where a product would leave the floats.
class AuraLimits {
public:
    AuraLimits() = delete;

    // World units: ten times the widest arena, beyond any authored radius (50) times AoE.
    static constexpr float MAX_RADIUS = 1000.0f;
    // A damage factor far above any balance; a caster standing in its own aura multiplies its next
    // aura's value by the current one, so without a ceiling repeated casts end at infinity.
    static constexpr float MAX_VALUE = 1.0e6f;
    // World units per second for a following aura: ten times the fastest preset.
    static constexpr float MAX_MOVEMENT_SPEED = 1000.0f;

    // baseRadius x aoe within [0, MAX_RADIUS]; a NaN product (infinite AoE times 0) gives 0.
    static float Radius(float baseRadius, float aoe);
    // A requested value within [0, MAX_VALUE]; NaN gives 0.
    static float Value(float value);
    // An owner's speed for its following aura, within [0, MAX_MOVEMENT_SPEED]; NaN gives 0.
    static float MovementSpeed(float speed);
    // The factor to multiply `current` by so that the product stays at most the largest finite float:
    // `factor` itself whenever it does, 1 for a current value already infinite or NaN, and 1 for a NaN
    // factor.
    static float SaturatingFactor(float current, float factor);
};

} // namespace Utils
