/*
 * Checks how a window's size and fullscreen flag are kept in a preference store between runs.
 * Saving and loading treat bad sizes differently: Save clamps each side into the allowed range,
 * while Load drops both sides for the defaults if either is unusable.
 */
#include <gtest/gtest.h>

#include "engine/app/WindowPreferences.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/TempFolder.h"

namespace engine {
namespace {

constexpr WindowPlacement DEFAULTS{540, 960, false};

TEST(WindowPreferences, APlacementComesBackFromTheFileInTheNextRun) {
    testing::TempFolder folder;
    // Both rounds use the same file, so the second also shows that a new placement replaces the
    // old one, including turning fullscreen off.
    for (const WindowPlacement& placement :
         {WindowPlacement{1280, 720, true}, WindowPlacement{400, 900, false}}) {
        {
            PreferenceStore store(folder / "preferences.json");
            WindowPreferences::Save(store, placement);
            ASSERT_TRUE(store.Flush());
        }
        // A new store object has to read the file, so nothing kept in memory by the first can pass
        // the test.
        const PreferenceStore nextRun(folder / "preferences.json");
        EXPECT_EQ(WindowPreferences::Load(nextRun, DEFAULTS), placement);
    }
}

TEST(WindowPreferences, SizesThatCannotBeAWindowGiveTheDefaultSize) {
    testing::TempFolder folder;
    struct Case {
        const char* Name;
        int Width;
        int Height;
    };
    const Case cases[] = {
        {"too narrow", WindowPreferences::MIN_SIZE - 1, 700},
        {"too tall", 700, WindowPreferences::MAX_SIZE + 1},
        {"negative", -800, 600},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        PreferenceStore store(folder / "preferences.json");
        // The keys are written directly because Save would clamp these sizes before they were
        // stored.
        store.SetInt(WindowPreferences::WIDTH_KEY, test.Width);
        store.SetInt(WindowPreferences::HEIGHT_KEY, test.Height);
        store.SetInt(WindowPreferences::FULLSCREEN_KEY, 1);
        const WindowPlacement loaded = WindowPreferences::Load(store, DEFAULTS);
        EXPECT_EQ(loaded.Width, DEFAULTS.Width);
        EXPECT_EQ(loaded.Height, DEFAULTS.Height) << "both sides, not one of each";
        // The flag is judged apart from the size, so it survives when the size is refused.
        EXPECT_TRUE(loaded.Fullscreen);
    }
    PreferenceStore text(folder / "other.json");
    text.SetString(WindowPreferences::WIDTH_KEY, "wide");
    text.SetInt(WindowPreferences::HEIGHT_KEY, 700);
    // The height of 700 is usable on its own, but a width that is text drops it too, giving 540 x
    // 960.
    EXPECT_EQ(WindowPreferences::Load(text, DEFAULTS), DEFAULTS);
}

TEST(WindowPreferences, SavingClampsSizesIntoTheUsableRange) {
    testing::TempFolder folder;
    PreferenceStore store(folder / "preferences.json");
    // One side is below the range and the other above it: 1 rises to MIN_SIZE and twice MAX_SIZE
    // falls to MAX_SIZE.
    WindowPreferences::Save(store, {1, WindowPreferences::MAX_SIZE * 2, false});
    EXPECT_EQ(WindowPreferences::Load(store, DEFAULTS),
              (WindowPlacement{WindowPreferences::MIN_SIZE, WindowPreferences::MAX_SIZE, false}));
}

} // namespace
} // namespace engine
