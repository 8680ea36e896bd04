#pragma once

#include <memory>

#include "engine/tasks/OperationCanceled.h"

namespace engine {

// A read-only view of a CancellationTokenSource. Cheap to copy; a default token never cancels.
class CancellationToken {
public:
    CancellationToken() = default;

    bool IsCancellationRequested() const { return _canceled != nullptr && *_canceled; }

    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) {
            throw OperationCanceled();
        }
    }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<const bool> canceled) : _canceled(std::move(canceled)) {}

    std::shared_ptr<const bool> _canceled;
};

} // namespace engine
