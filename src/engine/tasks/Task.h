#pragma once

#include "engine/tasks/Coroutine.h"
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/tasks/detail/PromiseBase.h"

// g++ 12 destroys twice a temporary lambda with captures or an aggregate with members built inside a
// co_await operand: name it as a local first. A coroutine lambda must take its state as parameters,
// never as captures, since the task can outlive the closure (StartRoutine keeps its callable alive).
namespace engine {

template <class T> class Task;

namespace detail {

template <class T> class TaskPromise : public PromiseBase {
public:
    Task<T> get_return_object();
    void return_value(T value) { _value.emplace(std::move(value)); }
    T TakeResult() {
        RethrowIfFailed();
        return std::move(*_value);
    }

private:
    std::optional<T> _value;
};

template <> class TaskPromise<void> : public PromiseBase {
public:
    Task<void> get_return_object();
    void return_void() {}
    void TakeResult() { RethrowIfFailed(); }
};

template <class T> class TaskAwaiter {
public:
    explicit TaskAwaiter(TaskPromise<T>* promise) : _promise(promise) {}

    bool await_ready() const {
        if (_promise == nullptr) {
            throw std::logic_error("awaiting an empty Task");
        }
        if (_promise->Awaiter() != nullptr) {
            throw std::logic_error("a Task can be awaited only once");
        }
        return _promise->IsDone();
    }

    template <class P> void await_suspend(coro::coroutine_handle<P> awaiting) {
        static_assert(std::is_base_of_v<PromiseBase, P>, "a Task can only be awaited inside a Task routine");
        _promise->SetAwaiter(&awaiting.promise());
    }

    T await_resume() {
        if (_promise->HasOwner()) {
            return _promise->TakeResult();
        }
        // Detached while awaited: nobody else will destroy the frame.
        const FrameGuard guard{_promise};
        return _promise->TakeResult();
    }

private:
    struct FrameGuard {
        TaskPromise<T>* promise;
        ~FrameGuard() { promise->Handle().destroy(); }
    };

    TaskPromise<T>* _promise;
};

} // namespace detail

// A routine that starts at once and runs until its first wait; its waits resume in
// TaskScheduler::Update. co_await on a Task resumes the awaiter when it ends, with its result or its
// exception; a Task is awaited once. A routine that ends with an exception nobody observed (awaited)
// writes it to the log, except OperationCanceled. Destroying a Task that is still running lets the
// routine run on (as Forget does); destroying a finished one frees it. A task takes the lifetime of the
// routine running when it is created; start a routine that belongs to a scope with StartRoutine.
template <class T = void> class [[nodiscard]] Task {
public:
    using promise_type = detail::TaskPromise<T>;

    Task() = default;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    Task(Task&& other) noexcept : _promise(std::exchange(other._promise, nullptr)) { Adopt(); }
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Forget();
            _promise = std::exchange(other._promise, nullptr);
            Adopt();
        }
        return *this;
    }
    ~Task() { Forget(); }

    // Detaches the routine: it keeps running and frees itself when it ends.
    void Forget() {
        if (_promise != nullptr) {
            std::exchange(_promise, nullptr)->Abandon();
        }
    }

    bool IsCompleted() const { return _promise != nullptr && _promise->IsDone(); }

    detail::TaskAwaiter<T> operator co_await() const { return detail::TaskAwaiter<T>(Promise()); }

private:
    friend promise_type;
    explicit Task(promise_type* promise) : _promise(promise) { Adopt(); }

    void Adopt() {
        if (_promise != nullptr) {
            _promise->SetOwnerSlot(&_promise);
        }
    }
    promise_type* Promise() const { return static_cast<promise_type*>(_promise); }

    detail::PromiseBase* _promise = nullptr;
};

namespace detail {

template <class T> Task<T> TaskPromise<T>::get_return_object() {
    SetHandle(coro::coroutine_handle<TaskPromise>::from_promise(*this));
    return Task<T>(this);
}

inline Task<void> TaskPromise<void>::get_return_object() {
    SetHandle(coro::coroutine_handle<TaskPromise>::from_promise(*this));
    return Task<void>(this);
}

} // namespace detail

} // namespace engine
