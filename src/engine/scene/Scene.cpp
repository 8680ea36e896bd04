/*
 * Switches a scene's hooks on and runs its per-frame behaviour pass. GoLive must come after
 * building, and the pass raises a counter that makes immediate destruction wait.
 */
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
    ++_iterating;
    // Objects created during the pass wait for the next one.
    const size_t count = _objects.size();
    for (size_t i = 0; i < count && i < _objects.size(); ++i) {
        GameObject& object = *_objects[i];
        if (!object.ActiveInHierarchy() || object.IsDestroyed()) {
            continue;
        }
        for (size_t c = 0; c < object._components.size(); ++c) {
            Behaviour* behaviour = object._components[c].behaviour;
            if (behaviour == nullptr || !behaviour->_enabledState) {
                continue;
            }
            if (!behaviour->_started) {
                behaviour->_started = true;
                behaviour->Start();
                // Start may disable its own behaviour, which then gets no Update.
                if (!behaviour->_enabledState) {
                    continue;
                }
            }
            behaviour->Update();
        }
    }
    --_iterating;
}

} // namespace engine
