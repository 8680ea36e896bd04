#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "persistence/SaveFields.h"

namespace Persistence::testing {

// A save entry's reader over JSON, for the tests of one savable's ReadSaveData. Pass it as a temporary.
class TestEntry {
public:
    explicit TestEntry(const char* text) : TestEntry(nlohmann::json::parse(text)) {}
    explicit TestEntry(const std::string& text) : TestEntry(nlohmann::json::parse(text)) {}
    explicit TestEntry(nlohmann::json fields)
        : _fields(std::move(fields)), _reader(_fields, "test.store", "Test.Entry", &_membersRead) {}
    TestEntry(const TestEntry&) = delete;
    TestEntry& operator=(const TestEntry&) = delete;

    operator const EntryReader&() const { return _reader; }
    int MembersRead() const { return _membersRead; }

private:
    nlohmann::json _fields;
    int _membersRead = 0;
    EntryReader _reader;
};

} // namespace Persistence::testing
