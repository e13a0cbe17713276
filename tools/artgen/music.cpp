/*
 * Composes a sixteen-bar tune from the tables below and renders it into two sound buffers. The
 * bass, chords, melody and drums each turn their notes into tones or noises timed in seconds, and
 * hand them to one shared Band, which splits every sound between left and right. Once the parts
 * are in, mixdown adds the room and sets the loudness, so it has to be the last call. The tables
 * are indexed by bar, so chords and melody stay in step only while both have one entry for each
 * bar.
 */
#include "music.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace artgen {

namespace {

constexpr double kBeat = 0.5;  // 120 beats a minute
constexpr int kBeatsPerBar = 4;
constexpr int kBars = 16;
// 0.5 s a beat times 4 beats times 16 bars gives 32 seconds.
constexpr double kLength = kBeat * kBeatsPerBar * kBars;

// In the melody table the lengths of each bar add up to its four beats, so the tune has no rests.
struct Note {
    double beat;    // from the start of its bar
    double length;  // in beats
    int pitch;      // MIDI
};

struct Chord {
    int bass;                // MIDI, around the third octave
    std::vector<int> tones;  // MIDI, around middle C
};

// The tones are inverted to lie between 53 and 67, so neighbouring chords move by small steps.
// These constants must stay above kChords, which copies them at startup in order of definition.
const Chord kC{48, {60, 64, 67}};
const Chord kAm{45, {57, 60, 64}};
const Chord kF{41, {57, 60, 65}};
const Chord kG{43, {55, 59, 62}};
const Chord kEm{40, {55, 59, 64}};
const Chord kG7{43, {53, 55, 59, 62}};

// One chord a bar, closing on G7, which pulls back to the C of the first bar when the tune
// repeats. A missing entry would still compile and leave a chord with bass 0 and no tones.
const std::array<Chord, kBars> kChords{kC, kAm, kF, kG, kC, kAm, kF, kG, kF, kG, kEm, kAm, kF, kG, kC, kG7};

// The melody, bar by bar.
const std::array<std::vector<Note>, kBars> kMelody{{
    {{0, 1, 76}, {1, 1, 79}, {2, 1.5, 84}, {3.5, 0.5, 79}},
    {{0, 1, 81}, {1, 0.5, 79}, {1.5, 0.5, 76}, {2, 1, 72}, {3, 1, 76}},
    {{0, 1, 77}, {1, 1, 81}, {2, 1, 84}, {3, 0.5, 81}, {3.5, 0.5, 77}},
    {{0, 1.5, 79}, {1.5, 0.5, 74}, {2, 1, 71}, {3, 1, 74}},
    {{0, 0.5, 76}, {0.5, 0.5, 77}, {1, 1, 79}, {2, 1, 84}, {3, 1, 88}},
    {{0, 1, 86}, {1, 1, 84}, {2, 1.5, 81}, {3.5, 0.5, 76}},
    {{0, 0.5, 77}, {0.5, 0.5, 79}, {1, 1, 81}, {2, 1, 84}, {3, 1, 81}},
    {{0, 1.5, 79}, {1.5, 0.5, 77}, {2, 1, 76}, {3, 1, 74}},
    {{0, 1.5, 81}, {1.5, 0.5, 79}, {2, 1, 77}, {3, 1, 72}},
    {{0, 1, 71}, {1, 1, 74}, {2, 1.5, 79}, {3.5, 0.5, 77}},
    {{0, 1, 76}, {1, 1, 79}, {2, 1.5, 83}, {3.5, 0.5, 79}},
    {{0, 1.5, 81}, {1.5, 0.5, 84}, {2, 1, 88}, {3, 1, 84}},
    {{0, 1, 84}, {1, 1, 81}, {2, 1, 77}, {3, 1, 81}},
    {{0, 1, 83}, {1, 1, 79}, {2, 1, 74}, {3, 1, 79}},
    {{0, 1, 84}, {1, 0.5, 79}, {1.5, 0.5, 76}, {2, 1, 79}, {3, 1, 84}},
    {{0, 1, 86}, {1, 1, 83}, {2, 1, 79}, {3, 1, 74}},
}};

// Bar counts from zero: at(2, 1.5) is (2 * 4 + 1.5) * 0.5 = 4.75 seconds.
double at(int bar, double beat) { return (bar * kBeatsPerBar + beat) * kBeat; }

// A band playing into the two channels of a looping tune.
class Band {
public:
    Band() : left_(kLength, true), right_(kLength, true) {}

    // `pan` from -1 (left) to 1 (right).
    void play(const Tone& tone, float pan) { place(tone.start, renderTone(tone), pan); }
    void play(const Noise& noise, float pan) { place(noise.start, renderNoise(noise), pan); }

    // Changes the channels in place, so a second call would add the room again. The slightly
    // different second values keep the two sides from sounding identical.
    StereoTune mixdown() {
        left_.addRoom(0.22f, 0.75f);
        right_.addRoom(0.22f, 0.78f);
        const float loudest = std::max(left_.peak(), right_.peak());
        // One gain for both channels keeps the panning intact: peaks of 1.7 and 1.2 become 0.85
        // and 0.6. A silent tune is left alone, as it would divide by zero.
        if (loudest > 0) {
            left_.scale(0.85f / loudest);
            right_.scale(0.85f / loudest);
        }
        return StereoTune{left_, right_};
    }

private:
    // Constant-power panning: the squares of the two gains add up to 1, so a sound keeps its
    // loudness wherever it sits. Pan 0 gives about 0.71 on both sides, -0.35 gives 0.82 left and
    // 0.57 right. Outside -1 to 1 a square root would get a negative number.
    void place(double start, const std::vector<float>& part, float pan) {
        left_.mix(start, part, std::sqrt((1 - pan) / 2));
        right_.mix(start, part, std::sqrt((1 + pan) / 2));
    }

