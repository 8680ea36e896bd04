#pragma once

#include <cstdint>
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/FloatRange.h"
#include "data/TemplateResolver.h"

namespace engine {
struct Color;
}

namespace Data {

// One value of a configuration file being read, with its place in the file, so that every error can
// name the file, the record and the field. Read failures throw ConfigError. Valid while its
// ConfigDocument lives.
class ConfigNode {
public:
    using Json = nlohmann::ordered_json;

    // A member of this object that must be present.
    ConfigNode Field(std::string_view name) const;
    // A member that may be left out or written as null.
    std::optional<ConfigNode> OptionalField(std::string_view name) const;
    // A misspelt optional field would otherwise be ignored without a word.
    void AllowOnlyFields(std::initializer_list<std::string_view> names) const;

    std::string String() const;
    // Any JSON number within the range of a 32-bit float.
    float Float() const;
    // A Float() inside `range`; the error names the value as `what` ("expected <what> from 0 to 1, ...").
    float FloatIn(const FloatRange& range, std::string_view what = "a number") const;
    uint64_t UInt64() const;
    bool Bool() const;
    std::vector<ConfigNode> Elements() const;
    // The elements of this array as records, each named in errors by its index and its `labelField`.
    std::vector<ConfigNode> Records(std::string_view labelField) const;
    // A value written as the name of one of the `count` enumerators 0 .. count - 1 of E.
    template <class E>
    E Enum(std::string_view typeName, bool (*tryParse)(std::string_view, E&), const char* (*toString)(E),
           int32_t count) const;
    // A template named by the text of this value; a name the resolver does not know is an error.
    const engine::GameObject* Template(const TemplateResolver& resolveTemplate) const;

    [[noreturn]] void Fail(std::string_view problem) const;

    // How errors name element `element` (such as "_levels[0]") of a table whose records carry the string
    // `label` in `labelField`: _levels[0] (Name "Forest").
    static std::string RecordLabel(std::string_view element, std::string_view labelField,
                                   std::string_view label);
    // How errors quote a text from a file: as a JSON string (so a NUL or another control character shows
    // escaped, like any bad character), cut after its first QUOTED_PREFIX bytes with its length said, so
    // a huge value cannot make a huge error line.
    static std::string Quote(std::string_view text);
    static constexpr size_t QUOTED_PREFIX = 48;

private:
    friend class ConfigDocument;

    ConfigNode(const Json& value, const std::string& file, std::string record, std::string field);
    std::string FieldPath(std::string_view name) const;
    [[noreturn]] void FailAt(const std::string& field, std::string_view problem) const;
    [[noreturn]] void FailExpected(std::string_view expected) const;

    const Json* _value;
    const std::string* _file;
    std::string _record;
    std::string _field;

public:
    // An array of exactly `count` numbers within the range of a 32-bit float; `shape` names them in
    // the message, e.g. "[x, z]".
    std::vector<float> Floats(size_t count, std::string_view shape) const;
    // A colour written "#RRGGBB" or "#RRGGBBAA".
    engine::Color HexColor() const;
};

template <class E>
E ConfigNode::Enum(std::string_view typeName, bool (*tryParse)(std::string_view, E&),
                   const char* (*toString)(E), int32_t count) const {
    const std::string name = String();
    E value{};
    if (!tryParse(name, value)) {
        std::string names;
        for (int32_t i = 0; i < count; ++i) {
            names += (i == 0 ? "" : ", ") + std::string(toString(static_cast<E>(i)));
        }
        Fail("unknown " + std::string(typeName) + " " + Quote(name) + "; expected one of " + names);
    }
    return value;
}

} // namespace Data
