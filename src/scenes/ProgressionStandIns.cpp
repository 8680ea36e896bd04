/*
 * Registers placeholder progression templates under fixed names and supplies the data that goes
 * with them. BuildProgressionStandIns has to run on the same UnitTemplates before
 * StandInMergeVisuals, which looks the effects up by name. StandInExperience needs no templates.
 */
#include "scenes/ProgressionStandIns.h"

#include <string>

#include "core/progression/ProgressionComponents.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Color.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Visual.h"
#include "engine/scene/GameObject.h"
#include "scenes/UnitTemplates.h"

namespace Scenes {

void BuildProgressionStandIns(UnitTemplates& templates) {
    engine::GameObject& orb = templates.NewTemplate("ExperienceOrb");
    orb.SetTag(std::string(ECS::Components::EXPERIENCE_TAG));
    orb.AddComponent<engine::SphereCollider>(0.2f).SetIsTrigger(true);
    orb.AddComponent<engine::Visual>(engine::VisualShape::Sphere, engine::Color::FromHex("#7CF9FF"),
                                     glm::vec3(0.35f));
    for (const char* name : {"MergePortal1", "MergePortal2", "AppearFX1", "AppearFX2", "AppearFX3"}) {
        engine::GameObject& effect = templates.NewTemplate(name);
        effect.AddComponent<engine::ParticleEffect>(engine::ParticleSettings{});
    }
}

Data::MergeVisualSettingsData StandInMergeVisuals(const UnitTemplates& templates) {
    // The values fill the struct by position, portals first and then the appear effects, so their
    // order must follow its fields. The names must match those registered above letter for letter.
    return {templates.Find("MergePortal1"), templates.Find("MergePortal2"), templates.Find("AppearFX1"),
            templates.Find("AppearFX2"), templates.Find("AppearFX3")};
}

Data::ExperienceData StandInExperience() {
    return Data::ExperienceData({{"Grunt", 1.0f}, {"Runner", 0.8f}, {"Brute", 4.0f}, {"Shooter", 2.0f}});
}

} // namespace Scenes
