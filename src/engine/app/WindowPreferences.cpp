#include "engine/app/WindowPreferences.h"

#include <algorithm>

#include "engine/storage/PreferenceStore.h"

namespace engine {
namespace {

constexpr int NO_SIZE = 0;

bool Usable(int size) {
    return size >= WindowPreferences::MIN_SIZE && size <= WindowPreferences::MAX_SIZE;
}

} // namespace

WindowPlacement WindowPreferences::Load(const PreferenceStore& store, const WindowPlacement& defaults) {
    WindowPlacement placement = defaults;
    const int width = store.GetInt(WIDTH_KEY, NO_SIZE);
    const int height = store.GetInt(HEIGHT_KEY, NO_SIZE);
    // Both or neither: one side from a file and one from the defaults would be a shape nobody chose.
    if (Usable(width) && Usable(height)) {
        placement.Width = width;
        placement.Height = height;
    }
    placement.Fullscreen = store.GetInt(FULLSCREEN_KEY, defaults.Fullscreen ? 1 : 0) != 0;
    return placement;
}

void WindowPreferences::Save(PreferenceStore& store, const WindowPlacement& placement) {
    store.SetInt(WIDTH_KEY, std::clamp(placement.Width, MIN_SIZE, MAX_SIZE));
    store.SetInt(HEIGHT_KEY, std::clamp(placement.Height, MIN_SIZE, MAX_SIZE));
    store.SetInt(FULLSCREEN_KEY, placement.Fullscreen ? 1 : 0);
}

} // namespace engine
