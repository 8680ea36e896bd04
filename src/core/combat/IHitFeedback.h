#pragma once

namespace Services::Core {

// What the device does when the player's unit is hit (a vibration where there is one).
class IHitFeedback {
public:
    virtual ~IHitFeedback() = default;
    virtual void PlayerHit() = 0;

protected:
    IHitFeedback() = default;
    IHitFeedback(const IHitFeedback&) = default;
    IHitFeedback& operator=(const IHitFeedback&) = default;
};

} // namespace Services::Core
