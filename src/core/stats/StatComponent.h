#pragma once

#include <vector>

#include "data/StatModifier.h"
#include "core/stats/StatModifierUtils.h"
#include "data/StatType.h"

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
    std::vector<Data::StatModifier> _modifiers;
};

} // namespace ECS::Components
