#pragma once

#include <cstddef>

#include "utils/InlineVector.h"

namespace engine {
class Visual;
}

namespace ECS::Components {

// On an enemy, or the player, while it flashes from a hit.
struct HitEmissionEffectComponent {
    // Unit templates carry a few visuals, the player's the most (its body, weapon, trim and glow); more
    // spill over to the heap.
    static constexpr std::size_t INLINE_RENDERERS = 16;

    // Every visual of the enemy's object and its children, captured when the flash started; they live as
    // long as the object, which outlives the entity.
    Utils::InlineVector<engine::Visual*, INLINE_RENDERERS> Renderers;
    // Game clock (scaled seconds since start) at which the flash ends.
    double RemoveEffectTime = 0.0;
};

} // namespace ECS::Components
