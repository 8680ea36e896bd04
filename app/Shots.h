#pragma once

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "engine/render/Color.h"
#include "engine/ui/UiRect.h"

namespace Data {
struct UnitPreset;
}
namespace engine {
class GameObject;
}
namespace Scenes {
class GameSession;
}
namespace UI::Popups::Core {
class PickCompanionPopup;
}

namespace app {

// Where a picture is taken: in the first level, or in the menu after the level was left at once, with
// the first visit's tutorial done and nobody tapping.
enum class ShotScene { Level, Menu };

// One picture of the game made by a headless run: the bot plays `Level` for `Frames` frames at a
// window of Width x Height; at `StageFrame` (or the first frame after it on which the menu is up, for a
// menu picture) the staging function (when there is one) sets the scene and returns the widget whose
// texts the picture is about.
struct ShotSpec {
    const char* File;
    int Width;
    int Height;
    int Frames;
    int StageFrame;
    engine::GameObject* (*Stage)(Scenes::GameSession& session);
    ShotScene Scene = ShotScene::Level;
    // The level played; 0 for the run's own (the first unless the options name one).
    int Level = 0;
};

// A text seen in the picture: where it is (screen pixels, origin at the bottom left) and its colour.
struct ShotText {
    std::string Content;
    engine::UiRect ScreenRect;
    engine::Color Color;
};

struct ShotResult {
    int ExitCode = 0;
    std::vector<ShotText> Texts;
};

// The pictures of the README and of the screenshot tests; a new screen is one more row.
const std::vector<ShotSpec>& Shots();

// Runs the game once for `shot` and writes its picture to `file`. `base` gives the assets, seed and
// data folder. The texts under the staged widget (the HUD when nothing is staged) are listed as they
// stand on the frame before the picture.
ShotResult TakeShot(const ShotSpec& shot, const std::filesystem::path& file, const Options& base);

// Every shot of Shots() into `folder` (which must exist); returns the first failing exit code, or 0.
int WriteShots(const std::filesystem::path& folder, const Options& base);

// A three-card offer shown over the running level: a new Sniper, a Machine Gun raised to grade 3 and a
// Knife at its last grade. Presets the content lacks are made up in `madeUp`, so the picture reads the
// same whatever the companion table holds.
UI::Popups::Core::PickCompanionPopup& StagePickOffer(Scenes::GameSession& session,
                                                     std::deque<Data::UnitPreset>& madeUp);

} // namespace app
