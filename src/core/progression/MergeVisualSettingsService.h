#pragma once

#include <glm/vec3.hpp>

#include "ecs/IInitWithWorld.h"

namespace Data {
struct MergeVisualSettingsData;
}

namespace engine {
class GameObject;
}

namespace Services::Core {

// The effects of companions joining the squad: one live copy of each, made once the level's world exists.
class MergeVisualSettingsService final : public ecs::IInitWithWorld {
public:
    // Every template must be set; a missing one throws std::invalid_argument.
    explicit MergeVisualSettingsService(const Data::MergeVisualSettingsData& data);

    void InitWithWorld(ecs::World& world) override;

    // Plays the appear effect of grades 1 to 3 at `position` on the ground, at the height the grade-1
    // effect stands at; other grades have none.
    void PlayAppearFxAt(int grade, const glm::vec3& position);

private:
    const Data::MergeVisualSettingsData& _data;
    engine::GameObject* _grade1MergePortal = nullptr;
    engine::GameObject* _grade2MergePortal = nullptr;
    engine::GameObject* _grade1AppearFX = nullptr;
    engine::GameObject* _grade2AppearFX = nullptr;
    engine::GameObject* _grade3AppearFX = nullptr;
};

} // namespace Services::Core
