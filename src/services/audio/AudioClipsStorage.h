#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace Services {

using ClipRef = std::shared_ptr<engine::AudioClip>;

// Every clip the game plays, one per field; any field may be empty.
class AudioClipsStorage {
public:
    // The fields' names, in field order; each clip is read from "<name>.wav".
    static constexpr std::array<std::string_view, 16> CLIP_NAMES = {
        "MetaAmbient", "CoreAmbient",  "ButtonClick", "UpgradeTalent", "CompanionMerge", "CompanionPick",
        "LevelUp",     "TalentSpin",   "LoseLevel",   "WinLevel",      "StartNewWave",   "BulletShot",
        "LaserStrike", "RpgExplosion", "RpgLaunch",   "KnifeThrow"};

    // Reads each field's WAV from `folder` and has the sound backend prepare it. A missing or unusable
    // file leaves its field empty and is logged as an error: the game plays on without that sound. No
    // folder (empty) gives no clips and no error: a run that plays no sound.
    static AudioClipsStorage Load(const std::filesystem::path& folder);

    // The weapon clip for one of the ids "BulletShot", "LaserStrike", "RpgExplosion", "RpgLaunch",
    // "KnifeThrow" (exact case), empty for any other.
    const ClipRef& GetById(std::string_view clipId) const;

    // The field named `name` (one of CLIP_NAMES); null for any other name.
    ClipRef* Field(std::string_view name);
    const ClipRef* Field(std::string_view name) const;

    ClipRef MetaAmbient;
    ClipRef CoreAmbient;
    ClipRef ButtonClick;
    ClipRef UpgradeTalent;
    ClipRef CompanionMerge;
    ClipRef CompanionPick;
    ClipRef LevelUp;
    ClipRef TalentSpin;
    ClipRef LoseLevel;
    ClipRef WinLevel;
    ClipRef StartNewWave;
    ClipRef BulletShot;
    ClipRef LaserStrike;
    ClipRef RpgExplosion;
    ClipRef RpgLaunch;
    ClipRef KnifeThrow;
};

} // namespace Services
