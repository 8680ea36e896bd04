/*
 * Plays music on one source and effects on another, and applies the player's two switches to them.
 * Each effect request picks a clip and a volume and ends in PlaySound, while the ambients end in
 * PlayMusic. Initialize has to run before saved switches are applied, because until then there are
 * no sources for them to act on. Missing sources, clips or storage make a request do nothing
 * audible instead of failing.
 */
#include "services/audio/AudioService.h"

#include <stdexcept>
#include <string>

#include "engine/audio/AudioSource.h"

namespace Services {
namespace {

const ClipRef NO_CLIP;

} // namespace

void AudioService::SaveData::WriteFields(nlohmann::ordered_json& fields) const {
    fields["SoundActive"] = SoundActive;
    fields["MusicActive"] = MusicActive;
}

AudioService::AudioService(AudioSettings settings) : _settings(settings) {}

AudioService::~AudioService() = default;

void AudioService::Initialize() {
    _musicSource = _settings.MusicSource;
    _soundsSource = _settings.SoundsSource;
    _storage = _settings.Storage;
    if (_soundsSource != nullptr) {
        // Must be read while the source still has its configured volume; read after muting, it
        // would be 0 and switching sounds on would restore silence.
        _defaultSoundVolume = _soundsSource->Volume();
    }
}

void AudioService::SetMusicActive(bool value) {
    // Setting the same value again must not reach Play below, which would restart the music.
    if (value == _musicActive) {
        return;
    }
    _musicActive = value;
    if (_musicSource == nullptr) {
        return;
    }
    // The source is enabled before Play, so that playback starts on an active source.
    _musicSource->SetEnabled(value);
    if (value) {
        _musicSource->Play();
    }
}

void AudioService::SetSoundsActive(bool value) {
    if (value == _soundsActive) {
        return;
    }
    // The choice is kept even without a source, so it is still saved.
    _soundsActive = value;
    if (_soundsSource != nullptr) {
        // Muting works through the source's volume alone; PlaySound does not look at the switch.
        // At a configured volume of 0.8, a button click scaled by 0.5 plays at 0.4.
        _soundsSource->SetVolume(value ? _defaultSoundVolume : 0.0f);
    }
}

void AudioService::PlayMetaAmbient() {
    PlayMusic(Clip(&AudioClipsStorage::MetaAmbient), true);
}

void AudioService::PlayCoreAmbient() {
    PlayMusic(Clip(&AudioClipsStorage::CoreAmbient), true);
}

void AudioService::PlayButtonClick() {
    PlaySound(Clip(&AudioClipsStorage::ButtonClick), BUTTON_CLICK_VOLUME, NORMAL_PITCH);
}

void AudioService::PlayUpgradeTalent() {
    PlaySound(Clip(&AudioClipsStorage::UpgradeTalent), UPGRADE_TALENT_VOLUME, NORMAL_PITCH);
}

void AudioService::PlayCompanionPick() {
    PlaySound(Clip(&AudioClipsStorage::CompanionPick), COMPANION_PICK_VOLUME, NORMAL_PITCH);
}

void AudioService::PlayLevelUp() {
    PlaySound(Clip(&AudioClipsStorage::LevelUp), LEVEL_UP_VOLUME, NORMAL_PITCH);
}

void AudioService::PlayTalentSpin() {
    PlaySound(Clip(&AudioClipsStorage::TalentSpin), TALENT_SPIN_VOLUME, NORMAL_PITCH);
}

void AudioService::PlayLoseLevel() {
    PlaySound(Clip(&AudioClipsStorage::LoseLevel), LOSE_LEVEL_VOLUME, NORMAL_PITCH);
}

void AudioService::PlayWinLevel() {
    PlaySound(Clip(&AudioClipsStorage::WinLevel), WIN_LEVEL_VOLUME, NORMAL_PITCH);
}

void AudioService::PlayStartNewWave() {
    PlaySound(Clip(&AudioClipsStorage::StartNewWave), START_NEW_WAVE_VOLUME, NORMAL_PITCH);
}

void AudioService::PlayWeaponSound(std::string_view clipId) {
    // An unknown id yields an empty clip, which PlaySound drops.
    PlaySound(_storage == nullptr ? NO_CLIP : _storage->GetById(clipId), WEAPON_VOLUME, NORMAL_PITCH);
}

std::unique_ptr<Persistence::ISaveData> AudioService::Serialize() const {
    auto record = std::make_unique<SaveData>();
    record->SoundActive = _soundsActive;
    record->MusicActive = _musicActive;
    return record;
}

void AudioService::Deserialize(const Persistence::ISaveData& saveData) {
    const auto* record = dynamic_cast<const SaveData*>(&saveData);
    // Checked before either switch is touched, so a wrong record changes nothing.
    if (record == nullptr) {
        throw std::invalid_argument(std::string(SAVE_KEY) + " was handed another savable's record");
    }
    // Going through the setters makes the sources follow the saved values; a value equal to the
    // current one has no effect, so music that is already on is not restarted.
    SetSoundsActive(record->SoundActive);
    SetMusicActive(record->MusicActive);
}

std::unique_ptr<Persistence::ISaveData> AudioService::ReadSaveData(const Persistence::EntryReader& entry) const {
    auto record = std::make_unique<SaveData>();
    // The current switch is the fallback for a member the entry lacks.
    record->SoundActive = entry.Flag("SoundActive", _soundsActive);
    record->MusicActive = entry.Flag("MusicActive", _musicActive);
    return record;
}

void AudioService::PlayMusic(const ClipRef& clip, bool loop) {
    if (_musicSource == nullptr) {
        return;
    }
    // Also while music is off: the disabled source stays silent but holds the clip for the switch.
    _musicSource->SetClip(clip);
    // Set on every request, since the one music source is shared by all tracks and would otherwise
    // keep the previous setting.
    _musicSource->SetLoop(loop);
    _musicSource->Play();
}

void AudioService::PlaySound(const ClipRef& clip, float volumeScale, float pitch) {
    // Tested here once, so the effect methods can pass on whatever Clip or GetById returns.
    if (clip == nullptr || _soundsSource == nullptr) {
        return;
    }
    _soundsSource->PlayOneShot(clip, volumeScale);
    _soundsSource->SetPitch(pitch);
}

// Taking a pointer to member keeps the storage check in one place: callers name a field without
// touching a storage that may be null. The result refers into the storage, so it is valid only as
// long as that is.
const ClipRef& AudioService::Clip(ClipRef AudioClipsStorage::*field) const {
    return _storage == nullptr ? NO_CLIP : _storage->*field;
}

} // namespace Services
