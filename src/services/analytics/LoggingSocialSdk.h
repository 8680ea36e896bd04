#pragma once

#include <functional>

#include "services/analytics/ISocialSdk.h"

namespace Services::Analytics {

// The game has no network: this SDK writes each call to the platform log and is up as soon as it is
// started.
class LoggingSocialSdk final : public ISocialSdk {
public:
    bool IsInitialized() const override { return _initialized; }
    void Init(std::function<void()> onInitComplete) override;
    void ActivateApp() override;
    void SetAdvertiserTrackingEnabled(bool enabled) override;

private:
    bool _initialized = false;
};

} // namespace Services::Analytics
