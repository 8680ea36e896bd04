#pragma once

#include <exception>

namespace engine {

// Thrown out of a co_await whose wait was cancelled; a routine ended by it is not reported as an error.
class OperationCanceled : public std::exception {
public:
    const char* what() const noexcept override { return "The operation was canceled."; }
};

} // namespace engine
