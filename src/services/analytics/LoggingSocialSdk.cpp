/*
 * Stands in for a social SDK by logging each call and completing its start-up within Init.
 */
#include "services/analytics/LoggingSocialSdk.h"

#include "engine/core/Log.h"

namespace Services::Analytics {

void LoggingSocialSdk::Init(std::function<void()> onInitComplete) {
    engine::Log::Debug("Social SDK: initialised");
    // Set before the callback runs, so code called from it already sees the SDK as initialised.
    _initialized = true;
    if (onInitComplete) {
        onInitComplete();
    }
}

void LoggingSocialSdk::ActivateApp() {
    engine::Log::Debug("Social SDK: application activated");
}

void LoggingSocialSdk::SetAdvertiserTrackingEnabled(bool enabled) {
    engine::Log::Debug(enabled ? "Social SDK: advertiser tracking enabled"
                              : "Social SDK: advertiser tracking disabled");
}

} // namespace Services::Analytics
