/*
 * Checks the preference store against a real JSON file. Most tests set values, flush them and read
 * them back through a second store built on the same path, so the result comes from disk and not
 * from the first store's memory. The rest cover type mismatches, absent files and folders, damaged
 * content and values that must be refused. The fixture gives each test its own temporary folder,
 * so no state passes between them.
 */
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"

namespace engine::testing {
namespace {

// Binary mode keeps the bytes unchanged for exact comparison. A file that cannot be opened gives
// an empty string, not an error.
std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PreferenceStoreFile : public ::testing::Test {
protected:
    TempFolder folder;
    // Must stay below folder, because members are initialised in declaration order and this path
    // is built from it.
    std::filesystem::path file = folder / "preferences.json";
};

TEST_F(PreferenceStoreFile, EveryValueTypeRoundTripsThroughTheFile) {
    PreferenceStore store(file);
    store.SetInt("count", -42);
    store.SetInt("max", std::numeric_limits<int>::max());
    // A whole float is the delicate case: written as a bare 5 it could not be told from an int
    // after loading.
    store.SetFloat("whole", 5.0f);
    // 0.1f is not exactly a tenth, so the file needs enough digits to restore the same bits; the
    // comparison below allows no tolerance.
    store.SetFloat("fraction", 0.1f);
    store.SetString("name", "Grüße \"quoted\"");
    ASSERT_TRUE(store.Flush());

    const PreferenceStore loaded(file);
    EXPECT_EQ(loaded.GetInt("count"), -42);
    EXPECT_EQ(loaded.GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(loaded.GetFloat("whole"), 5.0f);
    EXPECT_EQ(loaded.GetFloat("fraction"), 0.1f) << "exactly the stored float";
    EXPECT_EQ(loaded.GetString("name"), "Grüße \"quoted\"");
    EXPECT_EQ(loaded.GetInt("whole", -1), -1) << "a float stays a float, even a whole one";
}

TEST_F(PreferenceStoreFile, ReadingAsAnotherTypeOrAMissingKeyGivesTheDefault) {
    PreferenceStore store(file);
    // The text looks like a number on purpose: it must not be converted when read as an int or a
    // float.
    store.SetString("text", "5");
    EXPECT_EQ(store.GetInt("text", 3), 3);
    EXPECT_EQ(store.GetFloat("text", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");
    EXPECT_TRUE(store.HasKey("text"));
    EXPECT_FALSE(store.HasKey("missing"));
}

TEST_F(PreferenceStoreFile, DeletionsReachTheFile) {
    PreferenceStore store(file);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.DeleteKey("a");
    // Deleting an absent key must neither fail nor disturb the flush.
    store.DeleteKey("never-set");
    ASSERT_TRUE(store.Flush());
    EXPECT_FALSE(PreferenceStore(file).HasKey("a"));
    EXPECT_TRUE(PreferenceStore(file).HasKey("b"));

    // The first flush already put "b" in the file, so its absence afterwards shows that a flush
    // replaces the old content and does not merge with it.
    store.DeleteAll();
    ASSERT_TRUE(store.Flush());
    EXPECT_FALSE(PreferenceStore(file).HasKey("b"));
}

TEST_F(PreferenceStoreFile, MissingFileIsAnEmptyStoreWithoutComplaint) {
    // Capturing starts before the store is built, so a message logged while loading would be seen.
    LogCapture log;
    const PreferenceStore store(file);
    EXPECT_FALSE(store.HasKey("anything"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PreferenceStoreFile, FlushRecreatesADeletedFolder) {
    PreferenceStore store(folder / "data" / "preferences.json");
    // remove_all accepts a path that does not exist, so this works whether or not the constructor
    // made the folder.
    std::filesystem::remove_all(folder / "data");
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(PreferenceStore(folder / "data" / "preferences.json").GetInt("a"), 1);
}

TEST_F(PreferenceStoreFile, CorruptFileIsLoggedKeptAsideAndTheStoreStartsEmpty) {
    // The number cases sit just outside their types: 4294967296 is 2 to the power of 32, and 1e300
    // is far above the largest float, about 3.4e38. Where "a" itself is valid, it must still be
    // dropped with the rest.
    const char* corruptions[] = {
        "{\"a\": 1,",              // cut off mid-write
        "[1, 2]",                  // not an object
        "{\"a\": true}",           // a type the store never writes
        "{\"a\": 1, \"b\": null}", // one bad value spoils the file
        "{\"a\": 4294967296}",     // beyond int
        "{\"a\": 1e300}",          // beyond float
        "",
    };
    for (const char* corrupt : corruptions) {
        SCOPED_TRACE(corrupt);
        // Clears the copy from the previous pass, which would otherwise satisfy the existence
        // check below.
        std::filesystem::remove(folder / "preferences.json.corrupt");
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // the store opens the file.
        std::ofstream(file, std::ios::binary) << corrupt;
        LogCapture log;

        PreferenceStore store(file);
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_TRUE(log.ContainsError(file.string()));
        ASSERT_TRUE(std::filesystem::exists(folder / "preferences.json.corrupt"));
        EXPECT_EQ(Slurp(folder / "preferences.json.corrupt"), corrupt);

        store.SetInt("a", 2);
        ASSERT_TRUE(store.Flush());
        EXPECT_EQ(PreferenceStore(file).GetInt("a"), 2);
        EXPECT_EQ(Slurp(folder / "preferences.json.corrupt"), corrupt) << "the bad file is not overwritten";
    }
}

TEST_F(PreferenceStoreFile, ValuesTheFileCannotHoldAreRefused) {
    PreferenceStore store(file);
    // JSON has no form for NaN or infinity, so they are refused when set and not at the flush.
    EXPECT_THROW(store.SetFloat("f", std::nanf("")), std::invalid_argument);
    EXPECT_THROW(store.SetFloat("f", std::numeric_limits<float>::infinity()), std::invalid_argument);
    // These bytes are not valid UTF-8. Keys obey the same rule: 0xC3 opens a two-byte sequence
    // that never ends.
    EXPECT_THROW(store.SetString("s", "\xff\xfe"), std::invalid_argument);
    EXPECT_THROW(store.SetInt("\xc3", 1), std::invalid_argument);
    EXPECT_FALSE(store.HasKey("f"));
    EXPECT_TRUE(store.Flush());
}

} // namespace
} // namespace engine::testing
