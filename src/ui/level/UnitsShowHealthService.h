#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "container/ScopeLifecycle.h"
#include "core/world/UnitsHealthForShowModel.h"

namespace engine {
class RectTransform;
class Transform;
} // namespace engine

namespace UI::Core {

class HealthBar;

// Keeps one bar for every unit listed in UnitsHealthForShowModel::Healths this frame: new units get a
// bar, listed ones are updated, and the bars of units no longer listed (dead ones) or whose object is
// gone are destroyed.
class UnitsShowHealthService final : public container::ITickable {
public:
    // Bars are copies of `barTemplate` under `root`, whose rectangle is the interface canvas.
    UnitsShowHealthService(const Models::UnitsHealthForShowModel& healthModel, const HealthBar& barTemplate,
                           engine::RectTransform& root);

    void Tick() override;

    // The bar of the object with this instance id, or null.
    const HealthBar* BarOf(int instanceId) const;
    std::size_t BarCount() const { return _healthBars.size(); }

private:
    void CreateHealthBar(int instanceId, engine::Transform& target,
                         const Models::UnitsHealthForShowModel::HealthData& health);

    const Models::UnitsHealthForShowModel& _healthModel;
    const HealthBar& _healthBarTemplate;
    engine::RectTransform& _root;
    // Keyed by instance id: an address of a destroyed object can come back for a new one.
    std::unordered_map<int, HealthBar*> _healthBars;
    std::vector<int> _deadTargets;
};

} // namespace UI::Core
