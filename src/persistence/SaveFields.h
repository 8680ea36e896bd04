#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace Persistence {

// The members of one entry of a save file, read by the one rule that keeps old and hand-edited files
// useful: new members are optional; a bad member costs only itself. A member that is missing or of the
// wrong type takes the default the savable gives, one beyond its range is clamped to the range; each
// such member is logged once, naming the file, the entry and the member. The entry's other members are
// read as usual.
class EntryReader {
public:
    // Ticks of 100 ns of the first moment of year 1 and of the last of year 9999: the clock stamps a
    // save can hold.
    static constexpr int64_t FIRST_TICKS = 0;
    static constexpr int64_t LAST_TICKS = 3'155'378'975'999'999'999;

    // `membersRead`, if given, counts the members read or clamped, so a file of which nothing could be
    // read is told from one that only lacks a few members.
    EntryReader(const nlohmann::json& fields, std::string_view file, std::string_view entry,
                int* membersRead = nullptr);

    bool Flag(std::string_view member, bool fallback) const;
    // An integer (or a number with no fraction) within [min, max].
    int64_t WholeNumber(std::string_view member, int64_t min, int64_t max, int64_t fallback) const;
    // An unsigned 64-bit amount up to `max`; a negative one is out of range and reads as 0.
    uint64_t Amount(std::string_view member, uint64_t max, uint64_t fallback) const;
    // Wall-clock ticks of 100 ns since 0001-01-01, within years 1 to 9999.
    int64_t TimeStamp(std::string_view member, int64_t fallback) const;
    // The members of an object member (a map), read by the same rule with the path "member.key" in
    // their log lines; a reader over nothing when the member is missing or not an object (logged).
    EntryReader Object(std::string_view member) const;

    // The member names present, in the file's order (for maps keyed by name).
    const nlohmann::json& Fields() const { return _fields; }
    bool Has(std::string_view member) const;
    // One log line about a member, in the rule's form: "<file>: entry "<entry>", member "<m>" <what>".
    void LogMember(std::string_view member, std::string_view what) const;

private:
    EntryReader(const nlohmann::json& fields, std::string file, std::string entry, std::string prefix,
                int* membersRead);
    const nlohmann::json* Find(std::string_view member, std::string_view fallback) const;
    void CountRead() const;

    const nlohmann::json& _fields;
    std::string _file;
    std::string _entry;
    // "Currencies." inside a map member.
    std::string _prefix;
    int* _membersRead;
};

} // namespace Persistence
