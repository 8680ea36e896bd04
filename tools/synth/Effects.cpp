/*
 * Synthesises the short game sounds from oscillators, filtered noise and envelopes. A builder
 * renders layers sample by sample, may mix further ones in at frame offsets, and passes the sum to
 * Finish, which fades and levels it and wraps it as a named clip. The render lambdas carry state
 * between samples in oscillators, filters and noise sources, so they rely on being called once per
 * frame in time order. Noise seeds are fixed and generators are local, so the builders do not
 * influence each other. MakeEffects runs them and returns the clips in its own list order.
 */
#include <cmath>

#include "Clips.h"

namespace synth {
namespace {

// Peaks: weapons are turned down by the game, so every effect is made near full scale.
constexpr float EFFECT_PEAK = 0.89f;
constexpr double EDGE_FADE = 0.003;

// From `from` to `to` over `seconds`, exponentially (how pitch and cutoff sweeps are heard).
double Sweep(double t, double seconds, double from, double to) {
    // Clamping holds the end value once the sweep is over. Equal times give equal ratios: 7000 to
    // 700 over 0.08 s passes 2214 at 0.04 s, since 7000 * 0.1^0.5 = 2214. Both ends must be
    // nonzero and of the same sign.
    const double x = std::fmin(std::fmax(t / seconds, 0.0), 1.0);
    return from * std::pow(to / from, x);
}

// Takes the buffer by value, so it can be reshaped freely. The order matters: drive changes the
// levels, so it comes before the levelling, and the fades come before Normalize so that the peak
// is set on what they leave. A drive of 1 skips the soft clip entirely.
Clip Finish(const char* name, Mono samples, float drive = 1.0f) {
    if (drive != 1.0f) {
        for (float& s : samples) {
            s = SoftClip(drive * s);
        }
    }
    FadeEnds(samples, EDGE_FADE);
    Normalize(samples, EFFECT_PEAK);
    return {name, Centred(samples)};
}

// A bell: a sine whose brightness (a modulator at `ratio` times its pitch) fades faster than it does.
Mono Bell(double hz, double seconds, double ratio, double tau) {
    // Phases are counted in cycles and advanced per sample; TAU turns them into radians.
    double carrier = 0.0;
    double modulator = 0.0;
    return Render(seconds, [&](double t) {
        const double index = 2.5 * Decay(t, tau * 0.4);
        const float value = static_cast<float>(std::sin(TAU * carrier + index * std::sin(TAU * modulator)));
        carrier += hz / SAMPLE_RATE;
        modulator += hz * ratio / SAMPLE_RATE;
        // The 2 ms ramp starts the sound at zero, which avoids a click.
        return value * Decay(t, tau) * std::fmin(1.0f, static_cast<float>(t / 0.002));
    });
}

// A falling sine: the body of kicks, thumps and booms.
Mono Thump(double fromHz, double toHz, double sweepSeconds, double tau, double seconds) {
    Oscillator osc(Wave::Sine);
    return Render(seconds,
                  [&](double t) { return osc.Next(Sweep(t, sweepSeconds, fromHz, toHz)) * Decay(t, tau); });
}

Clip BulletShot() {
    Random noise(11);
    Biquad filter;
    Mono body = Render(0.16, [&](double t) {
        filter.SetLowpass(Sweep(t, 0.08, 7000.0, 700.0), 0.9);
        return filter.Process(noise.Bipolar()) * Decay(t, 0.028);
    });
    Mix(body, Thump(180.0, 55.0, 0.05, 0.035, 0.16), 0, 0.9f);
    return Finish("BulletShot", body, 2.2f);
}

Clip KnifeThrow() {
    Random noise(23);
    Biquad filter;
    Mono swish = Render(0.3, [&](double t) {
        filter.SetBandpass(Sweep(t, 0.16, 2200.0, 6500.0), 3.5);
        // Attack and decay add up to the hold time, 0.07 + 0.09 = 0.16, and the sustain is zero,
        // so the swish is over at 0.16 s and the bell rings on alone.
        return filter.Process(noise.Bipolar()) * Adsr(t, 0.07, 0.09, 0.0f, 0.16, 0.01);
    });
    // The blade's glint as it leaves the hand.
    Mix(swish, Bell(3150.0, 0.16, 1.47, 0.045), FramesOf(0.11), 0.18f);
    return Finish("KnifeThrow", swish);
}

Clip LaserStrike() {
    Oscillator zap(Wave::Square);
    Oscillator ring(Wave::Sine);
    Biquad filter;
    filter.SetLowpass(5200.0, 0.8);
    Mono beam = Render(0.45, [&](double t) {
        const double hz = Sweep(t, 0.32, 2400.0, 140.0);
        // Swings between 0.2 and 1.0 at 38 Hz, so the beam pulses without cutting out.
        const float wobble = 0.6f + 0.4f * ring.Next(38.0);
        return filter.Process(zap.Next(hz) * wobble) * Decay(t, 0.14);
    });
    Mix(beam, Bell(1900.0, 0.1, 2.01, 0.02), 0, 0.5f);
    return Finish("LaserStrike", beam);
}

Clip RpgLaunch() {
    Random noise(37);
    Biquad filter;
    Mono whoosh = Render(0.75, [&](double t) {
        filter.SetBandpass(Sweep(t, 0.55, 350.0, 2600.0), 1.4);
        // About one sample in 250 gets a pop. It is added after the band-pass, which would
        // otherwise smear its sharp edge.
        const float crackle = noise.Uniform() < 0.004f ? 1.5f * noise.Bipolar() : 0.0f;
        return (filter.Process(noise.Bipolar()) + crackle * Decay(t, 0.3)) *
               Adsr(t, 0.04, 0.12, 0.65f, 0.42, 0.3);
    });
    Mix(whoosh, Thump(110.0, 48.0, 0.08, 0.07, 0.4), 0, 0.7f);
    return Finish("RpgLaunch", whoosh, 1.6f);
}

Clip RpgExplosion() {
    Random noise(41);
    Biquad filter;
    Biquad crackleFilter;
    crackleFilter.SetHighpass(1500.0, 0.7);
    Mono boom = Render(1.35, [&](double t) {
        filter.SetLowpass(Sweep(t, 0.9, 3200.0, 180.0), 0.8);
        const float rumble =
            filter.Process(noise.Bipolar()) * Decay(t, 0.38) * std::fmin(1.0f, float(t / 0.004));
        const float spark = noise.Uniform() < 0.01f ? noise.Bipolar() : 0.0f;
        // The high-pass runs on the zeros between sparks too, as its ringing after a spark is part
        // of the sound.
        return rumble + 0.6f * crackleFilter.Process(spark) * Decay(t, 0.25);
    });
    Mix(boom, Thump(85.0, 28.0, 0.35, 0.3, 1.35), 0, 1.1f);
    return Finish("RpgExplosion", boom, 1.8f);
}

Clip ButtonClick() {
    Random noise(53);
    Biquad tick;
    tick.SetHighpass(4000.0, 0.7);
    Oscillator high(Wave::Sine);
    Oscillator low(Wave::Triangle);
    Mono click = Render(0.07, [&](double t) {
        return 0.7f * high.Next(1500.0) * Decay(t, 0.011) + 0.4f * low.Next(760.0) * Decay(t, 0.018) +
               0.5f * tick.Process(noise.Bipolar()) * Decay(t, 0.002);
    });
    return Finish("ButtonClick", click);
}

Clip CompanionPick() {
    Oscillator pop(Wave::Triangle);
    Oscillator second(Wave::Sine);
    Mono out = Render(0.32, [&](double t) {
        const float rise = pop.Next(Sweep(t, 0.06, 320.0, 960.0)) * Adsr(t, 0.003, 0.05, 0.3f, 0.07, 0.05);
        const double u = t - 0.09;
        // Before 0.09 s the second oscillator is not advanced, so the blip starts at the
        // oscillator's initial phase, and Decay gets no negative time.
        const float blip =
            u < 0.0 ? 0.0f : second.Next(1280.0) * Decay(u, 0.07) * std::fmin(1.0f, float(u / 0.003));
        return rise + 0.8f * blip;
    });
    return Finish("CompanionPick", out);
}

Clip CompanionMerge() {
    Oscillator a(Wave::Saw);
    Oscillator b(Wave::Saw);
    Biquad filter;
    Random noise(67);
    Biquad air;
    Mono merge = Render(1.0, [&](double t) {
        // At the start the voices stand at 495 and 221.1 Hz; at 0.5 s x reaches 1 and both sit on
        // 330, just when the two bells enter.
        const double x = std::fmin(t / 0.5, 1.0);
        // Two voices slide into one: the two companions becoming one.
        const double hzA = 330.0 * (1.0 + 0.5 * (1.0 - x));
        const double hzB = 330.0 * (1.0 - 0.33 * (1.0 - x));
        filter.SetLowpass(Sweep(t, 0.5, 500.0, 4200.0), 1.2);
        air.SetBandpass(Sweep(t, 0.5, 800.0, 5000.0), 2.0);
        const float voices =
            filter.Process(0.5f * (a.Next(hzA) + b.Next(hzB))) * Adsr(t, 0.05, 0.1, 0.8f, 0.5, 0.15);
        return voices + 0.35f * air.Process(noise.Bipolar()) * Adsr(t, 0.3, 0.2, 0.0f, 0.5, 0.01);
    });
    Mix(merge, Bell(NoteHz(81), 0.5, 3.0, 0.16), FramesOf(0.5), 0.6f);
    Mix(merge, Bell(NoteHz(88), 0.5, 3.0, 0.16), FramesOf(0.5), 0.45f);
    return Finish("CompanionMerge", merge);
}

Clip LevelUp() {
    Mono chime(FramesOf(1.0), 0.0f);
    const double notes[] = {72, 76, 79, 84};
    for (int k = 0; k < 4; ++k) {
        const double hz = NoteHz(notes[k]);
        // The last note starts at 0.21 s and runs 0.75 s, so it ends at 0.96 s, inside the
        // one-second buffer. The shorter ones overlap, as a new note starts every 0.07 s.
        const double length = k == 3 ? 0.75 : 0.3;
        Oscillator square(Wave::Square);
        Oscillator sine(Wave::Sine);
        Mono note = Render(length, [&](double t) {
            const double vibrato =
                k == 3 ? 1.0 + 0.006 * std::sin(TAU * 6.0 * t) * std::fmin(1.0, t / 0.2) : 1.0;
            return (0.35f * square.Next(hz * vibrato) + 0.65f * sine.Next(2.0 * hz * vibrato)) *
                   Adsr(t, 0.004, 0.08, 0.5f, length - 0.12, 0.12);
        });
        Mix(chime, note, FramesOf(0.07 * k), 0.6f);
    }
    return Finish("LevelUp", chime);
}

Clip UpgradeTalent() {
    Mono shine(FramesOf(0.8), 0.0f);
    const double notes[] = {76, 81, 88};
    for (int k = 0; k < 3; ++k) {
        Mix(shine, Bell(NoteHz(notes[k]), 0.55, 3.5, 0.2), FramesOf(0.08 * k), 0.5f);
    }
    Random noise(101);
    Biquad sparkle;
    sparkle.SetHighpass(8000.0, 0.7);
    for (size_t i = 0; i < shine.size(); ++i) {
        shine[i] +=
            0.15f * sparkle.Process(noise.Bipolar()) * Adsr(SecondsOf(i), 0.15, 0.3, 0.0f, 0.45, 0.01);
    }
    return Finish("UpgradeTalent", shine);
}

Clip TalentSpin() {
    Mono spin(FramesOf(1.5), 0.0f);
    Random noise(79);
    // A wheel that spins up, runs and slows to a stop: the gaps between ticks grow at the end.
    double time = 0.0;
    for (int k = 0; k < 22; ++k) {
        const double hz = k % 2 == 0 ? 1250.0 : 940.0;
        Oscillator tick(Wave::Square);
        Biquad filter;
        filter.SetLowpass(3500.0, 0.7);
        Mono blip = Render(0.03, [&](double t) {
            return filter.Process(tick.Next(hz) + 0.5f * noise.Bipolar() * Decay(t, 0.002)) * Decay(t, 0.008);
        });
        Mix(spin, blip, FramesOf(time), 0.8f);
        // The gap stays 45 ms up to k = 13, then grows by 20 ms a tick: 65 ms after k = 14, 85 ms
        // after k = 15.
        time += k < 14 ? 0.045 : 0.045 + 0.02 * (k - 13);
    }
    Oscillator whirr(Wave::Saw);
    Biquad low;
    low.SetLowpass(700.0, 0.7);
    for (size_t i = 0; i < spin.size(); ++i) {
        const double t = SecondsOf(i);
        // Hold and release add up to 1.3 s, so the whirr fades out just as its pitch stops
        // falling.
        spin[i] +=
            0.12f * low.Process(whirr.Next(Sweep(t, 1.3, 110.0, 70.0))) * Adsr(t, 0.1, 0.2, 0.7f, 1.0, 0.3);
    }
    return Finish("TalentSpin", spin);
}

// A filtered saw with a soft attack: the brass of the stingers.
Mono Brass(double hz, double seconds, double release, double vibratoDepth, double bend = 0.0) {
    // The second saw starts at another phase and runs 0.4 % sharp, so the pair beats slowly
    // instead of sounding like one louder saw.
    Oscillator a(Wave::Saw);
    Oscillator b(Wave::Saw, 0.3);
    Biquad filter;
    return Render(seconds + release, [&](double t) {
        const double env = Adsr(t, 0.03, 0.15, 0.75f, seconds, release);
        filter.SetLowpass(600.0 + 3200.0 * env, 1.0);
        const double vibrato = 1.0 + vibratoDepth * std::sin(TAU * 5.5 * t) * std::fmin(1.0, t / 0.3);
        // The bend is in octaves per note length and sets in at 60 % of the note. With a bend of
        // -1 the pitch is 0.4 octave down at the end of the hold and goes on sinking through the
        // release.
        const double pitch = hz * vibrato * std::pow(2.0, bend * std::fmax(0.0, t - seconds * 0.6) / seconds);
        return filter.Process(0.5f * (a.Next(pitch) + b.Next(pitch * 1.004))) * static_cast<float>(env);
    });
}

Clip WinLevel() {
    Mono fanfare(FramesOf(2.1), 0.0f);
    const double pickup[] = {67, 72, 76};
    for (int k = 0; k < 3; ++k) {
        Mix(fanfare, Brass(NoteHz(pickup[k]), 0.09, 0.05, 0.0), FramesOf(0.11 * k), 0.5f);
    }
    // The chord lands at 0.35 s, after pickups at 0, 0.11 and 0.22 s; cymbal and thump share its
    // offset, so they form one accent. It ends at 0.35 + 1.6 = 1.95 s, inside the buffer.
    for (const double note : {72.0, 76.0, 79.0, 84.0}) {
        Mix(fanfare, Brass(NoteHz(note), 1.1, 0.5, 0.004), FramesOf(0.35), 0.35f);
    }
    Random noise(83);
    Biquad hiss;
    hiss.SetHighpass(6000.0, 0.7);
    Mono cymbal = Render(1.2, [&](double t) { return hiss.Process(noise.Bipolar()) * Decay(t, 0.35); });
    Mix(fanfare, cymbal, FramesOf(0.35), 0.5f);
    Mix(fanfare, Thump(140.0, 50.0, 0.08, 0.12, 0.5), FramesOf(0.35), 0.8f);
    return Finish("WinLevel", fanfare, 1.2f);
}

Clip LoseLevel() {
    Mono fall(FramesOf(2.2), 0.0f);
    const double notes[] = {67, 66, 65};
    for (int k = 0; k < 3; ++k) {
        // Each note lasts 0.24 + 0.06 = 0.3 s, the same as the spacing, so one ends as the next
        // begins.
        Mix(fall, Brass(NoteHz(notes[k]), 0.24, 0.06, 0.0), FramesOf(0.3 * k), 0.5f);
    }
    // The last note sags and wobbles: the level is lost.
    Mix(fall, Brass(NoteHz(64), 0.95, 0.35, 0.018, -1.0), FramesOf(0.9), 0.55f);
    Oscillator drone(Wave::Triangle);
    for (size_t i = 0; i < fall.size(); ++i) {
        const double t = SecondsOf(i);
        fall[i] += 0.25f * drone.Next(NoteHz(40)) * Adsr(t, 0.3, 0.3, 0.7f, 1.7, 0.45);
    }
    return Finish("LoseLevel", fall, 1.2f);
}

Clip StartNewWave() {
    Mono horn(FramesOf(1.2), 0.0f);
    // Root, fifth and octave, each slid up from a semitone below: the bend starts at 2^(-1/12) and
    // reaches 1 at 0.2 s.
    for (const double note : {45.0, 52.0, 57.0}) {
        Oscillator a(Wave::Saw);
        Biquad filter;
        const double hz = NoteHz(note);
        Mono voice = Render(1.15, [&](double t) {
            const double env = Adsr(t, 0.18, 0.2, 0.8f, 0.8, 0.3);
            filter.SetLowpass(250.0 + 1500.0 * env, 1.5);
            // Swells up into pitch like a horn blown hard.
            const double bend = std::pow(2.0, -1.0 / 12.0 * std::fmax(0.0, 1.0 - t / 0.2));
            return filter.Process(a.Next(hz * bend)) * static_cast<float>(env);
        });
        Mix(horn, voice, 0, 0.4f);
    }
    Random noise(97);
    Biquad snare;
    snare.SetBandpass(1800.0, 0.8);
    Mono hit = Render(0.3, [&](double t) { return snare.Process(noise.Bipolar()) * Decay(t, 0.08); });
    Mix(horn, Thump(120.0, 40.0, 0.1, 0.16, 0.6), 0, 1.0f);
    Mix(horn, hit, 0, 0.6f);
    Mix(horn, Thump(120.0, 40.0, 0.1, 0.16, 0.6), FramesOf(0.25), 0.7f);
    return Finish("StartNewWave", horn, 1.4f);
}

} // namespace

std::vector<Clip> MakeEffects() {
    std::vector<Clip> clips;
    // A new effect reaches the output only by being added to this list of builder functions.
    for (Clip (*make)() :
         {ButtonClick, UpgradeTalent, CompanionMerge, CompanionPick, LevelUp, TalentSpin, LoseLevel, WinLevel,
          StartNewWave, BulletShot, LaserStrike, RpgExplosion, RpgLaunch, KnifeThrow}) {
        clips.push_back(make());
    }
    return clips;
}

} // namespace synth
