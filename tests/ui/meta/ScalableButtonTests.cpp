/*
 * Checks how a menu button answers a press: it shrinks, plays one click sound and swaps its
 * picture when switched off. The fixture starts silent audio, writes a sound file for each clip
 * name, loads them into an audio service and hands that to a button in a live scene. Tests send
 * pointer events straight to the button, then read its scale, its picture and the sounds the
 * silent backend recorded.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Time.h"
#include "engine/input/PointerEvent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/TempFolder.h"
#include "engine/ui/Image.h"
#include "services/audio/AudioService.h"
#include "services/audio/AudioSources.h"
#include "ui/meta/ScalableButton.h"

namespace {

using Services::AudioClipsStorage;
using UI::Meta::ScalableButton;

// A live button and an audio service whose click clip the silent backend records.
class ScalableButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Audio::Init(true);
        // The files must be in the folder before Load reads it, and the audio must be running
        // before the service is initialised.
        for (const std::string_view name : AudioClipsStorage::CLIP_NAMES) {
            engine::testing::WriteWav(_folder / (std::string(name) + ".wav"), 0.5f);
        }
        _clips = AudioClipsStorage::Load(_folder.Path());
        _audio = std::make_unique<Services::AudioService>(Services::CreateAudioSettings(_clips));
        _audio->Initialize();
        engine::SceneManager::RegisterBuilder("Menu", [](engine::Scene&) {});
        engine::Scene& scene = engine::SceneManager::LoadScene("Menu");
        _button = &scene.CreateObject("Play").AddComponent<ScalableButton>();
        _button->SetClickSound(_audio.get());
        // Anything played during the setup is forgotten, so Clicks starts from 0.
        Silent().ClearPlayed();
    }
    void TearDown() override {
        _audio.reset();
        engine::SceneManager::Reset();
        engine::Audio::Shutdown();
    }

    static engine::SilentAudioBackend& Silent() {
        // The cast to a reference throws if another backend is running, so a wrong setup fails at
        // once.
        return dynamic_cast<engine::SilentAudioBackend&>(engine::Audio::Backend());
    }
    static long Clicks() {
        const auto& played = Silent().Played();
        return std::count_if(played.begin(), played.end(), [](const engine::PlayedSound& sound) {
            // Looks for the name inside the clip's text, so a folder or an extension around it
            // makes no difference, and other sounds are not counted.
            return sound.Clip.find("ButtonClick") != std::string::npos;
        });
    }
    float Scale() const { return _button->GetTransform().GetLocalScale().x; }
    void Press() { _button->OnPointerDown({engine::PointerEvent::Type::Down, 0, {0.0f, 0.0f}}); }
    void Release() { _button->OnPointerUp({engine::PointerEvent::Type::Up, 0, {0.0f, 0.0f}}, true); }
    void Slide(bool over) {
        _button->OnPointerMove({engine::PointerEvent::Type::Move, 0, {0.0f, 0.0f}}, over);
    }

    engine::testing::TempFolder _folder;
    AudioClipsStorage _clips;
    std::unique_ptr<Services::AudioService> _audio;
    ScalableButton* _button = nullptr;
};

TEST_F(ScalableButtonTest, AHeldPressClicksOnceAndShrinksUntilReleased) {
    Press();
    EXPECT_FLOAT_EQ(Scale(), ScalableButton::PRESSED_SCALE);
    // Refreshing the state under a held press must not count as a new press, so 30 refreshes still
    // leave one click.
    for (int frame = 0; frame < 30; ++frame) {
        _button->RefreshState();
    }
    EXPECT_EQ(Clicks(), 1);
    Release();
    EXPECT_FLOAT_EQ(Scale(), 1.0f);

    Press();
    EXPECT_EQ(Clicks(), 2) << "a new press clicks again";
    Release();
}

TEST_F(ScalableButtonTest, SlidingOffAndBackIsANewPressAndSwitchingOffResetsTheScale) {
    Press();
    // The pointer is never released here: leaving the button alone restores the scale, and coming
    // back presses it again, which makes the second click.
    Slide(false);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    Slide(true);
    EXPECT_EQ(Clicks(), 2);
    // The button is switched off while still held down, so both the scale and the sound flag have
    // to be reset without a release.
    _button->SetInteractable(false);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FALSE(_button->SoundPlayed());
}

// A tint cannot grey a coloured face, so an off button shows its grey picture, and its own again when
// back on; a press never shows the grey one.
TEST_F(ScalableButtonTest, AnOffButtonShowsItsGreyPictureAndItsOwnWhenBackOn) {
    auto& face = _button->GetGameObject().AddComponent<engine::Image>();
    face.SetSprite("arrow.svg");
    _button->SetTargetGraphic(&face);
    _button->SetDisabledSprite("arrow_off.svg");
    struct Step {
        bool Interactable;
        bool Pressed;
        const char* Shown;
    };
    // Each case starts from the state the last one left. The button goes off twice, once from rest
    // and once after a press, so its own picture has to survive both swaps.
    for (const Step& step :
         {Step{true, false, "arrow.svg"}, Step{false, false, "arrow_off.svg"}, Step{true, true, "arrow.svg"},
          Step{false, false, "arrow_off.svg"}, Step{true, false, "arrow.svg"}}) {
        SCOPED_TRACE(std::string(step.Interactable ? "on" : "off") + (step.Pressed ? ", pressed" : ""));
        _button->SetInteractable(step.Interactable);
        if (step.Pressed) {
            Press();
        }
        EXPECT_EQ(face.Sprite(), step.Shown);
        // Released before the next case, so that no press is carried over into it.
        if (step.Pressed) {
            Release();
        }
    }
}

} // namespace
