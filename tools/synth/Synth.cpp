/*
 * Turns times, pitches and phases into float samples, then shapes and combines whole buffers of
 * them. Oscillator, Biquad and Random carry state from one call to the next, so each stream needs
 * its own instance, called once per sample in order. The envelopes are pure functions of time and
 * can be evaluated anywhere. Fading, normalising and mixing change their buffer in place.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace synth {

size_t FramesOf(double seconds) {
    return static_cast<size_t>(std::llround(std::max(0.0, seconds) * SAMPLE_RATE));
}

double SecondsOf(size_t frame) {
    return static_cast<double>(frame) / SAMPLE_RATE;
}

double NoteHz(double midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0);
}

uint32_t Random::NextBits() {
    // A zero state would stay zero through all three shifts, which is why the constructor replaces
    // a zero seed.
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return _state;
}

float Random::Uniform() {
    // Keeps the top 24 bits, as many as a float holds exactly, so the largest result stays just
    // below 1 instead of rounding up to it.
    return static_cast<float>(NextBits() >> 8) / static_cast<float>(1u << 24);
}

int Random::Below(int count) {
    // A count of zero or less returns 0 without advancing the generator.
    return count <= 0 ? 0 : static_cast<int>(NextBits() % static_cast<uint32_t>(count));
}

float Shape(Wave wave, double phase) {
    // Using floor also brings negative phases into the cycle: -0.25 becomes 0.75.
    const double p = phase - std::floor(phase);
    switch (wave) {
    case Wave::Sine:
        return static_cast<float>(std::sin(TAU * p));
    case Wave::Triangle:
        return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
    case Wave::Saw:
        return static_cast<float>(2.0 * p - 1.0);
    case Wave::Square:
        return p < 0.5 ? 1.0f : -1.0f;
    }
    return 0.0f;
}

float Oscillator::Next(double hz) {
    const float value = Shape(_wave, _phase);
    _phase += hz / SAMPLE_RATE;
    // Dropping whole cycles keeps the phase small, so long tones lose no precision.
    _phase -= std::floor(_phase);
    return value;
}

void Biquad::Set(double b0, double b1, double b2, double a0, double a1, double a2) {
    // Dividing by a0 here spares Process the division. The sample history is untouched, so a
    // running filter carries on with new coefficients.
    _b0 = b0 / a0;
    _b1 = b1 / a0;
    _b2 = b2 / a0;
    _a1 = a1 / a0;
    _a2 = a2 / a0;
}

namespace {

struct Angle {
    double Cos;
    double Alpha;
};

Angle AngleOf(double hz, double q) {
    // Holds the frequency between 10 Hz and 19845 Hz, under half the sample rate, so the sine
    // stays positive; q must not be zero.
    const double w = TAU * std::clamp(hz, 10.0, SAMPLE_RATE * 0.45) / SAMPLE_RATE;
    return {std::cos(w), std::sin(w) / (2.0 * q)};
}

} // namespace

void Biquad::SetLowpass(double hz, double q) {
    const Angle a = AngleOf(hz, q);
    Set((1.0 - a.Cos) / 2.0, 1.0 - a.Cos, (1.0 - a.Cos) / 2.0, 1.0 + a.Alpha, -2.0 * a.Cos, 1.0 - a.Alpha);
}

void Biquad::SetHighpass(double hz, double q) {
    const Angle a = AngleOf(hz, q);
    Set((1.0 + a.Cos) / 2.0, -(1.0 + a.Cos), (1.0 + a.Cos) / 2.0, 1.0 + a.Alpha, -2.0 * a.Cos, 1.0 - a.Alpha);
}

void Biquad::SetBandpass(double hz, double q) {
    const Angle a = AngleOf(hz, q);
    Set(a.Alpha, 0.0, -a.Alpha, 1.0 + a.Alpha, -2.0 * a.Cos, 1.0 - a.Alpha);
}

float Biquad::Process(float x) {
    const double y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
    // The older slot takes its value before the newer one is overwritten.
    _x2 = _x1;
    _x1 = x;
    _y2 = _y1;
    _y1 = y;
    return static_cast<float>(y);
}

float Decay(double t, double tau) {
    return t < 0.0 ? 0.0f : static_cast<float>(std::exp(-t / tau));
}

float Adsr(double t, double attack, double decay, float sustain, double gate, double release) {
    // With a zero attack or decay the matching branch is never entered, so neither division can be
    // by zero.
    const auto held = [&](double u) -> double {
        if (u < attack) {
            return u / attack;
        }
        if (u < attack + decay) {
            return 1.0 - (1.0 - sustain) * (u - attack) / decay;
        }
        return sustain;
    };
    if (t < 0.0) {
        return 0.0f;
    }
    if (t < gate) {
        return static_cast<float>(held(t));
    }
    const double after = t - gate;
    // The release falls from the level reached at the gate, not from sustain: attack 0.1 with gate
    // 0.05 starts it at 0.5.
    return after >= release ? 0.0f : static_cast<float>(held(gate) * (1.0 - after / release));
}

void FadeEnds(Mono& samples, double fadeSeconds) {
    // Capped at half the buffer so the two ramps never overlap.
    const size_t fade = std::min(FramesOf(fadeSeconds), samples.size() / 2);
    for (size_t i = 0; i < fade; ++i) {
        const float gain = static_cast<float>(i) / static_cast<float>(fade);
        samples[i] *= gain;
        samples[samples.size() - 1 - i] *= gain;
    }
}

float SoftClip(float x) {
    return std::tanh(x);
}

float Peak(const Mono& samples) {
    float peak = 0.0f;
    for (const float s : samples) {
        peak = std::max(peak, std::fabs(s));
    }
    return peak;
}

void Normalize(Mono& samples, float peak) {
    const float loudest = Peak(samples);
    if (loudest > 0.0f) {
        for (float& s : samples) {
            s *= peak / loudest;
        }
    }
}

void Normalize(Stereo& samples, float peak) {
    // One factor for both channels preserves their balance.
    const float loudest = std::max(Peak(samples.Left), Peak(samples.Right));
    if (loudest > 0.0f) {
        for (Mono* channel : {&samples.Left, &samples.Right}) {
            for (float& s : *channel) {
                s *= peak / loudest;
            }
        }
    }
}

void Mix(Mono& target, const Mono& source, size_t at, float gain, bool wrap) {
    const size_t size = target.size();
    if (size == 0) {
        return;
    }
    for (size_t i = 0; i < source.size(); ++i) {
        size_t j = at + i;
        if (j >= size) {
            if (!wrap) {
                return;
            }
            // Modulo rather than one subtraction, since a long source may go round several times.
            j %= size;
        }
        target[j] += gain * source[i];
    }
}

void MixPanned(Stereo& target, const Mono& source, size_t at, float gain, float pan, bool wrap) {
    // Maps pan to a quarter turn. The centre is 45 degrees, where cosine times root two is 1, so
    // both channels get the plain gain; hard left gives about 1.41 and 0.
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * TAU / 8.0;
    Mix(target.Left, source, at, gain * static_cast<float>(std::cos(angle) * std::sqrt(2.0)), wrap);
    Mix(target.Right, source, at, gain * static_cast<float>(std::sin(angle) * std::sqrt(2.0)), wrap);
}

Stereo Centred(const Mono& samples) {
    return {samples, samples};
}

} // namespace synth
