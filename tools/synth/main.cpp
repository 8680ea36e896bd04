// Writes the game's sounds into the folder given as the only argument.
#include <exception>
#include <filesystem>
#include <iostream>

#include "Clips.h"
#include "Wav.h"

// Creates the output folder, then writes each clip as a WAV file under its own name. Returns 2 for
// wrong usage and 1 at the first exception, leaving files already written in place.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: synth OUTPUT_FOLDER\n";
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        std::filesystem::create_directories(folder);
        for (const synth::Clip& clip : synth::MakeAllClips()) {
            synth::WriteWav(folder / (clip.Name + ".wav"), clip.Samples);
        }
    } catch (const std::exception& error) {
        std::cerr << "synth: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
