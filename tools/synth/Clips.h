#pragma once

#include <string>
#include <vector>

#include "Synth.h"

namespace synth {

struct Clip {
    std::string Name;
    Stereo Samples;
};

// The short effects, each a few tenths of a second to two seconds.
std::vector<Clip> MakeEffects();
// The two music loops, each a whole number of bars over a minute long; the last frame runs on into the
// first without a step.
Clip MakeMetaAmbient();
Clip MakeCoreAmbient();
// All sixteen, named as the game's clip fields.
std::vector<Clip> MakeAllClips();

} // namespace synth
