/*
 * Reports activations to the social SDK, directly when it is running and otherwise from its
 * start-up callback. Every SDK call runs under Guarded, which turns exceptions into log entries.
 */
#include "services/analytics/FacebookService.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "services/analytics/ISocialSdk.h"

namespace Services::Analytics {
namespace {

template <class Call> void Guarded(const char* what, Call call) {
    try {
        call();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Social SDK ") + what + " failed: " + error.what());
    } catch (...) {
        engine::Log::Error(std::string("Social SDK ") + what + " failed");
    }
}

} // namespace

FacebookService::FacebookService(ISocialSdk& sdk) : _sdk(sdk) {}

void FacebookService::Initialize() {
    Activate();
}

void FacebookService::Activate() {
    Guarded("activation", [this] {
        if (_sdk.IsInitialized()) {
            ReportActivation();
        } else {
            // The callback needs its own guard, since it may run after the outer one has returned;
            // this service must still exist then.
            _sdk.Init([this] { Guarded("activation", [this] { ReportActivation(); }); });
        }
    });
}

void FacebookService::ReportActivation() {
    _sdk.ActivateApp();
    _sdk.SetAdvertiserTrackingEnabled(true);
}

} // namespace Services::Analytics
