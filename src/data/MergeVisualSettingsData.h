#pragma once

namespace engine {
class GameObject;
}

namespace Data {

// The effects of companions joining the squad. Templates are not owned; each carries a particle
// effect on its root or among its children.
struct MergeVisualSettingsData {
    const engine::GameObject* Grade1MergePortalTemplate = nullptr;
    const engine::GameObject* Grade2MergePortalTemplate = nullptr;
    const engine::GameObject* Grade1AppearFXTemplate = nullptr;
    const engine::GameObject* Grade2AppearFXTemplate = nullptr;
    const engine::GameObject* Grade3AppearFXTemplate = nullptr;
};

} // namespace Data
