/*
 * Turns the JSON of a save into the text kept on disk and back. Encode puts a 4-byte length before
 * the JSON, encrypts both with AES-128-CBC under the MD5 digest of the password, and writes the
 * result as Base64. Decode undoes these steps in reverse order and checks the shape of the data at
 * each one. Failures surface as SaveFormatError, and nothing is kept between calls, so the two
 * need only the same password.
 */
#include "persistence/SaveFormat.h"

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <openssl/evp.h>

#include "persistence/SaveFormatError.h"

namespace Persistence {
namespace {

// An MD5 digest and an AES-128 key are both 16 bytes, so the digest serves as the key without
// cutting or stretching.
constexpr size_t KEY_BYTES = 16;
constexpr size_t BLOCK_BYTES = 16;
constexpr size_t LENGTH_BYTES = 4;

using Key = std::array<unsigned char, KEY_BYTES>;
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

// For writing in place: the string must be sized beforehand, since OpenSSL fills the buffer but
// cannot grow it.
unsigned char* Bytes(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

// OpenSSL takes int lengths; saves are a few kilobytes, so anything that does not fit is not a save.
int CheckedInt(size_t size, const char* what) {
    // One block is held back from the int limit so that the length plus its padding still fits an
    // int.
    if (size > static_cast<size_t>(std::numeric_limits<int>::max() - static_cast<int>(BLOCK_BYTES))) {
        throw SaveFormatError(std::string(what) + " is too large");
    }
    return static_cast<int>(size);
}

Key KeyOf(std::string_view password) {
    Key key{};
    unsigned int size = 0;
    if (EVP_Digest(password.data(), password.size(), key.data(), &size, EVP_md5(), nullptr) != 1 ||
        size != KEY_BYTES) {
        throw SaveFormatError("cannot compute the key");
    }
    return key;
}

// The smart pointer frees the context on every way out, a throw included. Padding is left at
// OpenSSL's default, which is on; Encrypt and Decrypt both count on it.
CipherContext InitCipher(const Key& key, bool encrypt) {
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    // The IV is the key itself: the file stores nothing but ciphertext.
    if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, key.data(), key.data(),
                                      encrypt ? 1 : 0) != 1) {
        throw SaveFormatError("cannot set up the cipher");
    }
    return context;
}

std::string Encrypt(std::string_view plain, const Key& key) {
    const CipherContext context = InitCipher(key, true);
    // Padding adds 1 to 16 bytes, so one spare block is enough: 20 bytes become 32, and 16 bytes
    // also become 32.
    std::string out(plain.size() + BLOCK_BYTES, '\0');
    int written = 0;
    int finalWritten = 0;
    if (EVP_CipherUpdate(context.get(), Bytes(out), &written, Bytes(plain),
                         CheckedInt(plain.size(), "the save")) != 1 ||
        EVP_CipherFinal_ex(context.get(), Bytes(out) + written, &finalWritten) != 1) {
        throw SaveFormatError("cannot encrypt the save");
    }
    // Cuts the spare room off, so only real ciphertext goes on to Base64.
    out.resize(static_cast<size_t>(written) + static_cast<size_t>(finalWritten));
    return out;
}

std::string Decrypt(std::string_view cipher, const Key& key) {
    // Padding gives even an empty text one full block, so Encrypt cannot have produced an empty
    // result.
    if (cipher.empty() || cipher.size() % BLOCK_BYTES != 0) {
        throw SaveFormatError("the ciphertext is " + std::to_string(cipher.size()) +
                              " bytes, not a whole number of 16-byte blocks");
    }
    const CipherContext context = InitCipher(key, false);
    std::string out(cipher.size() + BLOCK_BYTES, '\0');
    int written = 0;
    int finalWritten = 0;
    if (EVP_CipherUpdate(context.get(), Bytes(out), &written, Bytes(cipher),
                         CheckedInt(cipher.size(), "the ciphertext")) != 1) {
        throw SaveFormatError("cannot decrypt the save");
    }
    // The last block is held back until this call, which checks and strips its padding; a wrong
    // key usually shows up here first.
    if (EVP_CipherFinal_ex(context.get(), Bytes(out) + written, &finalWritten) != 1) {
        throw SaveFormatError("wrong password or damaged data (bad padding)");
    }
    out.resize(static_cast<size_t>(written) + static_cast<size_t>(finalWritten));
    return out;
}

std::string ToBase64(std::string_view bytes) {
    // Four characters for every three bytes begun, plus one for the terminating zero
    // EVP_EncodeBlock writes: 32 bytes need 4 * 11 + 1 = 45. The returned count leaves that zero
    // out, so the resize drops it.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int written =
        EVP_EncodeBlock(Bytes(text), Bytes(bytes), CheckedInt(bytes.size(), "the ciphertext"));
    text.resize(static_cast<size_t>(written));
    return text;
}

// The padding sign '=' is left out on purpose: FromBase64 allows it only at the end and counts it
// separately.
bool IsBase64Letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// EVP_DecodeBlock skips blanks and counts padding as zero bytes, so the shape is checked here first.
std::string FromBase64(std::string_view text) {
    if (text.size() % 4 != 0) {
        throw SaveFormatError("the Base64 text is " + std::to_string(text.size()) +
                              " characters, not a multiple of 4");
    }
    size_t padding = 0;
    // Stops at two, the most Base64 can have; a third '=' is then caught below as a bad character.
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') {
        ++padding;
    }
    for (size_t i = 0; i + padding < text.size(); ++i) {
        if (!IsBase64Letter(text[i])) {
            throw SaveFormatError("the Base64 text has a bad character at " + std::to_string(i));
        }
    }
    // EVP_DecodeBlock always yields three bytes for four characters. For 44 characters with one
    // '=' that is 33 bytes, and dropping the padding count afterwards leaves the real 32.
    std::string bytes(text.size() / 4 * 3, '\0');
    const int written =
        EVP_DecodeBlock(Bytes(bytes), Bytes(text), CheckedInt(text.size(), "the Base64 text"));
    if (written < 0 || static_cast<size_t>(written) != bytes.size()) {
        throw SaveFormatError("the Base64 text does not decode");
    }
    bytes.resize(bytes.size() - padding);
    return bytes;
}

