#pragma once

#include "engine/scene/Behaviour.h"

namespace Tutorial::Core {

// A hint bubble of the level interface, hidden at start, that can be shown once per play of a level.
class OneTimeTutorialBubble : public engine::Behaviour {
public:
    // False when it has been shown before; otherwise shows it.
    bool Show();
    void Hide();
    bool Showed() const { return _showed; }

private:
    bool _showed = false;
};

} // namespace Tutorial::Core
