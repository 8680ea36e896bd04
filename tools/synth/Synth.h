#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

// The building blocks of the game's sounds: oscillators, noise, envelopes, filters and mixing, all on
// float samples at the game's one sample rate.
namespace synth {

inline constexpr int SAMPLE_RATE = 44100;
inline constexpr double TAU = 6.283185307179586;

using Mono = std::vector<float>;

struct Stereo {
    Mono Left;
    Mono Right;
    size_t Frames() const { return Left.size(); }
};

size_t FramesOf(double seconds);
double SecondsOf(size_t frame);
// Equal temperament, A4 = 69 = 440 Hz.
double NoteHz(double midiNote);

// Fixed-seed generator, so every build makes the same files.
class Random {
public:
    explicit Random(uint32_t seed) : _state(seed == 0 ? 0x9E3779B9u : seed) {}
    uint32_t NextBits();
    // [0, 1)
    float Uniform();
    // [-1, 1)
    float Bipolar() { return 2.0f * Uniform() - 1.0f; }
    // [0, count)
    int Below(int count);

private:
    uint32_t _state;
};

enum class Wave { Sine, Triangle, Saw, Square };

// Naive waveforms of a phase counted in cycles; the tones here are low enough that aliasing is masked.
float Shape(Wave wave, double phase);

// A free-running oscillator whose frequency may change every sample (sweeps, vibrato).
class Oscillator {
public:
    explicit Oscillator(Wave wave, double startPhase = 0.0) : _wave(wave), _phase(startPhase) {}
    float Next(double hz);

private:
    Wave _wave;
    double _phase;
};

// A second-order filter (the usual cookbook forms); coefficients may be changed while it runs.
class Biquad {
public:
    void SetLowpass(double hz, double q);
    void SetHighpass(double hz, double q);
    void SetBandpass(double hz, double q);
    float Process(float x);

private:
    void Set(double b0, double b1, double b2, double a0, double a1, double a2);
    double _b0 = 1.0, _b1 = 0.0, _b2 = 0.0, _a1 = 0.0, _a2 = 0.0;
    double _x1 = 0.0, _x2 = 0.0, _y1 = 0.0, _y2 = 0.0;
};

// 1 at t = 0 falling by e every `tau` seconds.
float Decay(double t, double tau);
// Attack, decay to sustain, release after `gate` seconds; 0 after the release.
float Adsr(double t, double attack, double decay, float sustain, double gate, double release);
// A short linear fade in and out at the ends, so no clip starts or stops on a step.
void FadeEnds(Mono& samples, double fadeSeconds);
float SoftClip(float x);
float Peak(const Mono& samples);
// Scales so that the loudest sample is `peak` (a silent buffer stays silent).
void Normalize(Mono& samples, float peak);
void Normalize(Stereo& samples, float peak);

// Adds `source` into `target` from frame `at`; past the end it is cut, or wrapped to the start for loops.
void Mix(Mono& target, const Mono& source, size_t at, float gain, bool wrap = false);
// The same sound in both channels, `pan` -1 (left) .. 1 (right) at constant power.
void MixPanned(Stereo& target, const Mono& source, size_t at, float gain, float pan, bool wrap = false);
Stereo Centred(const Mono& samples);

// A buffer of `seconds`, each sample from `sample(t)` or `sample(frame, t)`, t in seconds.
template <class F> Mono Render(double seconds, F&& sample) {
    Mono out(FramesOf(seconds));
    for (size_t i = 0; i < out.size(); ++i) {
        if constexpr (std::is_invocable_v<F&, size_t, double>) {
            out[i] = sample(i, SecondsOf(i));
        } else {
            out[i] = sample(SecondsOf(i));
        }
    }
    return out;
}

} // namespace synth
