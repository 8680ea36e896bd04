// The page's sounds: the synthesiser that makes them at build time for the desktop runs in the page
// instead, one step at a time between loading-screen frames, so the download carries no audio.
#include <emscripten.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <vector>

#include "Clips.h"
#include "Wav.h"

namespace {

constexpr const char* SOUNDS_FOLDER = "/assets/sounds";

void Write(const synth::Clip& clip) {
    synth::WriteWav(std::filesystem::path(SOUNDS_FOLDER) / (clip.Name + ".wav"), clip.Samples);
}

} // namespace

// Step 0 makes the effects, 1 and 2 the two music loops; 0 on success, 1 after printing why not.
extern "C" EMSCRIPTEN_KEEPALIVE int game_web_make_sounds(int step) {
    try {
        std::filesystem::create_directories(SOUNDS_FOLDER);
        switch (step) {
        case 0:
            for (const synth::Clip& clip : synth::MakeEffects()) {
                Write(clip);
            }
            break;
        case 1:
            Write(synth::MakeMetaAmbient());
            break;
        case 2:
            Write(synth::MakeCoreAmbient());
            break;
        default:
            std::fprintf(stderr, "no sound step %d\n", step);
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "cannot make the sounds: %s\n", error.what());
        return 1;
    }
    return 0;
}
