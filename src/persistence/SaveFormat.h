#pragma once

#include <string>
#include <string_view>

namespace Persistence {

// The layers around a save document, outside in: Base64 text (standard alphabet, '=' padding, one line),
// AES-128-CBC with PKCS#7 padding whose key and IV are both the MD5 of the UTF-8 password, then a 4-byte
// little-endian signed length followed by exactly that many bytes of UTF-8 JSON.
class SaveFormat {
public:
    SaveFormat() = delete;

    // Throws SaveFormatError for a text longer than the length prefix can hold.
    static std::string Encode(std::string_view json, std::string_view password);
    // The JSON text back. Trailing whitespace after the Base64 is tolerated (a file saved by an editor);
    // anything else wrong throws SaveFormatError saying which layer failed.
    static std::string Decode(std::string_view text, std::string_view password);
};

} // namespace Persistence
