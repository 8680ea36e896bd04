/*
 * Reads JSON values one node at a time and turns a wrong kind, range or name into a ConfigError
 * that says where it stands. OptionalField and Elements make child nodes that point into the same
 * JSON tree and file name but carry a longer field path; Records turns that path into a record
 * label. The typed readers test the kind before they ask the library for the value, and their
 * failures meet in FailAt, which builds the message.
 */
#include "data/ConfigNode.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "data/ConfigError.h"
#include "engine/render/Color.h"

namespace Data {

namespace {

// Scalars as written (texts quoted short); containers by their kind, which is all an author needs to see.
std::string Describe(const ConfigNode::Json& value) {
    if (value.is_array()) {
        return "an array";
    }
    if (value.is_object()) {
        return "an object";
    }
    if (value.is_string()) {
        return ConfigNode::Quote(value.get_ref<const std::string&>());
    }
    // Parsed JSON text leaves only null, booleans and numbers here, so the dump stays short.
    return value.dump();
}

// A member's name in a field path: as written when it is short plain text, else quoted.
std::string ShownKey(std::string_view name) {
    // A byte of 0x80 or more fails either way: as a signed char it is negative, as an unsigned one
    // it exceeds 0x7f.
    const bool plain = !name.empty() && name.size() <= ConfigNode::QUOTED_PREFIX &&
                       std::all_of(name.begin(), name.end(), [](char c) { return c > ' ' && c < 0x7f; });
    return plain ? std::string(name) : ConfigNode::Quote(name);
}

} // namespace

ConfigNode::ConfigNode(const Json& value, const std::string& file, std::string record, std::string field)
    : _value(&value), _file(&file), _record(std::move(record)), _field(std::move(field)) {}

ConfigNode ConfigNode::Field(std::string_view name) const {
    if (std::optional<ConfigNode> field = OptionalField(name)) {
        return *field;
    }
    // OptionalField returns nothing both for an absent member and for a null one, so the object is
    // asked again to tell them apart. A value that is no object has already thrown there.
    if (!_value->contains(name)) {
        FailAt(FieldPath(name), "missing required field");
    }
    FailAt(FieldPath(name), "must not be null");
}

std::optional<ConfigNode> ConfigNode::OptionalField(std::string_view name) const {
    if (!_value->is_object()) {
        FailExpected("an object");
    }
    const auto found = _value->find(name);
    if (found == _value->end() || found->is_null()) {
        return std::nullopt;
    }
    return ConfigNode(*found, *_file, _record, FieldPath(name));
}

void ConfigNode::AllowOnlyFields(std::initializer_list<std::string_view> names) const {
    if (!_value->is_object()) {
        FailExpected("an object");
    }
    for (const auto& [key, value] : _value->items()) {
        if (std::find(names.begin(), names.end(), key) == names.end()) {
            std::string known;
            for (const std::string_view name : names) {
                known += (known.empty() ? "" : ", ") + std::string(name);
            }
            FailAt(FieldPath(key), "unknown field; expected one of " + known);
        }
    }
}

std::string ConfigNode::String() const {
    if (!_value->is_string()) {
        FailExpected("a string");
    }
    return _value->get<std::string>();
}

float ConfigNode::Float() const {
    if (!_value->is_number()) {
        FailExpected("a number");
    }
    const double value = _value->get<double>();
    // Compared as a double before the cast, because converting 1e39 to float would be undefined.
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
        FailExpected("a number within the range of a 32-bit float");
    }
    return static_cast<float>(value);
}

float ConfigNode::FloatIn(const FloatRange& range, std::string_view what) const {
    const float value = Float();
    // Tests the rounded float: 1e-50 becomes 0 and fails a range that excludes 0, though the
    // message shows the number as written.
    if (!range.Contains(value)) {
        FailExpected(std::string(what) + " " + range.Describe());
    }
    return value;
}

uint64_t ConfigNode::UInt64() const {
    // The parser stores an integer as unsigned only when it has no minus sign and fits 64 bits, so
    // -1, 3.0 and 1e3 are refused.
    if (!_value->is_number_unsigned()) {
        FailExpected("a non-negative integer");
    }
    return _value->get<uint64_t>();
}

bool ConfigNode::Bool() const {
    if (!_value->is_boolean()) {
        FailExpected("true or false");
    }
    return _value->get<bool>();
}

