/*
 * Loads the game's sound clips by name and hands them out by name or weapon id. The name list
 * drives loading, and Field ties each name to its member, so both must stay in the same order.
 */
#include "services/audio/AudioClipsStorage.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioError.h"
#include "engine/core/Log.h"

namespace Services {
namespace {

// GetById returns a reference, so its empty result must be an object that outlives the call.
const ClipRef NO_CLIP;

} // namespace

AudioClipsStorage AudioClipsStorage::Load(const std::filesystem::path& folder) {
    AudioClipsStorage storage;
    if (folder.empty()) {
        return storage;
    }
    for (const std::string_view name : CLIP_NAMES) {
        // Caught per clip, so one bad file does not stop the remaining ones from loading.
        try {
            ClipRef& clip = *storage.Field(name);
            clip = engine::AudioClip::Load(folder / (std::string(name) + ".wav"));
            engine::Audio::Backend().Prepare(*clip);
        } catch (const engine::AudioError& error) {
            engine::Log::Error(std::string("Sound clip ") + std::string(name) +
                               " is not loaded: " + error.what());
        }
    }
    return storage;
}

const ClipRef& AudioClipsStorage::GetById(std::string_view clipId) const {
    if (clipId == "BulletShot") {
        return BulletShot;
    }
    if (clipId == "LaserStrike") {
        return LaserStrike;
    }
    if (clipId == "RpgExplosion") {
        return RpgExplosion;
    }
    if (clipId == "RpgLaunch") {
        return RpgLaunch;
    }
    if (clipId == "KnifeThrow") {
        return KnifeThrow;
    }
    return NO_CLIP;
}

ClipRef* AudioClipsStorage::Field(std::string_view name) {
    // Casting const away is valid here because this overload runs only on a non-const object.
    return const_cast<ClipRef*>(static_cast<const AudioClipsStorage&>(*this).Field(name));
}

const ClipRef* AudioClipsStorage::Field(std::string_view name) const {
    // Matched to CLIP_NAMES by index: "LevelUp" is entry 6 in both. A name added without its
    // pointer here would leave a null last entry, which Load dereferences.
    const std::array<const ClipRef*, CLIP_NAMES.size()> fields = {
        &MetaAmbient, &CoreAmbient,  &ButtonClick, &UpgradeTalent, &CompanionMerge, &CompanionPick,
        &LevelUp,     &TalentSpin,   &LoseLevel,   &WinLevel,      &StartNewWave,   &BulletShot,
        &LaserStrike, &RpgExplosion, &RpgLaunch,   &KnifeThrow};
    for (size_t i = 0; i < CLIP_NAMES.size(); ++i) {
        if (CLIP_NAMES[i] == name) {
            return fields[i];
        }
    }
    return nullptr;
}

} // namespace Services
