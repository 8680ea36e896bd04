/*
 * Keeps an entity's time-limited modifiers and refuses a grant that its issuer already matches or
 * exceeds.
 */
#include "core/stats/TimeBoundStatModifierComponent.h"

#include <stdexcept>
#include <utility>

namespace ECS::Components {

bool TimeBoundStatModifierComponent::TryAddModifier(std::shared_ptr<TimeBoundStatModifier> modifier) {
    if (modifier == nullptr) {
        throw std::invalid_argument("modifier must not be null");
    }
    for (const std::shared_ptr<TimeBoundStatModifier>& entry : Modifiers) {
        // Equal values are refused too: with 5 held, another 5 is rejected while 6 is added beside
        // it.
        if (entry->Issuer == modifier->Issuer && entry->StatModifier.Value >= modifier->StatModifier.Value) {
            return false;
        }
    }
    Modifiers.push_back(std::move(modifier));
    return true;
}

} // namespace ECS::Components
