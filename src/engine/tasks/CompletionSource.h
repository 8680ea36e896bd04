#pragma once

#include <exception>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/tasks/Task.h"
#include "engine/tasks/detail/CompletionState.h"

namespace engine {

// A task completed by hand. Routines awaiting its tasks resume at the next TaskScheduler::Update after
// it completes (never inside TrySet...); a task taken after completion is complete at once. Copies
// share the completion; when the last copy is destroyed before completing, the tasks end canceled.
template <class T = void> class CompletionSource {
public:
    CompletionSource() : _state(std::make_shared<detail::CompletionState<T>>()) { _state->AddSource(); }
    CompletionSource(const CompletionSource& other) : _state(other._state) { _state->AddSource(); }
    CompletionSource& operator=(const CompletionSource& other) {
        CompletionSource copy(other);
        std::swap(_state, copy._state);
        return *this;
    }
    ~CompletionSource() { _state->RemoveSource(); }

    Task<T> GetTask() const { return Await(_state); }

    template <class U = T>
    requires(!std::is_void_v<U>) bool TrySetResult(std::type_identity_t<U> value) {
        return _state->TrySetResult(std::move(value));
    }
    bool TrySetResult() requires std::is_void_v<T> { return _state->TrySetResult({}); }
    bool TrySetException(std::exception_ptr exception) {
        if (!exception) {
            throw std::invalid_argument("exception must not be empty");
        }
        return _state->TrySetException(std::move(exception));
    }
    bool TrySetCanceled() { return _state->TrySetCanceled(); }
    bool IsCompleted() const { return _state->IsCompleted(); }

private:
    using State = detail::CompletionState<T>;

    static Task<T> Await(std::shared_ptr<State> state) {
        detail::CompletionAwaiter<T> completion(state);
        co_await completion;
        if constexpr (std::is_void_v<T>) {
            state->Result();
        } else {
            co_return state->Result();
        }
    }

    std::shared_ptr<State> _state;
};

} // namespace engine
