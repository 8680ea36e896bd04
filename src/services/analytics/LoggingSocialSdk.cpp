#include "services/analytics/LoggingSocialSdk.h"

#include "engine/core/Log.h"

namespace Services::Analytics {

void LoggingSocialSdk::Init(std::function<void()> onInitComplete) {
    engine::Log::Info("Social SDK: initialised");
    _initialized = true;
    if (onInitComplete) {
        onInitComplete();
    }
}

void LoggingSocialSdk::ActivateApp() {
    engine::Log::Info("Social SDK: application activated");
}

void LoggingSocialSdk::SetAdvertiserTrackingEnabled(bool enabled) {
    engine::Log::Info(enabled ? "Social SDK: advertiser tracking enabled"
                              : "Social SDK: advertiser tracking disabled");
}

} // namespace Services::Analytics
