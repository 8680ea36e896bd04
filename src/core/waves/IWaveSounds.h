#pragma once

namespace Services::Core {

// The stingers of the wave flow.
class IWaveSounds {
public:
    virtual ~IWaveSounds() = default;
    virtual void PlayStartNewWave() = 0;
    virtual void PlayWinLevel() = 0;

protected:
    IWaveSounds() = default;
    IWaveSounds(const IWaveSounds&) = default;
    IWaveSounds& operator=(const IWaveSounds&) = default;
};

} // namespace Services::Core
