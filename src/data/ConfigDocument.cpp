#include "data/ConfigDocument.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "data/ConfigError.h"

namespace Data {

namespace {

using Json = nlohmann::ordered_json;

// The parser's messages end with the text it last read, which may be a whole huge string.
constexpr std::string_view LAST_READ = "; last read: '";
constexpr size_t MAX_TOKEN = 48;

// At most MAX_TOKEN bytes of `text`, cut before a character.
std::string Shortened(std::string_view text) {
    if (text.size() <= MAX_TOKEN) {
        return std::string(text);
    }
    size_t kept = MAX_TOKEN;
    while (kept > 0 && (static_cast<unsigned char>(text[kept]) & 0xC0) == 0x80) {
        --kept;
    }
    return std::string(text.substr(0, kept)) + "... (" + std::to_string(text.size()) + " bytes)";
}

// The parser's own message without its "[json.exception...]" prefix, the text it last read cut short.
std::string ParserMessage(const Json::parse_error& error) {
    std::string_view text = error.what();
    if (const size_t end = text.find("] "); end != std::string_view::npos) {
        text.remove_prefix(end + 2);
    }
    const size_t mark = text.find(LAST_READ);
    if (mark == std::string_view::npos || !text.ends_with('\'')) {
        return std::string(text);
    }
    const size_t token = mark + LAST_READ.size();
    return std::string(text.substr(0, token)) + Shortened(text.substr(token, text.size() - token - 1)) + "'";
}

std::string TooLarge(const std::string& source, uintmax_t bytes) {
    return source + ": " + std::to_string(bytes) + " bytes is more than a configuration file may hold (" +
           std::to_string(ConfigDocument::MAX_BYTES) + ")";
}

// Thrown from the parser's callback, which sees each value's depth as it opens.
struct TooDeep {};

// Finds where and on which token the parser stopped. Only walked after a failed parse: the number
// overflow error carries neither.
class FailurePointSax : public nlohmann::json_sax<Json> {
public:
    // Set by parse_error below. The value callbacks return true so that the walk goes on until it
    // gets there.
    size_t Position = 0;
    std::string Token;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(size_t position, const std::string& token, const Json::exception&) override {
        Position = position;
        Token = token;
        return false;
    }
};

std::string ReadText(const std::filesystem::path& file) {
    // A folder opens as an empty stream, which would read as broken JSON.
    std::error_code error;
    if (std::filesystem::is_directory(file, error)) {
        throw ConfigError(file.string() + ": expected a file, found a folder");
    }
    std::ifstream stream(file, std::ios::binary);
    if (!stream.is_open()) {
        throw ConfigError(file.string() + ": cannot be opened");
    }
    // One byte past the limit tells a file that is too large, whatever its size claims (a FIFO's none).
    std::string text(ConfigDocument::MAX_BYTES + 1, '\0');
    stream.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (stream.bad()) {
        throw ConfigError(file.string() + ": cannot be read");
    }
    text.resize(static_cast<size_t>(stream.gcount()));
    if (text.size() > ConfigDocument::MAX_BYTES) {
        const uintmax_t size = std::filesystem::file_size(file, error);
        throw ConfigError(TooLarge(file.string(), error ? text.size() : size));
    }
    return text;
}

} // namespace

ConfigDocument ConfigDocument::Load(const std::filesystem::path& file) {
    return ConfigDocument(ReadText(file), file.string());
}

ConfigDocument::ConfigDocument(std::string_view text, std::string source) : _source(std::move(source)) {
    if (text.size() > MAX_BYTES) {
        throw ConfigError(TooLarge(_source, text.size()));
    }
    const Json::parser_callback_t boundDepth = [](int depth, Json::parse_event_t event, Json&) {
        if (depth >= MAX_DEPTH &&
            (event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start)) {
            throw TooDeep{};
        }
        return true;
    };
    try {
        _root = std::make_unique<Json>(Json::parse(text, boundDepth));
    } catch (const TooDeep&) {
        throw ConfigError(_source + ": arrays and objects nest more than " + std::to_string(MAX_DEPTH) +
                          " deep");
    } catch (const Json::parse_error& error) {
        throw ConfigError(_source + ": not valid JSON at byte " + std::to_string(error.byte) + ": " +
                          ParserMessage(error));
    } catch (const Json::out_of_range&) {
        // A number beyond the range of a double, such as 1e400.
        FailurePointSax failure;
        Json::sax_parse(text, &failure);
        throw ConfigError(_source + ": number out of range at byte " + std::to_string(failure.Position) +
                          ": " + Shortened(failure.Token));
    }
}

// Defined here because unique_ptr needs the complete JSON type to delete it, and the header only
// has a forward declaration.
ConfigDocument::~ConfigDocument() = default;

ConfigNode ConfigDocument::Root() const {
    return ConfigNode(*_root, _source, {}, {});
}

} // namespace Data
