#pragma once

#include <memory>
#include <string_view>

#include "container/ScopeLifecycle.h"
#include "core/combat/IWeaponSounds.h"
#include "core/progression/ISquadSounds.h"
#include "core/waves/IWaveSounds.h"
#include "persistence/ISavable.h"
#include "services/audio/AudioClipsStorage.h"
#include "services/audio/AudioSettings.h"

namespace Services {

// The game's music and sound effects over two sources, and the player's music and sounds switches, kept
// in the application's save file. Requests name a meaning; each fixes its clip and its loudness.
class AudioService final : public container::IInitializable,
                           public Persistence::IProjectSavable,
                           public Core::IWaveSounds,
                           public Core::ISquadSounds,
                           public Core::IWeaponSounds {
public:
    static constexpr std::string_view SAVE_KEY = "Services.AudioService";
    static constexpr std::string_view SAVE_DATA_TYPE = "Services.AudioService+SaveData, Game";

    // Loudness of each effect, as a share of the effects source's volume.
    static constexpr float BUTTON_CLICK_VOLUME = 0.5f;
    static constexpr float UPGRADE_TALENT_VOLUME = 0.2f;
    static constexpr float COMPANION_PICK_VOLUME = 0.4f;
    static constexpr float LEVEL_UP_VOLUME = 0.4f;
    static constexpr float TALENT_SPIN_VOLUME = 0.5f;
    static constexpr float LOSE_LEVEL_VOLUME = 1.0f;
    static constexpr float WIN_LEVEL_VOLUME = 0.5f;
    static constexpr float START_NEW_WAVE_VOLUME = 0.3f;
    // Weapons repeat all the time, so they stay quiet.
    static constexpr float WEAPON_VOLUME = 0.15f;

    struct SaveData final : Persistence::ISaveData {
        bool SoundActive = true;
        bool MusicActive = true;

        void WriteFields(nlohmann::ordered_json& fields) const override;
    };

    explicit AudioService(AudioSettings settings);
    ~AudioService() override;
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;

    bool MusicActive() const { return _musicActive; }
    // Off disables the music source, which keeps its clip; on again restarts that clip from its start.
    void SetMusicActive(bool value);
    bool SoundsActive() const { return _soundsActive; }
    // Off mutes the effects source; on restores the volume it had at initialisation.
    void SetSoundsActive(bool value);

    void PlayMetaAmbient();
    void PlayCoreAmbient();

    void PlayButtonClick();
    void PlayUpgradeTalent();
    void PlayCompanionPick();
    void PlayLevelUp() override;
    void PlayTalentSpin();
    void PlayLoseLevel() override;
    void PlayWinLevel() override;
    void PlayStartNewWave() override;
    void PlayWeaponSound(std::string_view clipId) override;

    // Takes the sources and the clips from the settings and remembers the effects volume as configured.
    void Initialize() override;

    std::unique_ptr<Persistence::ISaveData> Serialize() const override;
    // Sounds first, then music, through the switches.
    void Deserialize(const Persistence::ISaveData& saveData) override;
    std::string_view SaveKey() const override { return SAVE_KEY; }
    std::string_view SaveDataType() const override { return SAVE_DATA_TYPE; }
    // A missing member keeps its switch on; a member that is not a boolean is std::invalid_argument.
    std::unique_ptr<Persistence::ISaveData> ReadSaveData(const Persistence::EntryReader& entry) const override;

private:
    static constexpr float NORMAL_PITCH = 1.0f;

    void PlayMusic(const ClipRef& clip, bool loop);
    void PlaySound(const ClipRef& clip, float volumeScale, float pitch);
    const ClipRef& Clip(ClipRef AudioClipsStorage::*field) const;

    AudioSettings _settings;
    engine::AudioSource* _musicSource = nullptr;
    engine::AudioSource* _soundsSource = nullptr;
    const AudioClipsStorage* _storage = nullptr;
    bool _musicActive = true;
    bool _soundsActive = true;
    float _defaultSoundVolume = 0.0f;
};

} // namespace Services
