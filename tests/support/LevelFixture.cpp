/*
 * Runs a real game session without a window for tests, and gives them the level's services, world
 * and player. The constructor starts the session at the chosen level, replaces its input with a
 * scripted source and keeps the level's scope for the accessors. Tests then play by moving the
 * joystick or clicking a companion card and stepping frames. Sounds are counted from the silent
 * audio backend, which is global and not owned by the fixture.
 */
#include "support/LevelFixture.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "container/Scope.h"
#include "core/stats/StatsService.h"
#include "core/world/EcsRuntimeModel.h"
#include "core/world/EcsRuntimeService.h"
#include "core/world/LevelRuntimeModel.h"
#include "core/world/PlayerRuntimeDataModel.h"
#include "ecs/World.h"
#include "engine/app/EngineHost.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "scenes/GameContent.h"
#include "scenes/GameSession.h"
#include "scenes/LevelScenes.h"
#include "ui/level/PickCompanionPopup.h"
#include "ui/level/PickCompanionPopupItem.h"

namespace Tests::Support {
namespace {

// A touch, not the mouse, as on a phone.
constexpr int JOYSTICK_FINGER = 1;

} // namespace

LevelFixture::LevelFixture(LevelSettings settings) : _answerPicks(settings.AnswerPicks) {
    // The session's data goes into the fixture's own folder, so saved progress does not pass from
    // one fixture to another.
    Scenes::GameSessionSettings session = Scenes::HeadlessSessionSettings(AssetsDir(), _folder.Path());
    session.Seed = settings.Seed;
    session.FirstLevel = settings.LevelNumber;
    session.SoundsDir = GAME_BUILT_SOUNDS;
    _session = std::make_unique<Scenes::GameSession>(session);

    auto input = std::make_unique<engine::ScriptedInputSource>();
    // The host takes ownership of the source, so the plain pointer for scripting touches is saved
    // before the move.
    _input = input.get();
    _session->Host().SetInputSource(std::move(input));
    _levelScope = _session->LevelScope();
    _level = ApplicationScope().Resolve<Models::LevelRuntimeModel>().SelectedLevel();
}

LevelFixture::~LevelFixture() = default;

std::filesystem::path LevelFixture::AssetsDir() {
    // GAME_ASSETS wins when it is set and not empty. Otherwise the path comes from this source
    // file: /game/tests/support leads two folders up to /game/assets.
    if (const char* assets = std::getenv("GAME_ASSETS"); assets != nullptr && *assets != '\0') {
        return assets;
    }
    return (std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "assets").lexically_normal();
}

int LevelFixture::SoundPlays(std::string_view clip) const {
    // The cast to a reference throws std::bad_cast if another audio backend is installed, so a
    // wrong setup cannot pass as zero plays.
    const auto& device = dynamic_cast<const engine::SilentAudioBackend&>(engine::Audio::Backend());
    return static_cast<int>(
        std::count_if(device.Played().begin(), device.Played().end(),
                      [clip](const engine::PlayedSound& sound) { return sound.Clip == clip; }));
}

// Clears the shared record of plays, so the next SoundPlays counts from here. The method is const
// because the fixture itself does not change.
void LevelFixture::ForgetSounds() const {
    dynamic_cast<engine::SilentAudioBackend&>(engine::Audio::Backend()).ClearPlayed();
}

container::Scope& LevelFixture::ApplicationScope() const {
    return _session->ApplicationScope();
}

const Scenes::GameContent& LevelFixture::Content() const {
    return _session->Content();
}

// An answered pick runs a frame of its own on top of `count`: ten steps during which one pick is
// answered run eleven frames, and the extra one lasts FRAME, not `seconds`.
void LevelFixture::StepFrames(int count, float seconds) {
    for (int frame = 0; frame < count; ++frame) {
        // Answered before the frame runs, so an open popup does not hold up a test that is not
        // about picks.
        if (_answerPicks && PickPopupShown()) {
            AnswerPick();
        }
        _session->App().RunFrame(seconds);
    }
}

bool LevelFixture::PickPopupShown() const {
    // A test may have unloaded the level.
    const container::Scope* running = Scenes::RunningLevelScope();
    // Asks the running scope, not the stored _levelScope, which may belong to a level that has
    // been unloaded. The null check must come before Resolve.
    return running != nullptr &&
           running->Resolve<UI::Popups::Core::PickCompanionPopup>().GetGameObject().ActiveSelf();
}

// Chooses a card by its index from 0, so 2 means Companion3. Returns false without running a frame
// when the popup is hidden, the index is out of range or that card has no offer.
bool LevelFixture::AnswerPick(int card) {
    if (!PickPopupShown()) {
        return false;
    }
    auto& model = _levelScope->Resolve<Models::PlayerRuntimeDataModel>().CompanionPickModel();
    const std::optional<Models::PickedCompanionModel>* offers[] = {&model.Companion1, &model.Companion2,
                                                                   &model.Companion3};
    // The range tests come first, so `offers` is not indexed outside its three entries.
    if (card < 0 || card >= UI::Popups::Core::PickCompanionPopup::CARDS_COUNT || !offers[card]->has_value()) {
        return false;
    }
    const auto& popup = _levelScope->Resolve<UI::Popups::Core::PickCompanionPopup>();
    // The pick goes through the button as a player's would, and the frame below lets the game
    // handle the click.
    _input->ClickButton(*popup.CompanionItem(card)->GetViews().PickCompanion);
    _session->App().RunFrame(FRAME);
    return true;
}

// Holds the stick in `direction`, where length 1 is the full handle range, until another call
// changes it. Zero lifts the finger, and does nothing if it is already up. No frame runs here; the
// caller must step one.
void LevelFixture::SetJoystick(const glm::vec2& direction) {
    engine::Joystick& joystick = Joystick();
    if (direction == glm::vec2(0.0f)) {
        if (_fingerDown) {
            _input->Release(JOYSTICK_FINGER);
            _fingerDown = false;
        }
        return;
    }
    const auto& area = joystick.GetGameObject().RequireComponent<engine::RectTransform>();
    const glm::vec2 centre = area.GetScreenRect().Center();
    // Pressed only on the first call; later calls drag the same finger, so a change of direction
    // is one continued touch.
    if (!_fingerDown) {
        _input->Press(centre, JOYSTICK_FINGER);
        _fingerDown = true;
    }
    const engine::Canvas* canvas = engine::Canvas::Of(joystick.GetGameObject());
    // Turns the handle range from canvas units into screen pixels. With a range of 50 and a scale
    // of 2, direction (1, 0) puts the finger 100 pixels right of the centre.
    const float pixelsPerUnit = canvas == nullptr ? 1.0f : canvas->ScaleFactor();
    // The base stays where the finger first came down, at the centre.
    _input->Drag(centre + direction * joystick.HandleRange() * pixelsPerUnit, JOYSTICK_FINGER);
}

engine::Joystick& LevelFixture::Joystick() const {
    engine::Scene* core = engine::SceneManager::GetSceneByName(Scenes::CORE_SCENE);
    auto* joystick = core == nullptr ? nullptr : core->FindObjectOfType<engine::Joystick>(true);
    if (joystick == nullptr) {
        throw std::logic_error("the level scene has no joystick");
    }
    return *joystick;
}

ecs::World& LevelFixture::World() const {
    ecs::World* world = _levelScope->Resolve<Services::Core::EcsRuntimeService>().World();
    // There may be no world at the time of the call, so it is looked up each time and not stored.
    if (world == nullptr) {
        throw std::logic_error("the level's world is not running");
    }
    return *world;
}

Services::Core::StatsService& LevelFixture::Stats() const {
    return _levelScope->Resolve<Services::Core::StatsService>();
}

Models::EcsRuntimeModel& LevelFixture::RuntimeModel() const {
    return _levelScope->Resolve<Models::EcsRuntimeModel>();
}

int LevelFixture::PlayerEntity() const {
    int player = -1;
    // The model holds a packed reference that must be checked against the world. Unpacking fails
    // once the unit is gone, and the throw keeps -1 from being used as an entity.
    if (!RuntimeModel().PlayerEntity().Unpack(World(), player)) {
        throw std::logic_error("the player's unit is gone");
    }
    return player;
}

std::filesystem::path LevelFixture::AnalyticsFile() const {
    return _session->AnalyticsFile();
}

} // namespace Tests::Support