std::vector<ConfigNode> ConfigNode::Elements() const {
    if (!_value->is_array()) {
        FailExpected("an array");
    }
    std::vector<ConfigNode> elements;
    elements.reserve(_value->size());
    for (size_t i = 0; i < _value->size(); ++i) {
        elements.push_back(ConfigNode((*_value)[i], *_file, _record, _field + "[" + std::to_string(i) + "]"));
    }
    return elements;
}

std::vector<ConfigNode> ConfigNode::Records(std::string_view labelField) const {
    std::vector<ConfigNode> records = Elements();
    for (ConfigNode& record : records) {
        // Moves the element's path from the field to the record: Waves inside _levels[0] (Name
        // "Forest") gives _levels[0] (Name "Forest").Waves[1], and the fields below start from an
        // empty path. An element without a text label keeps its bare index.
        std::string element = (_record.empty() ? "" : _record + ".") + record._field;
        if (record._value->is_object()) {
            const auto found = record._value->find(labelField);
            if (found != record._value->end() && found->is_string()) {
                element = RecordLabel(element, labelField, found->get<std::string>());
            }
        }
        record._record = std::move(element);
        record._field.clear();
    }
    return records;
}

const engine::GameObject* ConfigNode::Template(const TemplateResolver& resolveTemplate) const {
    const std::string name = String();
    // An empty resolver knows no template, so each name fails as unknown.
    const engine::GameObject* found = resolveTemplate ? resolveTemplate(name) : nullptr;
    if (found == nullptr) {
        Fail("unknown template " + Quote(name));
    }
    return found;
}

std::string ConfigNode::RecordLabel(std::string_view element, std::string_view labelField,
                                    std::string_view label) {
    return std::string(element) + " (" + std::string(labelField) + " " + Quote(label) + ")";
}

std::string ConfigNode::Quote(std::string_view text) {
    // The cut falls before a character, never inside one of UTF-8's several bytes.
    size_t kept = std::min(text.size(), QUOTED_PREFIX);
    // With a two-byte character at bytes 47 and 48, text[48] is a continuation byte (10xxxxxx), so
    // kept drops to 47.
    while (kept < text.size() && kept > 0 && (static_cast<unsigned char>(text[kept]) & 0xC0) == 0x80) {
        --kept;
    }
    // With replace, bytes that are not valid UTF-8 become U+FFFD; the default handler would throw
    // while the error is being worded.
    std::string quoted =
        Json(std::string(text.substr(0, kept))).dump(-1, ' ', false, Json::error_handler_t::replace);
    if (kept < text.size()) {
        // The last character is the closing quote, so the dots land inside it and the length after
        // it.
        quoted.insert(quoted.size() - 1, "...");
        quoted += " (" + std::to_string(text.size()) + " bytes)";
    }
    return quoted;
}

void ConfigNode::Fail(std::string_view problem) const {
    FailAt(_field, problem);
}

std::string ConfigNode::FieldPath(std::string_view name) const {
    return _field.empty() ? ShownKey(name) : _field + "." + ShownKey(name);
}

void ConfigNode::FailAt(const std::string& field, std::string_view problem) const {
    std::string message = *_file + ": ";
    if (!_record.empty()) {
        message += _record + ": ";
    }
    if (!field.empty()) {
        message += field + ": ";
    }
    throw ConfigError(message + std::string(problem));
}

void ConfigNode::FailExpected(std::string_view expected) const {
    Fail("expected " + std::string(expected) + ", got " + Describe(*_value));
}

std::vector<float> ConfigNode::Floats(size_t count, std::string_view shape) const {
    if (!_value->is_array() || _value->size() != count) {
        // Only an array adds its size: [1, 2, 3] read with count 2 ends in "got an array of 3".
        const std::string size = _value->is_array() ? " of " + std::to_string(_value->size()) : "";
        Fail("expected an array of " + std::to_string(count) + " numbers " + std::string(shape) + ", got " +
             Describe(*_value) + size);
    }
    std::vector<float> numbers;
    numbers.reserve(count);
    for (const ConfigNode& element : Elements()) {
        numbers.push_back(element.Float());
    }
    return numbers;
}

engine::Color ConfigNode::HexColor() const {
    // A value that is no string gets the same message as a malformed colour; get_ref on it would
    // throw the library's own error.
    const std::optional<engine::Color> color =
        _value->is_string() ? engine::Color::TryFromHex(_value->get_ref<const std::string&>()) : std::nullopt;
    if (!color) {
        FailExpected("a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    }
    return *color;
}

} // namespace Data
