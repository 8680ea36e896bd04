/*
 * Matches the health bars to the model's list on each Tick by elimination. It first assumes that
 * every existing bar is dead, strikes off those whose unit is still listed and has an object, and
 * destroys the rest. _healthBars holds the live bars between ticks, while _deadTargets is scratch
 * space refilled each time.
 */
#include "ui/level/UnitsShowHealthService.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "ui/level/HealthBar.h"

namespace UI::Core {

UnitsShowHealthService::UnitsShowHealthService(const Models::UnitsHealthForShowModel& healthModel,
                                               const HealthBar& barTemplate, engine::RectTransform& root)
    : _healthModel(healthModel), _healthBarTemplate(barTemplate), _root(root) {}

void UnitsShowHealthService::Tick() {
    _deadTargets.clear();
    for (const auto& [instanceId, bar] : _healthBars) {
        _deadTargets.push_back(instanceId);
    }
    for (const auto& [instanceId, health] : _healthModel.Healths) {
        engine::GameObject* target = engine::GameObject::FindByInstanceId(instanceId);
        // Skipping leaves the id in _deadTargets, so a bar whose object is gone is destroyed below
        // even while its unit is listed.
        if (target == nullptr) {
            continue;
        }
        const auto found = _healthBars.find(instanceId);
        if (found == _healthBars.end()) {
            // A new bar needs no striking off: _deadTargets was filled before it existed.
            CreateHealthBar(instanceId, target->GetTransform(), health);
            continue;
        }
        found->second->UpdateHealth(health.Health, health.MaxHealth);
        const auto dead = std::find(_deadTargets.begin(), _deadTargets.end(), instanceId);
        if (dead != _deadTargets.end()) {
            *dead = _deadTargets.back();
            // The last id has overwritten the found one, so dropping the tail removes it without
            // shifting the others; their order does not matter.
            _deadTargets.pop_back();
        }
    }
    for (const int instanceId : _deadTargets) {
        // The lookup cannot fail: these ids were copied from the map's keys in this tick, and each
        // is erased once.
        const auto found = _healthBars.find(instanceId);
        engine::Destroy(found->second->GetGameObject());
        _healthBars.erase(found);
    }
}

const HealthBar* UnitsShowHealthService::BarOf(int instanceId) const {
    const auto found = _healthBars.find(instanceId);
    return found == _healthBars.end() ? nullptr : found->second;
}

void UnitsShowHealthService::CreateHealthBar(int instanceId, engine::Transform& target,
                                             const Models::UnitsHealthForShowModel::HealthData& health) {
    engine::GameObject& object =
        engine::Instantiate(_healthBarTemplate.GetGameObject(), &_root.GetTransform());
    object.SetActive(true);
    auto& bar = object.RequireComponent<HealthBar>();
    bar.Init(target, _root, engine::Camera::Main(), health.IsEnemy);
    bar.UpdateHealth(health.Health, health.MaxHealth);
    _healthBars.emplace(instanceId, &bar);
}

} // namespace UI::Core
