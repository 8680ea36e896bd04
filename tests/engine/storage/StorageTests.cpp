/*
 * Checks file writes, reads and the data folder against a real temporary folder on disk. The write
 * tests call Storage's static functions and then mostly look at the folder through plain streams
 * and directory listings, so a result is judged by what lies on disk as well as by the return
 * value. Arming an interruption makes the next write stop early, which is how a torn save is
 * produced. The data folder tests start Storage with Init and depend on the fixture's Shutdown,
 * because its state is static and would otherwise carry over into the next test.
 */
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/storage/Storage.h"
#include "engine/storage/StorageError.h"

namespace engine::testing {
namespace {

// Reads the raw bytes without going through Storage::ReadFile, so a fault in the reader cannot
// hide one in the writer. A file that cannot be opened gives an empty string, so only a comparison
// with non-empty text also proves that the file exists.
std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Byte i is i * 31 modulo 256: 0, 31, 62 and so on, with index 9 giving 279 - 256 = 23. As 31 is
// odd, the pattern runs through all 256 values before it repeats, so zero bytes and line ends are
// in the data and a text-mode write or a stop at a zero byte would show.
std::string Bytes(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>(i * 31u % 256u);
    }
    return bytes;
}

class StorageAtomicWrite : public ::testing::Test {
protected:
    TempFolder folder;
    LogCapture log;
    // The initializer uses folder, so folder has to stay declared above this member.
    std::filesystem::path target = folder / "save.store";
};

TEST_F(StorageAtomicWrite, ReplacesTheWholeFileAndReadsBackEveryByte) {
    ASSERT_TRUE(Storage::WriteFileAtomic(target, Bytes(20000)));
    // With 20000 bytes on disk and 300 to write, overwriting in place without cutting the file
    // would leave 19700 old bytes behind.
    const std::string shorter = Bytes(300);
    ASSERT_TRUE(Storage::WriteFileAtomic(target, shorter));

    std::string read;
    ASSERT_TRUE(Storage::ReadFile(target, read));
    EXPECT_EQ(read, shorter) << "no tail of the longer previous file survives";
    // The listing holds the target alone, so a completed write also leaves no temporary behind.
    EXPECT_EQ(folder.List(), std::vector<std::string>{"save.store"});
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(StorageAtomicWrite, InterruptedWriteLeavesThePreviousFileIntactAndTheNextWriteRecovers) {
    ASSERT_TRUE(Storage::WriteFileAtomic(target, "previous save"));

    // Lets four bytes through before the write fails, which is why the leftover file holds just
    // the first word and its space.
    Storage::InterruptNextWriteAfter(4);
    EXPECT_FALSE(Storage::WriteFileAtomic(target, "the new save that never completes"));
    EXPECT_EQ(Slurp(target), "previous save");
    const std::vector<std::string> files = folder.List();
    // The checks below index the list, so they need the target first and its temporary second; the
    // temporary's name begins with the target's, which sorts it after.
    ASSERT_EQ(files.size(), 2u);
    EXPECT_TRUE(Storage::IsTemporaryName(files[1])) << files[1];
    EXPECT_EQ(Slurp(folder / files[1]), "the ") << "the half-written data stays out of the target";
    EXPECT_TRUE(log.ContainsError(target.string()));

    ASSERT_TRUE(Storage::WriteFileAtomic(target, "next save"));
    EXPECT_EQ(Slurp(target), "next save");
    // The same two entries as before: the torn temporary is still there under its old name, and
    // the new write's own temporary has become the target.
    EXPECT_EQ(folder.List(), files) << "a write never reuses a temporary name";
}

// A data folder in a shared place: someone plants a link under a name the game writes through.
TEST_F(StorageAtomicWrite, ALinkPlantedUnderTheTemporaryNamesNeverRedirectsTheWrite) {
    // A torn write shows the name the last write took; links go under the next few.
    Storage::InterruptNextWriteAfter(0);
    // The result is ignored because this write is meant to fail. The target does not exist yet, so
    // the leftover temporary is the sole entry and back() finds it.
    Storage::WriteFileAtomic(target, "torn");
    const std::string torn = folder.List().back();
    std::filesystem::remove(folder / torn);
    // Cuts after the last dash: a leftover named save.store.tmp-12-3 gives the prefix
    // "save.store.tmp-12-" and last = 3, so the links take the numbers 4 to 8. This relies on the
    // number rising with each write.
    const std::string prefix = torn.substr(0, torn.rfind('-') + 1);
    const int last = std::stoi(torn.substr(prefix.size()));
    const std::filesystem::path victim = folder / "victim";
    std::ofstream(victim) << "keep me";
    std::vector<std::filesystem::path> planted;
    for (int n = last + 1; n <= last + 5; ++n) {
        planted.push_back(folder / (prefix + std::to_string(n)));
        std::filesystem::create_symlink(victim, planted.back());
    }

    ASSERT_TRUE(Storage::WriteFileAtomic(target, "the save"));

    EXPECT_EQ(Slurp(target), "the save");
    EXPECT_EQ(Slurp(victim), "keep me");
    for (const std::filesystem::path& link : planted) {
        // is_symlink looks at the link itself and not at what it points to, so a regular file put
        // in its place would fail here.
        EXPECT_TRUE(std::filesystem::is_symlink(link)) << "a link is never replaced or followed";
    }
}

// The accepted names have some text, then ".tmp-", a number, a dash and a number that ends the
// name. The refused ones each break one part of that: a missing number, a letter for a digit,
// nothing in front of ".tmp-", or a further extension behind it.
TEST(StorageTemporaryNames, OnlyTheAtomicWritesOwnNamesCount) {
    const struct {
        const char* Name;
        bool Temporary;
    } cases[] = {
        {"save.store.tmp-12-3", true},  {"a.tmp-1-1", true},          {"save.store.tmp", false},
        {"save.store.tmp-12", false},   {"save.store.tmp-12-", false}, {"save.store.tmp-x-3", false},
        {".tmp-1-2", false},            {"notes.txt", false},          {"save.store.tmp-1-2.bak", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Storage::IsTemporaryName(c.Name), c.Temporary) << c.Name;
    }
}

TEST_F(StorageAtomicWrite, FailureIsLoggedNamingTheFileAndLeavesNoTemporary) {
    // Puts a directory with something in it at the target's own path; a file cannot be renamed
    // over a directory, so the write cannot finish.
    std::filesystem::create_directories(target / "in-the-way");

    EXPECT_FALSE(Storage::WriteFileAtomic(target, "data"));
    EXPECT_TRUE(log.ContainsError("Could not write " + target.string()));
    EXPECT_EQ(folder.List(), std::vector<std::string>{"save.store"});
    EXPECT_TRUE(std::filesystem::is_directory(target));
}

TEST_F(StorageAtomicWrite, CreatesAMissingFolder) {
    const std::filesystem::path nested = folder / "a" / "b" / "file";
    ASSERT_TRUE(Storage::WriteFileAtomic(nested, "x"));
    EXPECT_EQ(Slurp(nested), "x");
}

TEST_F(StorageAtomicWrite, FolderThatCannotBeMadeFails) {
    // "plain" becomes a regular file, so the next write would need a folder where a file already
    // stands.
    ASSERT_TRUE(Storage::WriteFileAtomic(folder / "plain", "x"));
    EXPECT_FALSE(Storage::WriteFileAtomic(folder / "plain" / "file", "y"));
    EXPECT_TRUE(log.ContainsError("cannot create its folder"));
}

TEST_F(StorageAtomicWrite, ReadingAMissingFileFailsWithALoggedError) {
    std::string read = "untouched";
    EXPECT_FALSE(Storage::ReadFile(folder / "missing", read));
    EXPECT_TRUE(log.ContainsError("Could not read " + (folder / "missing").string()));
}

TEST_F(StorageAtomicWrite, EmptyDataMakesAnEmptyFile) {
    ASSERT_TRUE(Storage::WriteFileAtomic(target, ""));
    // Starts with text in it, so a reader that leaves its output alone when there are no bytes to
    // read would be caught.
    std::string read = "stale";
    ASSERT_TRUE(Storage::ReadFile(target, read));
    EXPECT_TRUE(read.empty());
}

class StorageDataFolder : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so Storage lets go of the folder while it still
    // exists. It also runs after tests that never called Init or whose Init threw, so Shutdown has
    // to accept being called with nothing started.
    void TearDown() override { Storage::Shutdown(); }
    TempFolder folder;
};

TEST_F(StorageDataFolder, OverrideIsCreatedWhenMissing) {
    const std::filesystem::path wanted = folder / "nested" / "data";
    Storage::Init("Org", "App", wanted);
    EXPECT_TRUE(std::filesystem::is_directory(wanted));
    EXPECT_EQ(Storage::PersistentDataPath(), wanted);
    EXPECT_EQ(Storage::Preferences().File(), wanted / Storage::PREFERENCES_FILE);
}

TEST_F(StorageDataFolder, RelativeOverrideBecomesAbsolute) {
    // The working folder belongs to the whole process. This local is destroyed at the end of the
    // test body, also when Init throws, and so before the fixture's temporary folder goes away;
    // without it later tests would run from a foreign folder.
    struct WorkingFolder {
        std::filesystem::path previous = std::filesystem::current_path();
        ~WorkingFolder() { std::filesystem::current_path(previous); }
    } restore;
    std::filesystem::current_path(folder.Path());
    Storage::Init("Org", "App", "rel/");
    // Paths compare element by element, and "rel/" has an empty last element that "rel" lacks, so
    // this also requires the trailing slash to be dropped.
    EXPECT_EQ(Storage::PersistentDataPath(), folder / "rel");
}

TEST_F(StorageDataFolder, OverrideThatCannotBeCreatedIsAnErrorNamingIt) {
    std::ofstream(folder / "file") << "x";
    const std::filesystem::path blocked = folder / "file" / "data";
    // FAIL returns from the test, so the second check below runs only when the first call threw.
    // Another exception type is not caught here and fails the test as well.
    try {
        Storage::Init("Org", "App", blocked);
        FAIL() << "expected StorageError";
    } catch (const StorageError& error) {
        EXPECT_NE(std::string(error.what()).find(blocked.string()), std::string::npos) << error.what();
    }
    // Here the override itself is a file, while above it was a path beneath one.
    EXPECT_THROW(Storage::Init("Org", "App", folder / "file"), StorageError) << "a file is not a folder";
}

TEST_F(StorageDataFolder, WithoutOverrideItIsThePerUserFolderOfOrgAndApp) {
    struct UserDataHome {
        std::optional<std::string> previous;
        explicit UserDataHome(const std::filesystem::path& path) {
            // Copied into a string before setenv runs, since that may invalidate the pointer
            // getenv returned. The optional stays empty when the variable was not set, so the
            // destructor can tell unset from set but empty.
            if (const char* value = std::getenv("XDG_DATA_HOME")) {
                previous = value;
            }
            ::setenv("XDG_DATA_HOME", path.c_str(), 1);
        }
        ~UserDataHome() {
            previous ? ::setenv("XDG_DATA_HOME", previous->c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
        }
    } home(folder.Path());
    Storage::Init("Studio", "Game");

    EXPECT_EQ(Storage::PersistentDataPath(), folder / "Studio" / "Game");
    EXPECT_TRUE(std::filesystem::is_directory(Storage::PersistentDataPath()));
}

// The XDG rules: an empty value means unset, never a folder at the root of the file system.
TEST_F(StorageDataFolder, AnEmptyUserDataHomeCountsAsUnset) {
    // HOME is redirected along with XDG_DATA_HOME because the fallback path is built from it;
    // otherwise the test would create folders in the real home of whoever runs it.
    struct Environment {
        std::optional<std::string> dataHome;
        std::optional<std::string> home;
        explicit Environment(const std::filesystem::path& newHome) {
            if (const char* value = std::getenv("XDG_DATA_HOME")) {
                dataHome = value;
            }
            if (const char* value = std::getenv("HOME")) {
                home = value;
            }
            ::setenv("XDG_DATA_HOME", "", 1);
            ::setenv("HOME", newHome.c_str(), 1);
        }
        ~Environment() {
            dataHome ? ::setenv("XDG_DATA_HOME", dataHome->c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
            home ? ::setenv("HOME", home->c_str(), 1) : ::unsetenv("HOME");
        }
    } environment(folder.Path());
    Storage::Init("Studio", "Game");

    EXPECT_EQ(Storage::PersistentDataPath(), folder / ".local" / "share" / "Studio" / "Game");
}

TEST_F(StorageDataFolder, PreferencesSurviveARestart) {
    Storage::Init("Org", "App", folder.Path());
    Storage::Preferences().SetInt("volume", 7);
    // Flushed explicitly, so the value is on disk before the shutdown and the second Init has to
    // read it back from there.
    ASSERT_TRUE(Storage::Preferences().Flush());
    Storage::Shutdown();

    Storage::Init("Org", "App", folder.Path());
    EXPECT_EQ(Storage::Preferences().GetInt("volume"), 7);
}

// Depends on no earlier test leaving Storage started, which the fixture's TearDown sees to.
TEST_F(StorageDataFolder, UseBeforeInitIsAnError) {
    EXPECT_THROW(Storage::PersistentDataPath(), std::logic_error);
    EXPECT_THROW(Storage::Preferences(), std::logic_error);
}

} // namespace
} // namespace engine::testing
