#pragma once

#include "core/waves/IWaveSounds.h"

namespace Services::Core {

// Stands in for the audio service until it exists: plays nothing, counts what it was asked to play.
class SilentWaveSounds : public IWaveSounds {
public:
    void PlayStartNewWave() override { ++_startNewWavePlays; }
    void PlayWinLevel() override { ++_winLevelPlays; }

    int StartNewWavePlays() const { return _startNewWavePlays; }
    int WinLevelPlays() const { return _winLevelPlays; }

private:
    int _startNewWavePlays = 0;
    int _winLevelPlays = 0;
};

} // namespace Services::Core
