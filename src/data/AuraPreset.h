#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace Data {

// One kind of aura. The template is not owned: whoever built it keeps it alive while the table is used.
struct AuraPreset {
    std::string Id;
    // Drawn at radius 1: the aura's instance is scaled to its radius.
    const engine::GameObject* Template = nullptr;
    // World units, before the owner's AoE stat is applied.
    float BaseRadius = 0.0f;
};

} // namespace Data
