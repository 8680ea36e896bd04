#include "data/ConfigRanges.h"

#include <array>
#include <cstddef>

namespace Data {

namespace {

// Health, damage, armour and regeneration per second: a typo guard, far above any balance.
constexpr float MAX_AMOUNT = 1.0e6f;
// World units; the navigation mesh samples within 100 and no arena is wider.
constexpr float MAX_DISTANCE = 100.0f;
// World units per second: 1.7 units a frame at 60 fps already steps over a unit's contact sphere.
constexpr float MAX_SPEED = 100.0f;
// Size, damage and experience factors.
constexpr float MAX_FACTOR = 100.0f;
// A burst locks one target per frame, so a count of N takes N frames.
constexpr float MAX_PROJECTILE_COUNT = 100.0f;
constexpr float MAX_PIERCE = 1000.0f;

constexpr FloatRange From0(float max) {
    return FloatRange{0.0f, max};
}

// In StatType order.
constexpr std::array<StatRule, STAT_TYPES_COUNT> STAT_RULES = {{
    // 0 dies on the first frame; a missing one reads 0.
    {StatType::MaxHealth, {0.0f, MAX_AMOUNT, true}, true},
    {StatType::HealthRegeneration, From0(MAX_AMOUNT)},
    {StatType::Damage, From0(MAX_AMOUNT)},
    {StatType::AttackDistance, From0(MAX_DISTANCE)},
    {StatType::MovementSpeed, From0(MAX_SPEED)},
    // A probability: a hit is critical when the chance exceeds a draw in [0, 1].
    {StatType::CriticalChance, From0(1.0f)},
    // Below 1 a critical hit would deal less than a normal one.
    {StatType::CriticalMultiplier, {1.0f, MAX_FACTOR}},
    // Every unit has a weapon; 0 (or a missing stat, which reads 0) attacks every frame.
    {StatType::Cooldown, COOLDOWN_RANGE, true},
    {StatType::ProjectileSpeed, From0(MAX_SPEED)},
    {StatType::ProjectilePierce, From0(MAX_PIERCE)},
    {StatType::ProjectileCount, From0(MAX_PROJECTILE_COUNT)},
    {StatType::AoE, From0(MAX_FACTOR)},
    // Subtracted from every hit; a large value only makes the unit immune.
    {StatType::Armor, From0(MAX_AMOUNT)},
    // The share of dealt damage healed back.
    {StatType::Vampirism, From0(1.0f)},
    {StatType::ExperienceMultiplier, From0(MAX_FACTOR)},
    {StatType::CollectDistance, From0(MAX_DISTANCE)},
    // Lifetime of projectiles and auras.
    {StatType::Duration, TIME_RANGE},
}};

constexpr bool InStatTypeOrder() {
    for (size_t i = 0; i < STAT_RULES.size(); ++i) {
        if (static_cast<size_t>(STAT_RULES[i].Type) != i) {
            return false;
        }
    }
    return true;
}
static_assert(InStatTypeOrder());

} // namespace

const StatRule& RuleOf(StatType type) {
    return STAT_RULES.at(static_cast<size_t>(type));
}

} // namespace Data
