#pragma once

#include <memory>

#include "engine/tasks/CancellationToken.h"

namespace engine {

// Cancels every wait that was given one of its tokens. Copies share the same cancellation.
class CancellationTokenSource {
public:
    CancellationTokenSource() : _canceled(std::make_shared<bool>(false)) {}

    CancellationToken Token() const { return CancellationToken(_canceled); }
    // Pending waits with this source's tokens end with OperationCanceled at the next TaskScheduler::Update.
    void Cancel() { *_canceled = true; }
    bool IsCancellationRequested() const { return *_canceled; }

private:
    std::shared_ptr<bool> _canceled;
};

} // namespace engine
