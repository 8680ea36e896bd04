#include "ui/level/DamageUIManager.h"

#include "core/world/DamageModel.h"

namespace UI::Core {

DamageUIManager::DamageUIManager(Models::DamageModel& damageModel, const DamageUIView& viewTemplate,
                                 engine::Transform& root)
    : _pool(viewTemplate, MAX_SHOWN, root), _damageModel(damageModel) {}

void DamageUIManager::Tick() {
    if (_damageModel.Damages.empty()) {
        return;
    }
    for (const Models::DamageModel::DamageItem& item : _damageModel.Damages) {
        if (item.Damage <= MIN_SHOWN_DAMAGE) {
            continue;
        }
        if (_pool.CountInactive() == 0) {
            continue;
        }
        DamageUIView& view = _pool.Spawn();
        // A view keeps its one listener while it waits in the pool: adding one per hit would allocate.
        if (_listening.insert(&view).second) {
            view.Hided.Add(this, &DamageUIManager::OnViewHided);
        }
        view.SetData(item.Damage, item.UnitPosition);
    }
    // Keeps its storage, so a steady fight allocates nothing here.
    _damageModel.Damages.clear();
}

void DamageUIManager::OnViewHided(DamageUIView& view) {
    _pool.Despawn(view);
}

} // namespace UI::Core
