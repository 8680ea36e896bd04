#pragma once

#include <memory>
#include <vector>

#include "core/stats/TimeBoundStatModifier.h"

namespace ECS::Components {

struct TimeBoundStatModifierComponent {
    // At most one effective grant per issuer: rejected when an entry of the same issuer already has a
    // value at least as large. Weaker entries of that issuer keep running until their own time ends.
    // Throws std::invalid_argument for a null modifier.
    bool TryAddModifier(std::shared_ptr<TimeBoundStatModifier> modifier);

    std::vector<std::shared_ptr<TimeBoundStatModifier>> Modifiers;
};

} // namespace ECS::Components