// A line end added after the text, by an editor for instance, would otherwise fail the
// multiple-of-4 check.
std::string_view TrimTrailingSpace(std::string_view text) {
    while (!text.empty() &&
           (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

std::string SaveFormat::Encode(std::string_view json, std::string_view password) {
    // The limit is that of int32_t, although the prefix is written unsigned, because Decode reads
    // it as signed.
    if (json.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
        throw SaveFormatError("the document is too large for its length prefix");
    }
    const auto length = static_cast<uint32_t>(json.size());
    std::string plain(LENGTH_BYTES, '\0');
    // Lowest byte first, by shifts, so the file does not depend on the machine's byte order: 300
    // is stored as 2C 01 00 00.
    for (size_t i = 0; i < LENGTH_BYTES; ++i) {
        plain[i] = static_cast<char>((length >> (8 * i)) & 0xFFu);
    }
    plain.append(json);
    return ToBase64(Encrypt(plain, KeyOf(password)));
}

std::string SaveFormat::Decode(std::string_view text, std::string_view password) {
    const std::string plain = Decrypt(FromBase64(TrimTrailingSpace(text)), KeyOf(password));
    if (plain.size() < LENGTH_BYTES) {
        throw SaveFormatError("the data is too short to hold its length");
    }
    uint32_t raw = 0;
    for (size_t i = 0; i < LENGTH_BYTES; ++i) {
        // The step through unsigned char matters: where char is signed, a byte of 0x80 or more
        // would extend its sign into the higher bits.
        raw |= static_cast<uint32_t>(static_cast<unsigned char>(plain[i])) << (8 * i);
    }
    const auto length = static_cast<int32_t>(raw);
    const size_t available = plain.size() - LENGTH_BYTES;
    // Also catches data decrypted with a wrong key whose padding happened to look valid. Fewer
    // bytes than available is accepted, and those past the length are dropped.
    if (length < 0 || static_cast<size_t>(length) > available) {
        throw SaveFormatError("the length " + std::to_string(length) + " does not fit the " +
                              std::to_string(available) + " bytes after it");
    }
    return plain.substr(LENGTH_BYTES, static_cast<size_t>(length));
}

} // namespace Persistence
