#pragma once

#include <functional>

namespace Services::Analytics {

// The social network's SDK as the game uses it: start-up, application activations and the
// advertiser-tracking flag.
class ISocialSdk {
public:
    virtual ~ISocialSdk() = default;

    virtual bool IsInitialized() const = 0;
    // Starts the SDK; `onInitComplete` runs once it is up, which may be later.
    virtual void Init(std::function<void()> onInitComplete) = 0;
    virtual void ActivateApp() = 0;
    virtual void SetAdvertiserTrackingEnabled(bool enabled) = 0;

protected:
    ISocialSdk() = default;
    ISocialSdk(const ISocialSdk&) = default;
    ISocialSdk& operator=(const ISocialSdk&) = default;
};

} // namespace Services::Analytics
