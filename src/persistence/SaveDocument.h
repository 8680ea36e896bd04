#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/ISavable.h"

namespace Persistence {

// The JSON inside a save file: {"Time": ticks, "Data": {key: {"$type": ..., fields...}}}, compact, members
// in the order they were added.
class SaveDocument {
public:
    SaveDocument() = delete;

    // One entry per savable in list order (a later savable with the same key replaces the earlier record).
    // Errors of a savable's Serialize reach the caller.
    static std::string Write(const std::vector<ISavable*>& savables, int64_t time);
    // The root object; SaveFormatError unless it is JSON with a "Data" object.
    static nlohmann::ordered_json Parse(std::string_view text);
    // Reads every entry, in document order, for every savable with its key, then hands the records over.
    // Keys nobody owns are skipped; an entry that is not an object or has another "$type" is logged with
    // `source` and skipped, the others are applied. When nothing at all could be read from the entries
    // (no member of any), nothing is applied and the result is false: the file counts as damaged.
    static bool Apply(const nlohmann::ordered_json& document, const std::vector<ISavable*>& savables,
                      std::string_view source);
};

} // namespace Persistence
