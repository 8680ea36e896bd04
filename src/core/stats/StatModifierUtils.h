#pragma once

#include <span>

#include "data/StatModifier.h"

namespace Utils {

class StatModifierUtils {
public:
    StatModifierUtils() = delete;

    // A modifier of an unknown type leaves the value unchanged.
    static float Apply(float value, const Data::StatModifier& modifier);

    // Every Plus and Minus in list order, then every Multiply and Divide in list order. Neither
    // clamped nor rounded: readers that need a count truncate it themselves.
    static float ApplyAll(float baseValue, std::span<const Data::StatModifier> modifiers);
};

} // namespace Utils
