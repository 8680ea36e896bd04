#include "engine/tasks/detail/PromiseBase.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/tasks/OperationCanceled.h"

namespace engine::detail {

void PromiseBase::Abandon() noexcept {
    _ownerSlot = nullptr;
    if (_handle.done()) {
        ReportUnobservedException();
        _handle.destroy();
    }
}

void PromiseBase::ReleaseOwner() noexcept {
    if (_ownerSlot != nullptr) {
        *_ownerSlot = nullptr;
        _ownerSlot = nullptr;
    }
}

void PromiseBase::RethrowIfFailed() {
    if (_exception) {
        _exceptionObserved = true;
        std::rethrow_exception(_exception);
    }
}

std::coroutine_handle<> PromiseBase::OnFinalSuspend() noexcept {
    if (_awaiter != nullptr) {
        return _awaiter->Handle();
    }
    if (_ownerSlot == nullptr) {
        ReportUnobservedException();
        _handle.destroy();
    }
    return std::noop_coroutine();
}

void PromiseBase::ReportUnobservedException() const noexcept {
    if (!_exception || _exceptionObserved) {
        return;
    }
    try {
        std::rethrow_exception(_exception);
    } catch (const OperationCanceled&) {
    } catch (const std::exception& error) {
        Log::Error(std::string("Unhandled exception in a task: ") + error.what());
    } catch (...) {
        Log::Error("Unhandled exception in a task");
    }
}

} // namespace engine::detail
