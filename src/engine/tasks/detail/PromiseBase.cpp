/*
 * Decides when a routine's frame is freed, what runs after it and whether its exception is logged.
 * This turns on two links: the awaiter to resume and the owning Task's slot, null once detached.
 * The running lifetime is one shared variable that guards swap and restore.
 */
#include "engine/tasks/detail/PromiseBase.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/tasks/OperationCanceled.h"

namespace engine::detail {
namespace {

CancellationToken g_runningLifetime;

} // namespace

const CancellationToken& RunningLifetime() noexcept {
    return g_runningLifetime;
}

RunningLifetimeGuard::RunningLifetimeGuard(CancellationToken lifetime)
    : _previous(std::exchange(g_runningLifetime, std::move(lifetime))) {}

RunningLifetimeGuard::~RunningLifetimeGuard() {
    g_runningLifetime = std::move(_previous);
}

bool PromiseBase::IsCanceled() const noexcept {
    // If A awaits B, cancelling A's lifetime cancels B too, but not the reverse.
    for (const PromiseBase* routine = this; routine != nullptr; routine = routine->_awaiter) {
        if (routine->_lifetime.IsCancellationRequested()) {
            return true;
        }
    }
    return false;
}

void PromiseBase::Abandon() noexcept {
    _ownerSlot = nullptr;
    // A frame still running is left alone; with the slot now null, OnFinalSuspend or the awaiter
    // frees it later.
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

coro::coroutine_handle<> PromiseBase::OnFinalSuspend() noexcept {
    if (_awaiter != nullptr) {
        // The awaiter runs on from here: tasks it creates take its lifetime, not this one's.
        g_runningLifetime = _awaiter->_lifetime;
        return _awaiter->Handle();
    }
    // An owned frame stays suspended, so its Task can still give out the result. destroy() ends
    // this object too, so no member may be used after it.
    if (_ownerSlot == nullptr) {
        ReportUnobservedException();
        _handle.destroy();
    }
    return {};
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
