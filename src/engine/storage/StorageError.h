#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// The data folder cannot be found or made: the game cannot keep anything, so start-up stops.
class StorageError : public std::runtime_error {
public:
    explicit StorageError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace engine
