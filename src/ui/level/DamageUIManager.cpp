/*
 * Drains the damage model's hits into pooled number views. A hit goes first to a number already
 * showing nearby, then to a free view, and is otherwise dropped. _showing lists the views in use;
 * a view leaves it and returns to the pool when it raises Hided.
 */
#include "ui/level/DamageUIManager.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "core/world/DamageModel.h"

namespace UI::Core {

DamageUIManager::DamageUIManager(Models::DamageModel& damageModel, const DamageUIView& viewTemplate,
                                 engine::Transform& root)
    : _pool(viewTemplate, MAX_SHOWN, root), _damageModel(damageModel) {
    _showing.reserve(MAX_SHOWN);
}

void DamageUIManager::Tick() {
    if (_damageModel.Damages.empty()) {
        return;
    }
    for (const Models::DamageModel::DamageItem& item : _damageModel.Damages) {
        if (item.Damage <= MIN_SHOWN_DAMAGE) {
            continue;
        }
        if (DamageUIView* merged = MergeTarget(item.UnitPosition)) {
            merged->Add(item.Damage, item.Critical);
            continue;
        }
        // Skips this hit only, since a later one may still merge into a number on screen.
        if (_pool.CountInactive() == 0) {
            continue;
        }
        DamageUIView& view = _pool.Spawn();
        // A view keeps its one listener while it waits in the pool: adding one per hit would allocate.
        if (_listening.insert(&view).second) {
            view.Hided.Add(this, &DamageUIManager::OnViewHided);
        }
        view.SetData(item.Damage, item.UnitPosition, item.Critical);
        // Listed at once, so a later hit in the same tick can merge into it.
        _showing.push_back(&view);
    }
    // Keeps its storage, so a steady fight allocates nothing here.
    _damageModel.Damages.clear();
}

DamageUIView* DamageUIManager::MergeTarget(const glm::vec3& position) const {
    // Squared lengths are compared: the limit is 0.64, so a hit 0.5 away (0.25) merges and one 1.0
    // away does not.
    constexpr float MERGE_DISTANCE_SQUARED = MERGE_DISTANCE * MERGE_DISTANCE;
    for (DamageUIView* view : _showing) {
        const glm::vec3 apart = view->WorldPosition() - position;
        if (view->TakesMore() && glm::dot(apart, apart) <= MERGE_DISTANCE_SQUARED) {
            return view;
        }
    }
    return nullptr;
}

void DamageUIManager::OnViewHided(DamageUIView& view) {
    // The last entry fills the gap, so nothing shifts. This changes the list's order, and with it
    // which of two close numbers MergeTarget finds first.
    if (const auto found = std::find(_showing.begin(), _showing.end(), &view); found != _showing.end()) {
        *found = _showing.back();
        _showing.pop_back();
    }
    _pool.Despawn(view);
}

} // namespace UI::Core
