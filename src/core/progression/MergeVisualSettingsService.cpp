/*
 * Keeps one ready copy of each merge and appear effect and replays it on demand. The constructor
 * checks the templates, InitWithWorld makes the copies, and PlayAppearFxAt moves the copy for a
 * grade and starts it, so InitWithWorld has to come first.
 */
#include "core/progression/MergeVisualSettingsService.h"

#include <stdexcept>

#include "data/MergeVisualSettingsData.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace Services::Core {
namespace {

// The copy keeps the template's own pose, whose height PlayAppearFxAt later relies on.
engine::GameObject& Copy(const engine::GameObject* original) {
    const engine::Transform& pose = original->GetTransform();
    return engine::Instantiate(*original, pose.GetPosition(), pose.GetRotation());
}

void PlayAll(engine::GameObject& effect) {
    if (auto* particles = effect.GetComponentInChildren<engine::ParticleEffect>(true)) {
        particles->Play(true);
    }
}

} // namespace

MergeVisualSettingsService::MergeVisualSettingsService(const Data::MergeVisualSettingsData& data)
    : _data(data) {
    // Checking all five here lets Copy dereference them without a test.
    if (data.Grade1MergePortalTemplate == nullptr || data.Grade2MergePortalTemplate == nullptr ||
        data.Grade1AppearFXTemplate == nullptr || data.Grade2AppearFXTemplate == nullptr ||
        data.Grade3AppearFXTemplate == nullptr) {
        throw std::invalid_argument("the merge visuals need all five effect templates");
    }
}

void MergeVisualSettingsService::InitWithWorld(ecs::World&) {
    _grade1MergePortal = &Copy(_data.Grade1MergePortalTemplate);
    _grade2MergePortal = &Copy(_data.Grade2MergePortalTemplate);
    _grade1AppearFX = &Copy(_data.Grade1AppearFXTemplate);
    _grade2AppearFX = &Copy(_data.Grade2AppearFXTemplate);
    _grade3AppearFX = &Copy(_data.Grade3AppearFXTemplate);
}

void MergeVisualSettingsService::PlayAppearFxAt(int grade, const glm::vec3& position) {
    engine::GameObject* effect = grade == 1   ? _grade1AppearFX
                                 : grade == 2 ? _grade2AppearFX
                                 : grade == 3 ? _grade3AppearFX
                                              : nullptr;
    // A grade outside 1 to 3 shows nothing. The grade 1 copy is tested as well because its height
    // serves every grade.
    if (effect == nullptr || _grade1AppearFX == nullptr) {
        return;
    }
    const float height = _grade1AppearFX->GetTransform().GetPosition().y;
    // Only x and z follow the caller; position.y is ignored.
    effect->GetTransform().SetPosition(glm::vec3(position.x, height, position.z));
    PlayAll(*effect);
}

} // namespace Services::Core
