#pragma once

#include <stdexcept>
#include <string>

namespace Persistence {

// A save file's text that cannot be turned back into its document: bad Base64, a wrong password or damaged
// ciphertext, a length prefix that does not fit, or a document of the wrong shape.
class SaveFormatError : public std::runtime_error {
public:
    explicit SaveFormatError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace Persistence
