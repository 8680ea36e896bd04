#pragma once

#include "data/ExperienceData.h"
#include "data/MergeVisualSettingsData.h"

namespace Scenes {

class UnitTemplates;

// Until the squad's own content lands: a plain orb ("ExperienceOrb"), five plain effects and a flat
// experience table.
void BuildProgressionStandIns(UnitTemplates& templates);
Data::MergeVisualSettingsData StandInMergeVisuals(const UnitTemplates& templates);
Data::ExperienceData StandInExperience();

} // namespace Scenes
