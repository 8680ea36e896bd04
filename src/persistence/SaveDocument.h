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
    // Hands each entry, in document order, to every savable with its key. Keys nobody owns are skipped.
    // The first entry that fails (wrong "$type", wrong shape, a savable that refuses it) is logged with
    // `source` and stops the rest; entries before it stay applied. False after such a failure.
    static bool Apply(const nlohmann::ordered_json& document, const std::vector<ISavable*>& savables,
                      std::string_view source);
};

} // namespace Persistence
