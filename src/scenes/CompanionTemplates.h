#pragma once

namespace Scenes {

class UnitTemplates;

// The companion unit templates, one per type, named UnitTemplates::COMPANION_UNIT_PREFIX + the type's name
// ("CompanionUnit_Knife"). Each type has its own cool hue, build and weapon (blades, a heavy gun, a rocket
// tube, a boomerang, an antenna, a long rifle) and carries a CompanionGradeStyle that shows its grade.
void BuildCompanionTemplates(UnitTemplates& templates);

} // namespace Scenes
