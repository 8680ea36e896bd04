#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A clip file that cannot be used, or a sound device that cannot open. Clip errors read
// "<file>: <problem>" so a bad asset stops start-up with something an author can act on.
class AudioError : public std::runtime_error {
public:
    explicit AudioError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace engine
