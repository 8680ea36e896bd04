/*
 * Composes and renders the two looping background tracks and puts them together with the effects.
 * A track is a list of four-bar sections: small instrument functions render single notes or drum
 * hits, Phrase makes up melodies from a fixed seed, and Loop sums everything at beat positions on
 * a buffer of whole bars. Master must come last and only once, because it adds the echoes to that
 * same buffer in place, then saturates and levels it and turns its start to a quiet frame.
 */
#include <algorithm>
#include <cmath>

#include "Clips.h"

namespace synth {
namespace {

// Filter sweeps inside long notes are recomputed this often: the ear hears no steps at ~0.4 ms.
constexpr size_t FILTER_STEP = 16;
constexpr float MUSIC_PEAK = 0.8f;
constexpr int BEATS_PER_BAR = 4;
// The chord tables, Phrase and Loop::At all count in sections of this many bars, so a change here
// needs chord tables of the new length too.
constexpr int BARS_PER_SECTION = 4;
// Seconds either side of the downbeat in which the loop may start.
constexpr double SEAM_WINDOW = 0.003;

struct Chord {
    int Root = 36; // bass octave
    bool Minor = false;

    int Third() const { return Root + (Minor ? 3 : 4); }
    int Fifth() const { return Root + 7; }
    bool Holds(int pitch) const {
        // In C++ the remainder keeps the sign of a negative difference, so 12 is added before the
        // second modulo. Pitch 43 over root 45 gives -2, then 10, which is no chord tone; pitch 72
        // gives 27, then 3, the minor third.
        const int step = ((pitch - Root) % 12 + 12) % 12;
        return step == 0 || step == Third() - Root || step == 7;
    }
};

struct Note {
    double Beat = 0.0; // from the start of the section
    double Length = 1.0;
    int Pitch = 60;
};

// A section's worth of parts: which instruments play in its four bars.
struct Section {
    // Neither pointer owns its target: the chord tables are static, and the melodies outlive the
    // section list in the function that builds the track.
    const Chord* Chords = nullptr; // BARS_PER_SECTION chords
    // Null means the section has no melody.
    const std::vector<Note>* Melody = nullptr;
    bool Beat = true;
    bool Kick = true;
    bool Fill = false;
};

// Places sounds on a loop of whole bars; everything wraps, so the tail of the last bar rings into the
// first and the loop has no seam.
class Loop {
public:
    // The length is a whole number of bars: 28 bars at 96 bpm are 112 beats of 0.625 s, 70 s in
    // all.
    Loop(double bpm, int bars) : _beat(60.0 / bpm), _bars(bars) {
        const size_t frames = FramesOf(_beat * BEATS_PER_BAR * bars);
        _mix.Left.assign(frames, 0.0f);
        _mix.Right.assign(frames, 0.0f);
        _echo.Left.assign(frames, 0.0f);
        _echo.Right.assign(frames, 0.0f);
    }

    double BeatSeconds() const { return _beat; }
    // Positions are worked out from the start of the loop instead of being added up, so rounding
    // to frames does not accumulate. Section 2, beat 2.5 at 96 bpm is (32 + 2.5) * 0.625 = 21.5625
    // s.
    size_t At(int section, double beat) const {
        return FramesOf((section * BARS_PER_SECTION * BEATS_PER_BAR + beat) * _beat);
    }
    void Add(const Mono& sound, size_t at, float gain, float pan = 0.0f) {
        MixPanned(_mix, sound, at, gain, pan, true);
    }
    // Sent through the echo as well as straight out.
    void AddEchoed(const Mono& sound, size_t at, float gain, float pan = 0.0f) {
        Add(sound, at, gain, pan);
        MixPanned(_echo, sound, at, gain, pan, true);
    }

