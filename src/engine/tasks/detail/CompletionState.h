/*
 * Settles one outcome shared by those who complete it and those who wait for it. The first TrySet
 * call moves the state out of Pending for good; later ones change nothing and return false.
 * Completing resumes nobody by itself: a waiting routine stays queued until TaskScheduler::Update
 * finds IsReady true. The awaiter hands over no value, so the outcome is read through Result
 * afterwards.
 */
#pragma once

#include "engine/tasks/Coroutine.h"
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/tasks/OperationCanceled.h"
#include "engine/tasks/detail/FrameWaiter.h"

namespace engine::detail {

// What a CompletionSource and its tasks share.
template <class T> class CompletionState {
public:
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    bool IsCompleted() const { return _status != Status::Pending; }

    bool TrySetResult(Value value) {
        if (IsCompleted()) {
            return false;
        }
        _value.emplace(std::move(value));
        _status = Status::Succeeded;
        return true;
    }

    bool TrySetException(std::exception_ptr exception) {
        if (IsCompleted()) {
            return false;
        }
        _exception = std::move(exception);
        _status = Status::Faulted;
        return true;
    }

    bool TrySetCanceled() {
        if (IsCompleted()) {
            return false;
        }
        _status = Status::Canceled;
        return true;
    }

    // Each task gets its own copy of the value.
    Value Result() const {
        // Call only once completed: while Pending, _value is empty and must not be read.
        if (_status == Status::Faulted) {
            std::rethrow_exception(_exception);
        }
        if (_status == Status::Canceled) {
            throw OperationCanceled();
        }
        return *_value;
    }

    void AddSource() { ++_sources; }
    // The last source going away leaves nobody to complete the tasks: they end canceled.
    void RemoveSource() {
        // With two sources, the first removal leaves 1 and the second reaches 0. A result set
        // before that stands, since TrySetCanceled then returns false.
        if (--_sources == 0) {
            TrySetCanceled();
        }
    }

private:
    enum class Status { Pending, Succeeded, Faulted, Canceled };

    Status _status = Status::Pending;
    std::optional<Value> _value;
    std::exception_ptr _exception;
    int _sources = 0;
};

template <class T> class CompletionAwaiter final : public FrameWaiter {
public:
    explicit CompletionAwaiter(std::shared_ptr<CompletionState<T>> state) : _state(std::move(state)) {}

    // Suspends even when complete, so that a canceled routine does not run on.
    bool await_ready() const { return false; }
    template <class P> bool await_suspend(coro::coroutine_handle<P> routine) {
        // BindRoutine comes first because it records the cancellation that await_resume throws.
        // Returning false resumes the routine at once, without queueing it.
        if (!BindRoutine(routine) || _state->IsCompleted()) {
            return false;
        }
        Enqueue(routine);
        return true;
    }
    void await_resume() const { ThrowIfRoutineCanceled(); }

    bool IsReady() noexcept override { return _state->IsCompleted(); }

private:
    std::shared_ptr<CompletionState<T>> _state;
};

} // namespace engine::detail