    SoundBuffer left_;
    SoundBuffer right_;
};

void playMelody(Band& band) {
    for (int bar = 0; bar < kBars; ++bar)
        for (const Note& note : kMelody[std::size_t(bar)]) {
            Tone tone;
            tone.start = at(bar, note.beat);
            tone.frequency = noteFrequency(note.pitch);
            // The extra 0.6 s lets each note ring into the next. The last one starts at 31.5 s and
            // lasts 1.1 s, so it runs past the 32 s of the tune.
            tone.length = note.length * kBeat + 0.6;
            tone.decay = 0.35;
            tone.release = 0.1;
            tone.level = 0.38;
            tone.partials = {{1, 1, 1}, {2, 0.2, 1.5}, {4, 0.22, 3}, {9.8, 0.04, 6}};
            band.play(tone, 0);
        }
}

// Bouncing root and fifth, with a lift on the last eighth.
void playBass(Band& band) {
    // Beat and semitones above the chord's bass; over C this plays 48, 48, 55, 60, 55. The lengths
    // below pair with it by index.
    const std::array<std::pair<double, int>, 5> pattern{{{0, 0}, {1.5, 0}, {2, 7}, {3, 12}, {3.5, 7}}};
    const std::array<double, 5> lengths{1.4, 0.5, 1, 0.5, 0.5};
    for (int bar = 0; bar < kBars; ++bar)
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            Tone tone;
            tone.start = at(bar, pattern[i].first);
            tone.frequency = noteFrequency(kChords[std::size_t(bar)].bass + pattern[i].second);
            // The 0.95 leaves a small gap before the next note: the first lasts 0.665 s and the
            // second starts at 0.75 s.
            tone.length = lengths[i] * kBeat * 0.95;
            tone.attack = 0.005;
            tone.decay = 0.3;
            tone.release = 0.03;
            tone.level = 0.34;
            tone.partials = {{1, 1, 1}, {2, 0.35, 1.5}, {3, 0.12, 2}};
            band.play(tone, 0);
        }
}

// Short keyboard chords on the off-beats, and a soft pad under each bar.
void playChords(Band& band) {
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = kChords[std::size_t(bar)];
        for (const double beat : {1.0, 2.5, 3.0})
            for (const int pitch : chord.tones) {
                Tone stab;
                stab.start = at(bar, beat);
                stab.frequency = noteFrequency(pitch);
                stab.length = 0.35;
                stab.decay = 0.12;
                // The stab at 2.5 is softer because the one at 3 follows half a beat later. The
                // exact comparison works since 2.5 has no rounding in binary.
                stab.level = beat == 2.5 ? 0.07 : 0.1;
                stab.partials = {{1, 1, 1}, {2, 0.3, 1.5}};
                stab.fmRatio = 1;
                stab.fmIndex = 1;
                band.play(stab, -0.35f);
            }
        for (const int pitch : chord.tones) {
            Tone pad;
            pad.start = at(bar, 0);
            pad.frequency = noteFrequency(pitch);
            // Lasts 0.3 s beyond the bar, as long as the next pad's attack, so one chord fades
            // over into the next.
            pad.length = kBeat * kBeatsPerBar + 0.3;
            pad.attack = 0.3;
            pad.decay = 0;
            pad.release = 0.5;
            pad.level = 0.045;
            pad.partials = {{1, 1, 1}, {2, 0.25, 1}};
            pad.vibratoRate = 4.5;
            pad.vibratoDepth = 0.08;
            band.play(pad, 0.35f);
        }
    }
}

Tone kick(double start) {
    Tone tone;
    tone.start = start;
    tone.frequency = 130;
    tone.endFrequency = 50;
    tone.length = 0.18;
    tone.decay = 0.06;
    tone.level = 0.4;
    return tone;
}

Noise clap(double start, double level, std::uint32_t seed) {
    Noise noise;
    noise.start = start;
    noise.length = 0.15;
    noise.decay = 0.045;
    noise.level = level;
    noise.highPassFrom = 1200;
    noise.lowPassFrom = 6000;
    noise.seed = seed;
    return noise;
}

Noise shaker(double start, double level, std::uint32_t seed) {
    Noise noise;
    noise.start = start;
    noise.length = 0.05;
    noise.decay = 0.015;
    noise.level = level;
    noise.highPassFrom = 7000;
    noise.seed = seed;
    return noise;
}

// Kick on one and three, claps on two and four, shaker on every eighth; the
// last bar rolls into the first.
void playDrums(Band& band) {
    // Each noise gets its own seed, so no two hits are the same. Counting from a fixed number
    // gives the same seeds on each run; adding a hit shifts those of all later ones.
    std::uint32_t seed = 1000;
    for (int bar = 0; bar < kBars; ++bar) {
        for (const double beat : {0.0, 2.0}) band.play(kick(at(bar, beat)), 0);
        for (const double beat : {1.0, 3.0}) band.play(clap(at(bar, beat), 0.2, ++seed), 0.1f);
        for (int eighth = 0; eighth < 8; ++eighth)
            band.play(shaker(at(bar, eighth * 0.5), eighth % 2 ? 0.09 : 0.05, ++seed), 0.4f);
    }
    // The roll grows from 0.23 to 0.25, above the usual clap's 0.2, and its last hit starts at
    // 31.875 s.
    for (const double beat : {3.25, 3.5, 3.75}) band.play(clap(at(kBars - 1, beat), 0.1 + 0.04 * beat, ++seed), 0.1f);
}

}  // namespace

StereoTune backgroundMusic() {
    Band band;
    playBass(band);
    playChords(band);
    playMelody(band);
    playDrums(band);
    return band.mixdown();
}

}  // namespace artgen
