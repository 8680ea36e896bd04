#pragma once

namespace Services::Core {

// The stingers of the squad's progress and of the level's loss.
class ISquadSounds {
public:
    virtual ~ISquadSounds() = default;
    virtual void PlayLevelUp() = 0;
    virtual void PlayLoseLevel() = 0;

protected:
    ISquadSounds() = default;
    ISquadSounds(const ISquadSounds&) = default;
    ISquadSounds& operator=(const ISquadSounds&) = default;
};

} // namespace Services::Core
