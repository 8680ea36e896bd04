#include "persistence/SaveDocument.h"

#include <exception>
#include <stdexcept>

#include "engine/core/Log.h"
#include "persistence/SaveFormatError.h"

namespace Persistence {
namespace {

constexpr std::string_view TIME = "Time";
constexpr std::string_view DATA = "Data";
constexpr std::string_view TYPE = "$type";
// Records are a few levels deep; a hand-made file nested deeper could exhaust the stack when copied.
constexpr int MAX_DEPTH = 32;

void ApplyEntry(const nlohmann::ordered_json& entry, ISavable& savable) {
    if (!entry.is_object()) {
        throw std::invalid_argument("the entry is not an object");
    }
    const auto type = entry.find(TYPE);
    if (type == entry.end() || !type->is_string()) {
        throw std::invalid_argument("the entry has no \"$type\"");
    }
    if (type->get_ref<const std::string&>() != savable.SaveDataType()) {
        throw std::invalid_argument("\"$type\" is \"" + type->get<std::string>() + "\", expected \"" +
                                    std::string(savable.SaveDataType()) + "\"");
    }
    const std::unique_ptr<ISaveData> record = savable.ReadSaveData(nlohmann::json(entry));
    if (!record) {
        throw std::invalid_argument("the savable made no record of it");
    }
    savable.Deserialize(*record);
}

} // namespace

std::string SaveDocument::Write(const std::vector<ISavable*>& savables, int64_t time) {
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
    for (ISavable* savable : savables) {
        const std::unique_ptr<ISaveData> record = savable->Serialize();
        if (!record) {
            throw std::logic_error(std::string(savable->SaveKey()) + " made no record to save");
        }
        nlohmann::ordered_json entry = nlohmann::ordered_json::object();
        entry[TYPE] = savable->SaveDataType();
        record->WriteFields(entry);
        data[savable->SaveKey()] = std::move(entry);
    }
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    root[TIME] = time;
    root[DATA] = std::move(data);
    return root.dump();
}

nlohmann::ordered_json SaveDocument::Parse(std::string_view text) {
    bool tooDeep = false;
    const auto limitDepth = [&tooDeep](int depth, nlohmann::ordered_json::parse_event_t,
                                       nlohmann::ordered_json&) {
        tooDeep = tooDeep || depth > MAX_DEPTH;
        return !tooDeep;
    };
    nlohmann::ordered_json root = nlohmann::ordered_json::parse(text, limitDepth, false);
    if (tooDeep) {
        throw SaveFormatError("the document is nested deeper than " + std::to_string(MAX_DEPTH) + " levels");
    }
    if (root.is_discarded()) {
        throw SaveFormatError("the document is not JSON");
    }
    if (!root.is_object()) {
        throw SaveFormatError("the document is not a JSON object");
    }
    const auto data = root.find(DATA);
    if (data == root.end() || !data->is_object()) {
        throw SaveFormatError("the document has no \"Data\" object");
    }
    return root;
}

bool SaveDocument::Apply(const nlohmann::ordered_json& document, const std::vector<ISavable*>& savables,
                         std::string_view source) {
    const nlohmann::ordered_json& data = document.at(DATA);
    size_t index = 0;
    for (const auto& [key, entry] : data.items()) {
        for (ISavable* savable : savables) {
            if (savable->SaveKey() != key) {
                continue;
            }
            try {
                ApplyEntry(entry, *savable);
            } catch (const std::exception& error) {
                engine::Log::Error(std::string(source) + ": entry \"" + key + "\" was not applied (" +
                                   error.what() + "); the " + std::to_string(data.size() - index - 1) +
                                   " entries after it were skipped");
                return false;
            }
        }
        ++index;
    }
    return true;
}

} // namespace Persistence
