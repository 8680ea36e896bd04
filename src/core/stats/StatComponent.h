#pragma once

#include <cstddef>

#include "core/stats/StatModifierUtils.h"
#include "data/StatModifier.h"
#include "data/StatType.h"
#include "utils/InlineVector.h"

namespace ECS::Components {

enum class OnSetBaseValue {
    KeepModifiers,
    DropModifiers,
};

// The shared shape of the seventeen stat components: a base value and this frame's modifiers. Each
// stat type instantiates its own template, so every stat gets its own pool.
template <Data::StatType TYPE, OnSetBaseValue ON_SET_BASE_VALUE = OnSetBaseValue::KeepModifiers>
class StatComponent {
public:
    static constexpr Data::StatType STAT_TYPE = TYPE;
    // Room for one frame's modifiers without allocating: a squad unit's Damage gets at most three (damage
    // aura, rage, talent), an enemy's stats at most one each (rage, an enemy-side aura), and one is spare for
    // a time-limited modifier. Only the player's MaxHealth (one per companion, up to six, plus its talent)
    // outgrows it, once: ResetModifiers keeps the storage.
    static constexpr std::size_t INLINE_MODIFIERS = 4;

    float Value() const { return Utils::StatModifierUtils::ApplyAll(_baseValue, _modifiers); }

    void SetBaseValue(float value) {
        _baseValue = value;
        if constexpr (ON_SET_BASE_VALUE == OnSetBaseValue::DropModifiers) {
            ResetModifiers();
        }
    }

    void AddModifier(const Data::StatModifier& modifier) { _modifiers.push_back(modifier); }

    // Keeps the list's storage, so rebuilding the modifiers every frame allocates nothing.
    void ResetModifiers() { _modifiers.clear(); }

private:
    float _baseValue = 0.0f;
    Utils::InlineVector<Data::StatModifier, INLINE_MODIFIERS> _modifiers;
};

} // namespace ECS::Components
