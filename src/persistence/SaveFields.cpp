/*
 * Reads typed values out of one JSON entry without throwing over a missing or mistyped member.
 * Each typed read looks the member up, checks its type, counts it as read, then clamps it if it
 * has a range; a failed lookup or type check logs and returns the caller's fallback uncounted.
 * Object makes a child reader that shares the parent's counter and extends the path shown in log
 * lines. Readers refer to the JSON rather than copy it, so the JSON must outlive them.
 */
#include "persistence/SaveFields.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "engine/core/Log.h"

namespace Persistence {
namespace {

// Static because readers keep a reference to what they are given; a temporary empty object would
// leave them dangling.
const nlohmann::json& EmptyObject() {
    static const nlohmann::json empty = nlohmann::json::object();
    return empty;
}

// Log lines quote a bad value only this far.
constexpr size_t SHOWN_CHARACTERS = 40;

// The cut applies to the dumped text: a 100-character value shows as its first 40, then "..."
// inside the parentheses.
std::string Shown(const nlohmann::json& value) {
    std::string text = value.dump();
    if (text.size() > SHOWN_CHARACTERS) {
        text.resize(SHOWN_CHARACTERS);
        text += "...";
    }
    return "(" + text + ")";
}

// 2^63: the first double beyond every signed 64-bit value.
constexpr double SIGNED_LIMIT = 9223372036854775808.0;

// Where the original number lay relative to the signed 64-bit range.
enum class Range { Below, Within, Above };

// Outside that range Value holds the nearest limit, and only Where tells it from a number that
// really equals the limit.
struct Whole {
    Range Where = Range::Within;
    int64_t Value = 0;
};

// The value as a signed 64-bit whole number, saturated; none for anything else (a fraction included).
std::optional<Whole> AsWhole(const nlohmann::json& value) {
    // Must come before the integer test, because is_number_integer is also true for unsigned
    // values.
    if (value.is_number_unsigned()) {
        const auto number = value.get<uint64_t>();
        if (number > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            return Whole{Range::Above, std::numeric_limits<int64_t>::max()};
        }
        return Whole{Range::Within, static_cast<int64_t>(number)};
    }
    if (value.is_number_integer()) {
        return Whole{Range::Within, value.get<int64_t>()};
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // 3.0 passes as 3, while 3.5, infinity and NaN give none.
        if (!std::isfinite(number) || std::trunc(number) != number) {
            return std::nullopt;
        }
        // Both limits are tested before the cast, since converting a double that does not fit is
        // undefined behaviour. The tests differ because -2^63 itself fits in int64_t but 2^63 does
        // not.
        if (number >= SIGNED_LIMIT) {
            return Whole{Range::Above, std::numeric_limits<int64_t>::max()};
        }
        if (number < -SIGNED_LIMIT) {
            return Whole{Range::Below, std::numeric_limits<int64_t>::min()};
        }
        return Whole{Range::Within, static_cast<int64_t>(number)};
    }
    return std::nullopt;
}

} // namespace

EntryReader::EntryReader(const nlohmann::json& fields, std::string_view file, std::string_view entry,
                         int* membersRead)
    : EntryReader(fields, std::string(file), std::string(entry), "", membersRead) {}

// Both branches of the conditional are const lvalues of one type, so _fields binds to the original
// object and not to a copy. Anything but an object is read as having no members.
EntryReader::EntryReader(const nlohmann::json& fields, std::string file, std::string entry,
                         std::string prefix, int* membersRead)
    : _fields(fields.is_object() ? fields : EmptyObject()), _file(std::move(file)), _entry(std::move(entry)),
      _prefix(std::move(prefix)), _membersRead(membersRead) {}

// Tells presence only: it neither logs nor checks the type, so a member found here may still read
// as its fallback.
bool EntryReader::Has(std::string_view member) const {
    return _fields.contains(std::string(member));
}

void EntryReader::LogMember(std::string_view member, std::string_view what) const {
    engine::Log::Error(_file + ": entry \"" + _entry + "\", member \"" + _prefix + std::string(member) + "\" " +
                       std::string(what));
}

// The counter is reached through a pointer, so const readers can raise it and nested readers add
// to the same total.
void EntryReader::CountRead() const {
    if (_membersRead != nullptr) {
        ++*_membersRead;
    }
}

// The fallback text serves the log line only; the caller returns the real value on null. The
// pointer leads into the JSON behind _fields and lives as long as that does.
const nlohmann::json* EntryReader::Find(std::string_view member, std::string_view fallback) const {
    const auto value = _fields.find(std::string(member));
    if (value == _fields.end()) {
        LogMember(member, "is missing; it is read as " + std::string(fallback));
        return nullptr;
    }
    return &*value;
}

bool EntryReader::Flag(std::string_view member, bool fallback) const {
    const std::string shown = fallback ? "true" : "false";
    const nlohmann::json* value = Find(member, shown);
    if (value == nullptr) {
        return fallback;
    }
    // Nothing is converted: 1 or "true" counts as the wrong type.
    if (!value->is_boolean()) {
        LogMember(member, Shown(*value) + " is not true or false; it is read as " + shown);
        return fallback;
    }
    CountRead();
    return value->get<bool>();
}

// With a range of 0 to 10 and a fallback of 5, 15 reads as 10, 7.0 as 7, and 7.5 as 5. The
// fallback is returned as given, without clamping, and min must not exceed max because std::clamp
// requires it.
int64_t EntryReader::WholeNumber(std::string_view member, int64_t min, int64_t max, int64_t fallback) const {
    const nlohmann::json* value = Find(member, std::to_string(fallback));
    if (value == nullptr) {
        return fallback;
    }
    const std::optional<Whole> whole = AsWhole(*value);
    if (!whole) {
        LogMember(member, Shown(*value) + " is not a whole number; it is read as " +
                              std::to_string(fallback));
        return fallback;
    }
    CountRead();
    const int64_t clamped = std::clamp(whole->Value, min, max);
    // Where is tested as well because 2^63 saturates to the largest int64_t; if max is that same
    // value, clamping changes nothing and the loss would go unlogged.
    if (whole->Where != Range::Within || clamped != whole->Value) {
        LogMember(member, Shown(*value) + " is outside " + std::to_string(min) + " to " +
                              std::to_string(max) + "; it is read as " + std::to_string(clamped));
    }
    return clamped;
}

uint64_t EntryReader::Amount(std::string_view member, uint64_t max, uint64_t fallback) const {
    const nlohmann::json* value = Find(member, std::to_string(fallback));
    if (value == nullptr) {
        return fallback;
    }
    uint64_t amount = 0;
    bool within = true;
    // Taken directly, because AsWhole would cut amounts above 2^63 - 1 down to the signed limit.
    if (value->is_number_unsigned()) {
        amount = value->get<uint64_t>();
    } else if (const std::optional<Whole> whole = AsWhole(*value)) {
        // Here only negative amounts and floats beyond 2^63 (saturated to the largest amount).
        within = whole->Value >= 0 && whole->Where == Range::Within;
        // -5 becomes 0, and 1e20 becomes the largest uint64_t, which the later min lowers to the
        // caller's max.
        amount = whole->Value < 0 ? 0 : std::numeric_limits<uint64_t>::max();
        // Floats in range land here: 12.0 becomes 12.
        if (whole->Value >= 0 && whole->Where == Range::Within) {
            amount = static_cast<uint64_t>(whole->Value);
        }
    } else {
        LogMember(member, Shown(*value) + " is not a whole amount; it is read as " +
                              std::to_string(fallback));
        return fallback;
    }
    CountRead();
    const uint64_t clamped = std::min(amount, max);
    if (!within || clamped != amount) {
        LogMember(member, Shown(*value) + " is outside 0 to " + std::to_string(max) +
                              "; it is read as " + std::to_string(clamped));
    }
    return clamped;
}

// Stamps beyond either end are clamped, so -1 reads as tick 0.
int64_t EntryReader::TimeStamp(std::string_view member, int64_t fallback) const {
    return WholeNumber(member, FIRST_TICKS, LAST_TICKS, fallback);
}

EntryReader EntryReader::Object(std::string_view member) const {
    const auto value = _fields.find(std::string(member));
    // Prefixes add up with nesting: "A" and then "B" inside it give "A.B." before the member name.
    const std::string prefix = _prefix + std::string(member) + ".";
    if (value == _fields.end()) {
        LogMember(member, "is missing; it is read as empty");
        return EntryReader(EmptyObject(), _file, _entry, prefix, _membersRead);
    }
    if (!value->is_object()) {
        LogMember(member, Shown(*value) + " is not an object; it is read as empty");
        return EntryReader(EmptyObject(), _file, _entry, prefix, _membersRead);
    }
    // The object itself counts as one member read, so an empty map is still something read and
    // does not by itself make the file count as damaged.
    CountRead();
    return EntryReader(*value, _file, _entry, prefix, _membersRead);
}

} // namespace Persistence
