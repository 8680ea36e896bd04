#pragma once

#include "container/ScopeLifecycle.h"

namespace Services::Analytics {

class ISocialSdk;

// Reports application activations to the social SDK: at start and on every return from the background.
// The game never depends on it: the SDK's errors are logged.
class FacebookService : public container::IInitializable {
public:
    explicit FacebookService(ISocialSdk& sdk);

    // Activates.
    void Initialize() override;
    // Reports an activation and enables advertiser tracking, starting the SDK first when it is not up.
    void Activate();

private:
    void ReportActivation();

    ISocialSdk& _sdk;
};

} // namespace Services::Analytics
