/*
 * Switches a behaviour on or off and, on a real change, has its object bring the hooks up to date.
 */
#include "engine/scene/Behaviour.h"

#include "engine/scene/GameObject.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    GetGameObject().RefreshHooks();
}

bool Behaviour::IsActiveAndEnabled() const {
    return _enabled && GetGameObject().ActiveInHierarchy();
}

} // namespace engine
