#include "data/ConfigDocument.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "data/ConfigError.h"

namespace Data {

namespace {

// The parser's own message without its "[json.exception...]" prefix.
std::string ParserMessage(const nlohmann::ordered_json::parse_error& error) {
    const std::string_view text = error.what();
    const size_t end = text.find("] ");
    return std::string(end == std::string_view::npos ? text : text.substr(end + 2));
}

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
    std::ostringstream text;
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
        throw ConfigError(_source + ": not valid JSON at byte " + std::to_string(error.byte) + ": " +
                          ParserMessage(error));
    }
}

ConfigDocument::~ConfigDocument() = default;

ConfigNode ConfigDocument::Root() const {
    return ConfigNode(*_root, _source, {}, {});
}

} // namespace Data
