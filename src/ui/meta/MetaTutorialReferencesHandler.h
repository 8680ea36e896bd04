#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class RectTransform;
} // namespace engine

namespace Tutorial::Meta {

// The finger and the controls the first menu visit points at, in the order it points at them.
class MetaTutorialReferencesHandler : public engine::Behaviour {
public:
    engine::RectTransform* TutorialFinger = nullptr;
    engine::Button* TalentsTabButton = nullptr;
    engine::Button* TalentsUnlockButton = nullptr;
    engine::Button* TalentsApplyButton = nullptr;
    engine::Button* TalentsCloseScreenButton = nullptr;
    engine::Button* PlayButton = nullptr;
};

} // namespace Tutorial::Meta
