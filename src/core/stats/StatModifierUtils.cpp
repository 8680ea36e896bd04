/*
 * Computes a stat's effective value by folding its modifiers onto the base in two passes over the
 * same list. Because the additive pass comes first, a bonus counts in full whichever system added
 * it first: base 10 with Multiply 2 and then Plus 5 gives (10 + 5) * 2 = 30, not 25.
 */
#include "core/stats/StatModifierUtils.h"

namespace Utils {

namespace {

bool IsAdditive(Data::ModifyType type) {
    return type == Data::ModifyType::Plus || type == Data::ModifyType::Minus;
}

bool IsMultiplicative(Data::ModifyType type) {
    return type == Data::ModifyType::Multiply || type == Data::ModifyType::Divide;
}

} // namespace

float StatModifierUtils::Apply(float value, const Data::StatModifier& modifier) {
    switch (modifier.ModifyType) {
    case Data::ModifyType::Plus:
        return value + modifier.Value;
    case Data::ModifyType::Minus:
        return value - modifier.Value;
    case Data::ModifyType::Multiply:
        return value * modifier.Value;
    case Data::ModifyType::Divide:
        return value / modifier.Value;
    }
    return value;
}

float StatModifierUtils::ApplyAll(float baseValue, std::span<const Data::StatModifier> modifiers) {
    float value = baseValue;
    for (const Data::StatModifier& modifier : modifiers) {
        if (IsAdditive(modifier.ModifyType)) {
            value = Apply(value, modifier);
        }
    }
    // Starts from the finished sum; a modifier of an unknown type is skipped by both passes.
    for (const Data::StatModifier& modifier : modifiers) {
        if (IsMultiplicative(modifier.ModifyType)) {
            value = Apply(value, modifier);
        }
    }
    return value;
}

} // namespace Utils
