/*
 * Shows a bubble at most once per object: Hide leaves the flag set, so a later Show returns false.
 */
#include "ui/level/OneTimeTutorialBubble.h"

#include "engine/scene/GameObject.h"

namespace Tutorial::Core {

bool OneTimeTutorialBubble::Show() {
    if (_showed) {
        return false;
    }
    _showed = true;
    GetGameObject().SetActive(true);
    return true;
}

void OneTimeTutorialBubble::Hide() {
    GetGameObject().SetActive(false);
}

} // namespace Tutorial::Core
