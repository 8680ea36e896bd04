#pragma once

#include "engine/core/Event.h"

namespace Services::Core {

// The popups the level's flow opens; the level interface implements it. Each opens its popup on top
// of the stack, or leaves it where it is when it is open already.
class ILevelPopups {
public:
    virtual ~ILevelPopups() = default;
    virtual void ShowPickCompanion() = 0;
    virtual void ShowWaveFinished() = 0;
    // After the last wave, in place of the wave-cleared popup.
    virtual void ShowVictory() = 0;
    // Returns the event raised when the lose popup closes.
    virtual engine::Event<>& ShowLose() = 0;

protected:
    ILevelPopups() = default;
    ILevelPopups(const ILevelPopups&) = default;
    ILevelPopups& operator=(const ILevelPopups&) = default;
};

} // namespace Services::Core
