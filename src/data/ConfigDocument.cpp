/*
 * Parses JSON text into a tree and turns the parser's failures into ConfigError. Load reads the
 * whole file and passes it to the constructor, which fills _root; Root then gives loaders a node
 * over that tree. A failed parse leaves the constructor by throwing, so a finished document has a
 * tree.
 */
#include "data/ConfigDocument.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "data/ConfigError.h"

namespace Data {

namespace {

// The parser's own message without its "[json.exception...]" prefix.
std::string ParserMessage(const nlohmann::ordered_json::parse_error& error) {
    // The first "] " ends the prefix, and + 2 steps over both characters. A message without one is
    // kept whole.
    const std::string_view text = error.what();
    const size_t end = text.find("] ");
    return std::string(end == std::string_view::npos ? text : text.substr(end + 2));
}

// Finds where and on which token the parser stopped. Only walked after a failed parse: the number
// overflow error carries neither.
class FailurePointSax : public nlohmann::json_sax<nlohmann::ordered_json> {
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
    bool parse_error(size_t position, const std::string& token,
                     const nlohmann::ordered_json::exception&) override {
        Position = position;
        Token = token;
        return false;
    }
};

std::string ReadText(const std::filesystem::path& file) {
    // A folder opens as an empty stream, which would read as broken JSON.
    std::error_code error;
    // This overload reports trouble through error instead of throwing; a missing path gives false
    // and is caught by the open check below.
    if (std::filesystem::is_directory(file, error)) {
        throw ConfigError(file.string() + ": expected a file, found a folder");
    }
    // Binary mode leaves line endings alone, so the byte positions in parse errors match the file
    // on disk.
    std::ifstream stream(file, std::ios::binary);
    if (!stream.is_open()) {
        throw ConfigError(file.string() + ": cannot be opened");
    }
    std::ostringstream text;
    // An empty file sets the fail bit on text, not on stream, so it comes back as an empty string
    // and is rejected by the parser.
    text << stream.rdbuf();
    if (stream.bad()) {
        throw ConfigError(file.string() + ": cannot be read");
    }
    return text.str();
}

} // namespace

ConfigDocument ConfigDocument::Load(const std::filesystem::path& file) {
    return ConfigDocument(ReadText(file), file.string());
}

ConfigDocument::ConfigDocument(std::string_view text, std::string source) : _source(std::move(source)) {
    try {
        _root = std::make_unique<nlohmann::ordered_json>(nlohmann::ordered_json::parse(text));
    } catch (const nlohmann::ordered_json::parse_error& error) {
        // Uses _source, as the parameter source has already been moved from.
        throw ConfigError(_source + ": not valid JSON at byte " + std::to_string(error.byte) + ": " +
                          ParserMessage(error));
    } catch (const nlohmann::ordered_json::out_of_range&) {
        // A number beyond the range of a double, such as 1e400.
        FailurePointSax failure;
        // Parses the same text again, so it stops at the same number; the false it returns is
        // expected.
        nlohmann::ordered_json::sax_parse(text, &failure);
        throw ConfigError(_source + ": number out of range at byte " + std::to_string(failure.Position) +
                          ": " + failure.Token);
    }
}

// Defined here because unique_ptr needs the complete JSON type to delete it, and the header only
// has a forward declaration.
ConfigDocument::~ConfigDocument() = default;

ConfigNode ConfigDocument::Root() const {
    return ConfigNode(*_root, _source, {}, {});
}

} // namespace Data
