#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/TemplateResolver.h"
#include "engine/render/Color.h"
#include <utility>

namespace engine {
class GameObject;
class Prefab;
} // namespace engine

namespace Scenes {

// The templates the configuration names, built from shapes and colours: units, and through the builders
// of each kind the projectiles, effects, auras and progression visuals. The player is blue and the
// largest of the squad, companions are smaller in one cool colour per type, enemies are warm, so the
// sides read apart at a glance on a phone screen.
class UnitTemplates {
public:
    static constexpr std::string_view PLAYER_UNIT = "PlayerUnit";
    // Followed by the companion type's name ("CompanionUnit_Knife").
    static constexpr std::string_view COMPANION_UNIT_PREFIX = "CompanionUnit_";
    // Followed by the enemy kind: Grunt, Runner, Brute or Shooter.
    static constexpr std::string_view ENEMY_UNIT_PREFIX = "EnemyUnit_";

    UnitTemplates();
    ~UnitTemplates();
    UnitTemplates(const UnitTemplates&) = delete;
    UnitTemplates& operator=(const UnitTemplates&) = delete;

    // Each enemy kind's body colour, the colour it reads by on the ground.
    static std::vector<std::pair<std::string_view, engine::Color>> EnemyColors();

    // The root of the template of this name, or null.
    const engine::GameObject* Find(std::string_view name) const;
    // For the configuration loader; valid while this object lives.
    Data::TemplateResolver Resolver() const;

    // A new, empty template root under `name`, for the builders of each kind of content.
    engine::GameObject& NewTemplate(std::string name);

private:
    void BuildPlayer();
    void BuildEnemies();
    void AttachLevelUpRing();

    std::vector<std::unique_ptr<engine::Prefab>> _prefabs;
};

} // namespace Scenes
