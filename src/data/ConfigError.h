#pragma once

#include <stdexcept>
#include <string>

namespace Data {

// A configuration file that cannot be used; start-up stops. The message is one line naming the file,
// the record and the field, and what was expected.
class ConfigError : public std::runtime_error {
public:
    explicit ConfigError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace Data
