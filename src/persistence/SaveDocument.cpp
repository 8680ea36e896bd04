/*
 * Turns a list of savables into the JSON text of a save and back. Writing asks each savable for a
 * record and dumps them all under one root. Reading takes two steps: Parse checks the outer shape
 * and throws SaveFormatError, then Apply matches entries to savables by key. Apply builds every
 * record before it hands over the first one, so a document with nothing readable leaves the
 * savables as they were.
 */
#include "persistence/SaveDocument.h"

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "persistence/SaveFormatError.h"

namespace Persistence {
namespace {

constexpr std::string_view TIME = "Time";
constexpr std::string_view DATA = "Data";
constexpr std::string_view TYPE = "$type";
// Records are a few levels deep; a hand-made file nested deeper could exhaust the stack when copied.
constexpr int MAX_DEPTH = 32;

// Why an entry cannot be read at all, or empty.
std::string EntryProblem(const nlohmann::ordered_json& entry, const ISavable& savable) {
    if (!entry.is_object()) {
        return "the entry is not an object";
    }
    const auto type = entry.find(TYPE);
    if (type == entry.end() || !type->is_string()) {
        return "the entry has no \"$type\"";
    }
    // The whole text is compared, so a savable whose SaveDataType changes no longer reads the
    // entries written under the old text.
    if (type->get_ref<const std::string&>() != savable.SaveDataType()) {
        return "\"$type\" is \"" + type->get<std::string>() + "\", expected \"" +
               std::string(savable.SaveDataType()) + "\"";
    }
    return "";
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
        // Set before WriteFields because ordered_json keeps insertion order and "$type" must come
        // first in the entry.
        entry[TYPE] = savable->SaveDataType();
        record->WriteFields(entry);
        // Assigning by key means a repeated key keeps the place of the first entry but holds the
        // record of the last.
        data[savable->SaveKey()] = std::move(entry);
    }
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    root[TIME] = time;
    root[DATA] = std::move(data);
    return root.dump();
}

nlohmann::ordered_json SaveDocument::Parse(std::string_view text) {
    // Once set, this stays set and makes the callback refuse everything that follows, so the rest
    // of a too deep document is not stored.
    bool tooDeep = false;
    const auto limitDepth = [&tooDeep](int depth, nlohmann::ordered_json::parse_event_t,
                                       nlohmann::ordered_json&) {
        tooDeep = tooDeep || depth > MAX_DEPTH;
        return !tooDeep;
    };
    // The last argument turns parse exceptions off: a syntax error gives a discarded value
    // instead. The depth flag is tested first, since refusing values also discards the root and
    // would be reported as bad JSON.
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
    // Owner is borrowed from the caller's list; Record is owned here until the handover is done.
    struct Read {
        ISavable* Owner;
        std::unique_ptr<ISaveData> Record;
    };
    std::vector<Read> records;
    int membersRead = 0;
    // Relies on Parse having checked the document: at() throws the JSON library's own exception,
    // not SaveFormatError, if "Data" is absent.
    for (const auto& [key, entry] : document.at(DATA).items()) {
        for (ISavable* savable : savables) {
            if (savable->SaveKey() != key) {
                continue;
            }
            if (const std::string problem = EntryProblem(entry, *savable); !problem.empty()) {
                engine::Log::Error(std::string(source) + ": entry \"" + key + "\" was not read (" + problem + ")");
                continue;
            }
            // EntryReader takes plain json and keeps a reference to it, so this converted copy
            // must outlive the reader made in the next statement.
            const nlohmann::json fields(entry);
            records.push_back({savable, savable->ReadSaveData(EntryReader(fields, source, key, &membersRead))});
        }
    }
    // The count covers members, not entries: an entry holding only "$type" adds nothing, while one
    // readable member in the whole file is enough to go on.
    if (membersRead == 0) {
        engine::Log::Error(std::string(source) + ": nothing in it could be read");
        return false;
    }
    for (const Read& read : records) {
        if (read.Record) {
            read.Owner->Deserialize(*read.Record);
        }
    }
    return true;
}

} // namespace Persistence
