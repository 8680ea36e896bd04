#include "engine/scene/Scene.h"

namespace engine {

void Scene::GoLive() {
    // Set first, because hooks count as suspended while the scene is not live.
    _live = true;
    for (size_t i = 0; i < _roots.size(); ++i) {
        _roots[i]->RefreshHooks();
    }
}

void Scene::UpdateBehaviours() {
    if (_iterating == 0) {
        SettleUpdating();
    }
    ++_iterating;
    // Walks the enabled behaviours only: a stress fight holds some 20,000 objects, mostly pooled copies
    // switched off. Those enabled during the walk are appended and wait for the next frame.
    const size_t count = _updating.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = _updating[i].Item;
        if (behaviour == nullptr || behaviour->GetGameObject().IsDestroyed()) {
            continue;
        }
        if (!behaviour->_started) {
            behaviour->_started = true;
            behaviour->Start();
            if (!behaviour->_enabledState) {
                continue;
            }
        }
        behaviour->Update();
    }
    --_iterating;
}

} // namespace engine