    // A ping-pong echo of a dotted eighth, then a gentle saturation and the loudness of the music.
    Stereo Master() {
        const size_t delay = FramesOf(0.75 * _beat);
        const size_t frames = _mix.Frames();
        float gain = 0.32f;
        // Three taps at 0.75, 1.5 and 2.25 beats, with gains 0.32, 0.144 and 0.0648. The channels
        // cross each time: odd taps send the left at full gain to the right, even ones the right
        // to the left, and the remaining channel crosses at 30 %. Reading only from _echo keeps
        // one tap from feeding the next.
        for (int tap = 1; tap <= 3; ++tap, gain *= 0.45f) {
            const Mono& from = tap % 2 == 1 ? _echo.Left : _echo.Right;
            const Mono& other = tap % 2 == 1 ? _echo.Right : _echo.Left;
            Mono& into = tap % 2 == 1 ? _mix.Right : _mix.Left;
            Mono& intoOther = tap % 2 == 1 ? _mix.Left : _mix.Right;
            for (size_t i = 0; i < frames; ++i) {
                // The modulo carries echoes of the last beats round to the start of the loop.
                const size_t j = (i + static_cast<size_t>(tap) * delay) % frames;
                into[j] += gain * from[i];
                intoOther[j] += gain * 0.3f * other[i];
            }
        }
        // Brings the sum to a known level first, so the saturation bites equally however many
        // parts were added; the second Normalize then sets the final peak.
        Normalize(_mix, 1.0f);
        for (Mono* channel : {&_mix.Left, &_mix.Right}) {
            for (float& s : *channel) {
                s = SoftClip(1.3f * s);
            }
        }
        Normalize(_mix, MUSIC_PEAK);
        StartAtTheQuietestPoint();
        return _mix;
    }

private:
    // The loop is already seamless; starting it within a few milliseconds of the downbeat where both
    // channels are near zero and flat also makes its first and last samples meet near silence.
    void StartAtTheQuietestPoint() {
        const size_t frames = _mix.Frames();
        const size_t window = FramesOf(SEAM_WINDOW);
        // Sums the level and the step from the frame before, over both channels: a low level alone
        // could be a steep zero crossing.
        const auto cost = [&](size_t k) {
            const size_t before = (k + frames - 1) % frames;
            return std::fabs(_mix.Left[k]) + std::fabs(_mix.Right[k]) +
                   std::fabs(_mix.Left[k] - _mix.Left[before]) +
                   std::fabs(_mix.Right[k] - _mix.Right[before]);
        };
        size_t best = 0;
        for (size_t offset = 0; offset <= 2 * window; ++offset) {
            // Adding frames first keeps the unsigned arithmetic from dropping below zero. With a
            // window of 100, offset 0 is frames - 100, offset 100 is frame 0 and offset 200 is
            // frame 100.
            const size_t k = (frames + offset - window) % frames;
            if (cost(k) < cost(best)) {
                best = k;
            }
        }
        for (Mono* channel : {&_mix.Left, &_mix.Right}) {
            std::rotate(channel->begin(), channel->begin() + static_cast<std::ptrdiff_t>(best),
                        channel->end());
        }
    }

private:
    double _beat;
    int _bars;
    // Dry sound, to which Master adds the echoes.
    Stereo _mix;
    // Only what is to be echoed; Master reads it and leaves it unchanged.
    Stereo _echo;
};

Mono Kick() {
    Oscillator body(Wave::Sine);
    return Render(0.38, [&](size_t, double t) {
        const double hz = 45.0 + 95.0 * std::exp(-t / 0.03);
        return body.Next(hz) * Decay(t, 0.14) * std::fmin(1.0f, static_cast<float>(t / 0.001));
    });
}

Mono Snare(uint32_t seed, double cutoff) {
    Random noise(seed);
    Biquad band;
    band.SetBandpass(cutoff, 0.7);
    Oscillator tone(Wave::Triangle);
    return Render(0.3, [&](size_t, double t) {
        return 0.9f * band.Process(noise.Bipolar()) * Decay(t, 0.1) +
               0.5f * tone.Next(185.0) * Decay(t, 0.05);
    });
}

Mono Hat(uint32_t seed, double tau, double cutoff) {
    Random noise(seed);
    Biquad high;
    high.SetHighpass(cutoff, 0.8);
    // The length follows tau, so a long hat is not cut off while it still sounds: 0.108 s for a
    // tau of 0.018, 0.54 s for 0.09.
    return Render(tau * 6.0, [&](size_t, double t) { return high.Process(noise.Bipolar()) * Decay(t, tau); });
}

Mono Bass(double hz, double seconds, double brightness) {
    Oscillator saw(Wave::Saw);
    Oscillator sub(Wave::Sine);
    Biquad filter;
    return Render(seconds + 0.06, [&](size_t i, double t) {
        // Also true for i = 0, so the filter is set before it handles its first sample. The cutoff
        // starts near 180 + brightness Hz and falls back toward 180.
        if (i % FILTER_STEP == 0) {
            filter.SetLowpass(180.0 + brightness * Decay(t, 0.09), 1.1);
        }
        const float env = Adsr(t, 0.004, 0.12, 0.7f, seconds, 0.06);
        return (0.6f * filter.Process(saw.Next(hz)) + 0.5f * sub.Next(hz)) * env;
    });
}

Mono Pad(double hz, double seconds, double detune) {
    Oscillator a(Wave::Triangle);
    Oscillator b(Wave::Saw, 0.37);
    Biquad filter;
    filter.SetLowpass(1500.0, 0.7);
    // The 0.9 s release runs past the given length, so one bar's chord fades out under the next.
    return Render(seconds + 0.9, [&](size_t, double t) {
        const float env = Adsr(t, 0.4, 0.5, 0.8f, seconds, 0.9);
        return filter.Process(0.7f * a.Next(hz * detune) + 0.3f * b.Next(hz / detune)) * env;
    });
}

// A soft flute-like voice for the menu, a brighter pulse lead for the level.
Mono Lead(double hz, double seconds, bool bright) {
    Oscillator main(bright ? Wave::Square : Wave::Sine);
    Oscillator overtone(bright ? Wave::Saw : Wave::Triangle, 0.25);
    Biquad filter;
    filter.SetLowpass(bright ? 3200.0 : 5000.0, 0.8);
    return Render(seconds + 0.2, [&](size_t, double t) {
        // No vibrato for the first 0.15 s, then it fades in over 0.2 s, so short notes stay plain.
        const double vibrato =
            1.0 + 0.005 * std::sin(TAU * 5.2 * t) * std::fmin(1.0, std::fmax(0.0, t - 0.15) / 0.2);
        const float env = Adsr(t, bright ? 0.008 : 0.03, 0.12, 0.7f, seconds, 0.18);
        const float voice = 0.7f * main.Next(hz * vibrato) + 0.3f * overtone.Next(2.0 * hz * vibrato);
        return filter.Process(voice) * env;
    });
}

Mono Pluck(double hz) {
    Oscillator tone(Wave::Triangle);
    Oscillator edge(Wave::Saw);
    return Render(0.3, [&](size_t, double t) {
        return (0.8f * tone.Next(hz) + 0.2f * edge.Next(hz)) * Decay(t, 0.07) *
               std::fmin(1.0f, static_cast<float>(t / 0.002));
    });
}

// The melody's notes of one four-bar phrase: rhythms from a small book of bar patterns, pitches that step
// along the scale and land on chord tones on the strong beats, the phrase ending on the last chord's root.
std::vector<Note> Phrase(uint32_t seed, const Chord* chords, const int (&scale)[7], int low, int high) {
    struct Hit {
        double Beat;
        double Length;
    };
    // Beats and lengths within one bar; the number of patterns has to match the Below(5) that
    // picks one.
    static const std::vector<std::vector<Hit>> BARS = {
        {{0, 1}, {1, 1}, {2, 1.5}, {3.5, 0.5}},
        {{0, 0.5}, {0.5, 0.5}, {1, 1}, {2, 2}},
        {{0, 1.5}, {1.5, 0.5}, {2, 0.5}, {2.5, 0.5}, {3, 1}},
        {{0, 2}, {2, 1}, {3, 1}},
        {{0.5, 0.5}, {1, 0.5}, {1.5, 1.5}, {3, 1}},
    };
    // Two notes, the second ending at beat 3.5, so the phrase breathes before the next section.
    static const std::vector<Hit> ENDING = {{0, 1}, {1, 2.5}};

    std::vector<int> inScale;
    for (int p = low; p <= high; ++p) {
        if (std::find(std::begin(scale), std::end(scale), p % 12) != std::end(scale)) {
            inScale.push_back(p);
        }
    }
    Random rng(seed);
    std::vector<Note> notes;
    // This is an index into inScale, not a pitch, so a step of 1 is one scale note. The range from
    // low to high must contain scale notes, or there is nothing to index.
    size_t at = inScale.size() / 2;
    for (int bar = 0; bar < BARS_PER_SECTION; ++bar) {
        const Chord& chord = chords[bar];
        const bool last = bar == BARS_PER_SECTION - 1;
        const std::vector<Hit>& hits = last ? ENDING : BARS[static_cast<size_t>(rng.Below(5))];
        for (size_t h = 0; h < hits.size(); ++h) {
            // On a whole beat and at least a beat long: {2, 0.5} falls on a beat but passes
            // quickly, so it counts as weak.
            const bool strong = hits[h].Beat == std::floor(hits[h].Beat) && hits[h].Length >= 1.0;
            const auto distance = [&at](size_t k) {
                return std::abs(static_cast<int>(k) - static_cast<int>(at));
            };
            if (last && h + 1 == hits.size()) {
                // The nearest root, so the phrase comes home.
                size_t best = at;
                for (size_t k = 0; k < inScale.size(); ++k) {
                    const bool root = (inScale[k] - chord.Root) % 12 == 0;
                    if (root && (best == at || distance(k) < distance(best))) {
                        best = k;
                    }
                }
                at = best;
            } else if (strong || h == 0) {
                // A chord tone a small leap away.
                std::vector<size_t> near;
                for (size_t k = 0; k < inScale.size(); ++k) {
                    // Distance 0 is left out so that the melody moves; if no chord tone lies
                    // within three scale steps, the pitch is repeated.
                    if (chord.Holds(inScale[k]) && distance(k) >= 1 && distance(k) <= 3) {
                        near.push_back(k);
                    }
                }
                if (!near.empty()) {
                    at = near[static_cast<size_t>(rng.Below(static_cast<int>(near.size())))];
                }
            } else {
                // Up by one is listed twice, which gives the line a slight upward pull. The clamp
                // holds it inside the range, so a note may repeat at either end.
                const int steps[] = {-2, -1, 1, 1, 2};
                at = static_cast<size_t>(std::clamp(static_cast<int>(at) + steps[rng.Below(5)], 0,
                                                    static_cast<int>(inScale.size()) - 1));
            }
            notes.push_back({bar * BEATS_PER_BAR + hits[h].Beat, hits[h].Length, inScale[at]});
        }
    }
    return notes;
}

// A bar-long chord, each tone twice, detuned apart and spread left and right.
void PadChord(Loop& loop, size_t at, const Chord& chord, double detune, float gain) {
    const double bar = BEATS_PER_BAR * loop.BeatSeconds();
    // The chord roots are written for the bass, so the pad sits two octaves higher: a major chord
    // on root 36 gives 60, 64 and 67.
    for (const int tone : {chord.Root + 24, chord.Third() + 24, chord.Fifth() + 24}) {
        loop.Add(Pad(NoteHz(tone), bar, 1.0 + detune), at, gain, -0.5f);
        loop.Add(Pad(NoteHz(tone), bar, 1.0 - detune), at, gain, 0.5f);
    }
}

void PlayMelody(Loop& loop, int section, const std::vector<Note>& melody, int transpose, bool bright,
                float gain) {
    for (const Note& note : melody) {
        const double seconds = note.Length * loop.BeatSeconds() * 0.92;
        loop.AddEchoed(Lead(NoteHz(note.Pitch + transpose), seconds, bright), loop.At(section, note.Beat),
                       gain, 0.1f);
    }
}

} // namespace

Clip MakeMetaAmbient() {
    // The menu: unhurried, bright, in C major.
    static const Chord A[] = {{36, false}, {45, true}, {41, false}, {43, false}};
    static const Chord B[] = {{41, false}, {43, false}, {40, true}, {45, true}};
    static const int MAJOR[7] = {0, 2, 4, 5, 7, 9, 11};
    const std::vector<Note> melodyA = Phrase(1001, A, MAJOR, 67, 84);
    const std::vector<Note> melodyA2 = Phrase(1002, A, MAJOR, 67, 84);
    const std::vector<Note> melodyB = Phrase(1003, B, MAJOR, 69, 86);
    // The first and last sections have neither melody nor the full beat, so the loop joins in a
    // calm stretch.
    const std::vector<Section> sections = {
        {A, nullptr, false, true}, {A, &melodyA, true, true}, {A, &melodyA2, true, true},
        {B, &melodyB, true, true}, {B, &melodyB, true, true}, {A, &melodyA, true, true},
        {A, nullptr, false, true},
    };
    Loop loop(96.0, static_cast<int>(sections.size()) * BARS_PER_SECTION);
    // Drum hits are rendered once and reused, as they do not change with the chord.
    const Mono kick = Kick();
    const Mono snare = Snare(5, 1300.0);
    const Mono shaker = Hat(7, 0.03, 5000.0);

    for (int s = 0; s < static_cast<int>(sections.size()); ++s) {
        const Section& section = sections[static_cast<size_t>(s)];
        for (int bar = 0; bar < BARS_PER_SECTION; ++bar) {
            const Chord& chord = section.Chords[bar];
            const double b0 = bar * BEATS_PER_BAR;
            const double beat = loop.BeatSeconds();
            PadChord(loop, loop.At(s, b0), chord, 0.003, 0.16f);
            loop.Add(Bass(NoteHz(chord.Root), 1.4 * beat, 900.0), loop.At(s, b0), 0.5f);
            loop.Add(Bass(NoteHz(chord.Fifth()), 0.45 * beat, 900.0), loop.At(s, b0 + 2.5), 0.4f);
            loop.Add(Bass(NoteHz(chord.Root + 12), 0.9 * beat, 900.0), loop.At(s, b0 + 3.0), 0.4f);
            for (int e = 0; e < 8; ++e) {
                loop.Add(shaker, loop.At(s, b0 + 0.5 * e), e % 2 == 0 ? 0.1f : 0.16f, 0.35f);
            }
            // Sounds in every bar, even in sections whose Beat is off.
            loop.Add(kick, loop.At(s, b0), 0.8f);
            if (section.Beat) {
                loop.Add(kick, loop.At(s, b0 + 2.0), 0.7f);
                if (bar % 2 == 1) {
                    loop.Add(kick, loop.At(s, b0 + 2.5), 0.45f);
                }
                loop.Add(snare, loop.At(s, b0 + 1.0), 0.35f, -0.1f);
                loop.Add(snare, loop.At(s, b0 + 3.0), 0.35f, -0.1f);
            }
        }
        if (section.Melody != nullptr) {
            PlayMelody(loop, s, *section.Melody, 0, false, 0.32f);
        }
    }
    return {"MetaAmbient", loop.Master()};
}

Clip MakeCoreAmbient() {
    // The level: driving, in A minor, four on the floor.
    static const Chord A[] = {{45, true}, {41, false}, {36, false}, {43, false}};
    // The last chord is E major: its third, 44, lies outside MINOR, so Phrase does not pick it,
    // while the arpeggio does play it. As the track ends on B, this chord leads back to the A
    // minor opening.
    static const Chord B[] = {{38, true}, {45, true}, {41, false}, {40, false}};
    static const int MINOR[7] = {9, 11, 0, 2, 4, 5, 7};
    const std::vector<Note> melodyA = Phrase(2001, A, MINOR, 69, 86);
    const std::vector<Note> melodyA2 = Phrase(2002, A, MINOR, 69, 86);
    const std::vector<Note> melodyB = Phrase(2003, B, MINOR, 71, 88);
    const std::vector<Note> melodyB2 = Phrase(2004, B, MINOR, 71, 88);
    const std::vector<Section> sections = {
        {A, nullptr, true, true},  {A, &melodyA, true, true},  {A, &melodyA2, true, true},
        {B, &melodyB, true, true}, {B, &melodyB2, true, true}, {A, &melodyA, false, false},
        {A, &melodyA, true, true}, {A, &melodyA2, true, true}, {B, nullptr, true, true, true},
    };
    Loop loop(124.0, static_cast<int>(sections.size()) * BARS_PER_SECTION);
    const Mono kick = Kick();
    const Mono snare = Snare(13, 1900.0);
    const Mono closedHat = Hat(17, 0.018, 7500.0);
    const Mono openHat = Hat(19, 0.09, 6500.0);

    for (int s = 0; s < static_cast<int>(sections.size()); ++s) {
        const Section& section = sections[static_cast<size_t>(s)];
        for (int bar = 0; bar < BARS_PER_SECTION; ++bar) {
            const Chord& chord = section.Chords[bar];
            const double b0 = bar * BEATS_PER_BAR;
            const double beat = loop.BeatSeconds();
            const int arp[] = {chord.Root + 24, chord.Third() + 24, chord.Fifth() + 24, chord.Root + 36};
            for (int n = 0; n < 16; ++n) {
                const int pitch = arp[(n % 4 == 3) ? 1 : n % 4];
                loop.AddEchoed(Pluck(NoteHz(pitch)), loop.At(s, b0 + 0.25 * n), section.Kick ? 0.12f : 0.2f,
                               n % 2 == 0 ? -0.45f : 0.45f);
            }
            // The pad appears only where the kick drops out, filling the space it leaves.
            if (!section.Kick) {
                PadChord(loop, loop.At(s, b0), chord, 0.004, 0.14f);
            }
            for (int e = 0; e < 8; ++e) {
                const int pitch = e % 4 == 3 ? chord.Root + 12 : chord.Root;
                loop.Add(Bass(NoteHz(pitch), 0.42 * beat, section.Kick ? 1800.0 : 700.0),
                         loop.At(s, b0 + 0.5 * e), e % 2 == 0 ? 0.5f : 0.4f);
            }
            if (!section.Beat) {
                // Skips only the drums of this bar; the melody is placed after the bar loop and
                // still plays.
                continue;
            }
            for (int q = 0; q < BEATS_PER_BAR; ++q) {
                if (section.Kick) {
                    loop.Add(kick, loop.At(s, b0 + q), 0.9f);
                }
                loop.Add(closedHat, loop.At(s, b0 + q + 0.5), 0.22f, 0.3f);
                loop.Add(closedHat, loop.At(s, b0 + q + 0.25), 0.08f, 0.3f);
                loop.Add(closedHat, loop.At(s, b0 + q + 0.75), 0.08f, 0.3f);
            }
            loop.Add(openHat, loop.At(s, b0 + 3.5), 0.16f, -0.3f);
            loop.Add(snare, loop.At(s, b0 + 1.0), 0.5f);
            const bool fillBar = section.Fill && bar == BARS_PER_SECTION - 1;
            if (fillBar) {
                // Four sixteenths from beat 3 swell from 0.25 to 0.49 and take the place of the
                // usual backbeat hit.
                for (int n = 0; n < 4; ++n) {
                    loop.Add(snare, loop.At(s, b0 + 3.0 + 0.25 * n), 0.25f + 0.08f * static_cast<float>(n));
                }
            } else {
                loop.Add(snare, loop.At(s, b0 + 3.0), 0.5f);
            }
        }
        if (section.Melody != nullptr) {
            PlayMelody(loop, s, *section.Melody, section.Kick ? 0 : 12, true, section.Kick ? 0.26f : 0.2f);
        }
    }
    return {"CoreAmbient", loop.Master()};
}

std::vector<Clip> MakeAllClips() {
    std::vector<Clip> clips;
    clips.push_back(MakeMetaAmbient());
    clips.push_back(MakeCoreAmbient());
    // The range-for keeps the returned vector alive for the whole loop, so its clips can be moved
    // out without copying the samples.
    for (Clip& effect : MakeEffects()) {
        clips.push_back(std::move(effect));
    }
    return clips;
}

} // namespace synth
