#pragma once

#include <string_view>

namespace Scenes {

class UnitTemplates;

// An experience orb lying where an enemy died: a root tagged ECS::Components::EXPERIENCE_TAG with a
// trigger sphere collider that overlap queries find and that pushes nothing, and a glowing gem bobbing
// above a soft glow on the ground.
inline constexpr std::string_view EXPERIENCE_ORB_TEMPLATE = "ExperienceOrb";

// The effects merge_visuals.json names. Each root carries a particle effect and shows nothing until it is
// played (with its children); playing it again restarts it. The appear effects flash where a companion
// joins, a portal of light in the squad's cool colours, larger for higher grades.
inline constexpr std::string_view GRADE1_MERGE_PORTAL_TEMPLATE = "Grade1MergePortal";
inline constexpr std::string_view GRADE2_MERGE_PORTAL_TEMPLATE = "Grade2MergePortal";
inline constexpr std::string_view GRADE1_APPEAR_FX_TEMPLATE = "Grade1AppearFX";
inline constexpr std::string_view GRADE2_APPEAR_FX_TEMPLATE = "Grade2AppearFX";
inline constexpr std::string_view GRADE3_APPEAR_FX_TEMPLATE = "Grade3AppearFX";

// A golden ring rolling out from the player's feet with rising sparks, for a level-up. Runs on unscaled
// time, so it plays out while the pick popup holds the game. Same contract as the effects above.
inline constexpr std::string_view PLAYER_LEVEL_UP_RING_TEMPLATE = "PlayerLevelUpRing";

void BuildProgressionTemplates(UnitTemplates& templates);

} // namespace Scenes
