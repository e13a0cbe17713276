/*
 * Synthesises the game's sound effects from tones and filtered noise and writes them, together
 * with the background music, as MP3 data. Each effect function sizes a buffer in seconds, mixes
 * layers into it with addTone and addNoise, and returns it through finished(), which sets the
 * final loudness. The helpers voice, sweep, burst and arpeggio fill in the common parameters;
 * callers adjust other fields before adding the layer. The table in soundEffects() pairs output
 * names with these functions, and makeSounds, registered as the "sounds" step, walks it while a
 * second thread makes the music.
 */
#include "sounds.h"

#include <future>

#include "mp3_file.h"
#include "music.h"
#include "output.h"
#include "steps.h"

namespace artgen {

namespace {

// Timbres: partial ratios, levels and how fast each dies against the fundamental.
const std::vector<Partial> kBell{{1, 1, 1}, {2, 0.45, 1.6}, {3, 0.22, 2.2}, {4.2, 0.12, 3}};
// The third number speeds up a partial's decay: here the one at 9.8 times the fundamental dies six
// times as fast, leaving a nearly pure tone after the knock.
const std::vector<Partial> kMarimba{{1, 1, 1}, {4, 0.3, 3}, {9.8, 0.06, 6}};
// Ratios that are not whole numbers keep the partials from fusing into one plain pitch, which
// gives the glassy ring; kMetal works the same way with stronger upper partials.
const std::vector<Partial> kGlass{{1, 1, 1}, {2.76, 0.5, 1.5}, {5.4, 0.25, 2.2}, {8.93, 0.12, 3}};
const std::vector<Partial> kMetal{{1, 1, 1}, {2.4, 0.7, 1.3}, {3.9, 0.45, 1.8}, {5.6, 0.3, 2.5}};
const std::vector<Partial> kSoftSquare{{1, 1, 1}, {3, 0.2, 1.5}, {5, 0.06, 2}};
const std::vector<Partial> kWarm{{1, 1, 1}, {2, 0.5, 1.2}, {3, 0.28, 1.5}, {4, 0.14, 2}};

// Without a positive length the tone lasts five decay times, so a decay of 0.14 gives 0.7 seconds.
// A caller passing a decay of 0 must therefore give a length, as kingPlus does.
Tone voice(const std::vector<Partial>& timbre, double start, double frequency, double decay, double level,
           double length = 0) {
    Tone tone;
    tone.start = start;
    tone.frequency = frequency;
    tone.decay = decay;
    tone.level = level;
    tone.partials = timbre;
    tone.length = length > 0 ? length : decay * 5;
    return tone;
}

// The arguments after the start differ in order from voice(): length comes before decay here. All
// are doubles, so the compiler won't notice a swap. Partials keep Tone's default unless the caller
// replaces them.
Tone sweep(double start, double from, double to, double length, double decay, double level) {
    Tone tone;
    tone.start = start;
    tone.frequency = from;
    tone.endFrequency = to;
    tone.length = length;
    tone.decay = decay;
    tone.level = level;
    return tone;
}

// Filters, attack and release keep Noise's defaults, so callers set them on the result before
// addNoise. The calls in this file use different seeds, so layered bursts don't repeat the same
// noise.
Noise burst(double start, double length, double decay, double level, std::uint32_t seed) {
    Noise noise;
    noise.start = start;
    noise.length = length;
    noise.decay = decay;
    noise.level = level;
    noise.seed = seed;
    return noise;
}

// Notes (MIDI) played one after another as bells.
void arpeggio(SoundBuffer& out, const std::vector<Partial>& timbre, const std::vector<int>& notes, double start,
              double step, double decay, double level) {
    for (std::size_t i = 0; i < notes.size(); ++i)
        addTone(out, voice(timbre, start + step * double(i), noteFrequency(notes[i]), decay, level));
}

// The order matters: the room is added first so that the closing fade also covers its tail, and
// normalising comes last so that neither step changes the requested peak. Levels inside an effect
// therefore only balance its layers against each other.
SoundBuffer finished(SoundBuffer out, float peak, float room = 0) {
    if (room > 0) out.addRoom(room);
    out.fadeOut(0.01);
    out.normalize(peak);
    return out;
}

// --- the effects ---

SoundBuffer buttonDown() {
    SoundBuffer out(0.14);
    addTone(out, sweep(0, 1100, 620, 0.12, 0.035, 1));
    Noise click = burst(0, 0.012, 0.004, 0.15, 11);
    click.highPassFrom = 3000;
    addNoise(out, click);
    return finished(out, 0.6f);
}

// The clock's tick over the last seconds or moves: short and high, so it
// reads over the board's own sounds.
SoundBuffer tick() {
    SoundBuffer out(0.1);
    addTone(out, sweep(0, 1800, 1500, 0.06, 0.01, 0.7));
    Noise click = burst(0, 0.008, 0.003, 0.2, 17);
    click.highPassFrom = 4000;
    addNoise(out, click);
    return finished(out, 0.5f);
}

SoundBuffer boomCommon() {
    SoundBuffer out(0.45);
    Noise pop = burst(0, 0.08, 0.025, 0.7, 21);
    pop.lowPassFrom = 2600;
    pop.lowPassTo = 500;
    addNoise(out, pop);
    addTone(out, sweep(0, 520, 240, 0.09, 0.03, 0.8));
    // Two quiet notes follow the pop after 15 and 50 milliseconds, giving the noise a pitched
    // ending.
    addTone(out, voice(kMarimba, 0.015, noteFrequency(88), 0.07, 0.45));
    addTone(out, voice(kMarimba, 0.05, noteFrequency(91), 0.06, 0.3));
    return finished(out, 0.55f, 0.15f);
}

SoundBuffer candyMake() {
    SoundBuffer out(0.9);
    arpeggio(out, kBell, {84, 88, 91, 96}, 0, 0.06, 0.14, 0.5);
    // Starts at 0.18, exactly with the fourth bell (3 steps of 0.06). The length of 0.5 replaces
    // the default of 1 second, so it ends at 0.68, inside the 0.9 second buffer.
    Tone shimmer = voice({{1, 1, 1}}, 0.18, noteFrequency(103), 0.2, 0.12, 0.5);
    shimmer.vibratoRate = 14;
    shimmer.vibratoDepth = 0.6;
    addTone(out, shimmer);
    return finished(out, 0.6f, 0.3f);
}

SoundBuffer stoneBreak() {
    SoundBuffer out(0.4);
    // Three overlapping crunches, each with its own seed. Only the first entry names std::pair;
    // the list takes its element type from that one, so it must stay spelled out.
    for (const auto& [at, seed] : {std::pair{0.0, 31u}, {0.03, 32u}, {0.07, 33u}}) {
        Noise crunch = burst(at, 0.12, 0.035, 0.8, seed);
        crunch.lowPassFrom = 3200;
        crunch.lowPassTo = 800;
        crunch.highPassFrom = 300;
        addNoise(out, crunch);
    }
    addTone(out, sweep(0, 150, 70, 0.2, 0.07, 0.7));
    return finished(out, 0.65f, 0.1f);
}

SoundBuffer iceBoom() {
    SoundBuffer out(0.7);
    Noise shatter = burst(0, 0.25, 0.07, 0.5, 41);
    shatter.highPassFrom = 2500;
    addNoise(out, shatter);
    // starts and notes are read by the same index, so both need four entries, matching the loop's
    // bound.
    const double starts[] = {0, 0.02, 0.05, 0.08};
    const int notes[] = {96, 100, 103, 105};
    for (int i = 0; i < 4; ++i) addTone(out, voice(kGlass, starts[i], noteFrequency(notes[i]), 0.1, 0.35));
    return finished(out, 0.6f, 0.3f);
}

SoundBuffer bombBlast() {
    SoundBuffer out(1.1);
    Tone boom = sweep(0, 110, 38, 0.9, 0.25, 1);
    // Replaces the default partials of sweep() with a fundamental and a weaker octave that dies
    // faster.
    boom.partials = {{1, 1, 1}, {2, 0.3, 1.5}};
    addTone(out, boom);
    Noise rumble = burst(0, 0.9, 0.2, 0.8, 51);
    rumble.lowPassFrom = 1800;
    rumble.lowPassTo = 200;
    addNoise(out, rumble);
    Noise crack = burst(0, 0.06, 0.015, 0.5, 52);
    crack.highPassFrom = 1000;
    addNoise(out, crack);
    return finished(out, 0.8f, 0.25f);
}

SoundBuffer hengShu() {
    SoundBuffer out(0.55);
    Noise whoosh = burst(0, 0.45, 0.15, 0.7, 61);
    whoosh.attack = 0.05;
    // Both filter edges climb, moving the band from 800-2500 up to 3000-9000 while the zap below
    // falls. The low-pass edge must stay above the high-pass edge or little noise would be left.
    whoosh.highPassFrom = 800;
    whoosh.highPassTo = 3000;
    whoosh.lowPassFrom = 2500;
    whoosh.lowPassTo = 9000;
    addNoise(out, whoosh);
    Tone zap = sweep(0, 1800, 300, 0.3, 0.1, 0.6);
    zap.fmRatio = 1.5;
    zap.fmIndex = 2;
    addTone(out, zap);
    return finished(out, 0.65f, 0.2f);
}

SoundBuffer fruitArrive() {
    SoundBuffer out(0.9);
    arpeggio(out, kBell, {79, 84, 88}, 0, 0.08, 0.22, 0.5);
    return finished(out, 0.6f, 0.3f);
}

SoundBuffer notSwap() {
    SoundBuffer out(0.32);
    for (const auto& [at, note] : {std::pair{0.0, 67}, {0.09, 64}}) {
        // The explicit 0.18 ends the second note at 0.27, within the 0.32 second buffer; the
        // default of 0.35 would run past it.
        Tone bonk = voice(kSoftSquare, at, noteFrequency(note), 0.07, 0.5, 0.18);
        bonk.vibratoRate = 9;
        bonk.vibratoDepth = 0.3;
        addTone(out, bonk);
    }
    return finished(out, 0.55f);
}

SoundBuffer great() {
    SoundBuffer out(1.3);
    arpeggio(out, kBell, {72, 76, 79, 84}, 0, 0.07, 0.18, 0.45);
    // The chord enters at 0.3, after the last arpeggio note at 0.21, and is held for 0.95 seconds
    // to end at 1.25 of 1.3.
    for (const int note : {84, 88, 91}) addTone(out, voice(kBell, 0.3, noteFrequency(note), 0.4, 0.35, 0.95));
    return finished(out, 0.7f, 0.35f);
}

// Played at a tenth of full volume, so it is made loud and clear.
SoundBuffer virus() {
    SoundBuffer out(0.4);
    Tone goo = sweep(0, 220, 330, 0.35, 0.15, 0.8);
    goo.vibratoRate = 12;
    goo.vibratoDepth = 1.5;
    goo.fmRatio = 0.5;
    goo.fmIndex = 3;
    addTone(out, goo);
    addTone(out, sweep(0.05, 400, 900, 0.05, 0.02, 0.5));
    addTone(out, sweep(0.15, 450, 1000, 0.05, 0.02, 0.4));
    return finished(out, 0.95f);
}

SoundBuffer boxMove() {
    SoundBuffer out(0.55);
    Noise whoosh = burst(0, 0.5, 0.2, 0.8, 71);
    whoosh.attack = 0.12;
    whoosh.lowPassFrom = 500;
    whoosh.lowPassTo = 4000;
    whoosh.highPassFrom = 200;
    addNoise(out, whoosh);
    return finished(out, 0.5f, 0.15f);
}

SoundBuffer fail() {
    SoundBuffer out(1.8);
    const int notes[] = {67, 66, 65, 64};
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        // Notes start every 0.25 seconds and last 0.26, so they just overlap without a gap. The
        // last starts at 0.75 and is held to 1.65, with vibrato.
        Tone horn = voice(kWarm, 0.25 * i, noteFrequency(notes[i]), last ? 0.6 : 0.3, 0.5, last ? 0.9 : 0.26);
        horn.attack = 0.03;
        horn.fmRatio = 1;
        horn.fmIndex = 0.8;
        if (last) {
            horn.vibratoRate = 5;
            horn.vibratoDepth = 0.4;
        }
        addTone(out, horn);
    }
    return finished(out, 0.6f, 0.3f);
}

SoundBuffer success() {
    SoundBuffer out(1.9);
    arpeggio(out, kBell, {72, 76, 79}, 0, 0.12, 0.2, 0.45);
    for (const int note : {72, 76, 79, 84}) {
        // 0.36 is the arpeggio's next step (3 times 0.12), so the chord lands on the beat; the
        // bells double it an octave higher.
        Tone chord = voice(kWarm, 0.36, noteFrequency(note), 0.7, 0.25, 1.4);
        chord.attack = 0.02;
        addTone(out, chord);
        addTone(out, voice(kBell, 0.36, noteFrequency(note + 12), 0.35, 0.15));
    }
    return finished(out, 0.7f, 0.35f);
}

SoundBuffer moveBonus() {
    SoundBuffer out(1.1);
    // A five-note scale climbing two octaves; the eleventh note starts at 0.5.
    arpeggio(out, kBell, {72, 74, 76, 79, 81, 84, 86, 88, 91, 93, 96}, 0, 0.05, 0.14, 0.4);
    return finished(out, 0.8f, 0.3f);
}

SoundBuffer lockBoom() {
    SoundBuffer out(0.7);
    Noise clank = burst(0, 0.04, 0.015, 0.5, 81);
    clank.highPassFrom = 2000;
    addNoise(out, clank);
    addTone(out, voice(kMetal, 0, 1200, 0.07, 0.5));
    addTone(out, voice(kMetal, 0.08, 1600, 0.06, 0.4));
    addTone(out, voice(kBell, 0.15, noteFrequency(88), 0.2, 0.35));
    return finished(out, 0.6f, 0.2f);
}

SoundBuffer moveable() {
    SoundBuffer out(0.35);
    Tone boing = sweep(0, 300, 900, 0.3, 0.15, 0.8);
    boing.fmRatio = 2;
    boing.fmIndex = 0.8;
    addTone(out, boing);
    return finished(out, 0.55f);
}

SoundBuffer virusBoom() {
    SoundBuffer out(0.3);
    Tone squelch = sweep(0, 700, 150, 0.25, 0.06, 0.8);
    squelch.fmRatio = 1.41;
    squelch.fmIndex = 4;
    addTone(out, squelch);
    Noise splat = burst(0, 0.1, 0.04, 0.5, 91);
    splat.lowPassFrom = 2000;
    splat.lowPassTo = 400;
    addNoise(out, splat);
    return finished(out, 0.6f, 0.1f);
}

SoundBuffer kingPlus() {
    SoundBuffer out(1.3);
    // Climbs 24 semitones, 72 to 95, while the level grows from 0.2 to 0.43; the last bell starts
    // at 0.575.
    for (int i = 0; i < 24; ++i) addTone(out, voice(kBell, 0.025 * i, noteFrequency(72 + i), 0.12, 0.2 + 0.01 * i));
    Noise sparkle = burst(0, 0.8, 0, 0.25, 101);
    sparkle.attack = 0.3;
    sparkle.release = 0.4;
    sparkle.highPassFrom = 3000;
    addNoise(out, sparkle);
    // Decay is 0, so the length of 1.0 must be given: five times zero would leave no tone. Attack
    // and release shape the swell instead.
    Tone swell = voice(kWarm, 0, noteFrequency(48), 0, 0.4, 1.0);
    swell.attack = 0.25;
    swell.release = 0.5;
    addTone(out, swell);
    return finished(out, 0.7f, 0.4f);
}

SoundBuffer noMatch() {
    SoundBuffer out(0.8);
    addTone(out, voice(kMarimba, 0, noteFrequency(76), 0.22, 0.5));
    addTone(out, voice(kMarimba, 0.18, noteFrequency(72), 0.25, 0.5));
    return finished(out, 0.55f, 0.25f);
}

SoundBuffer brick() {
    SoundBuffer out(0.25);
    Tone knock = sweep(0, 190, 95, 0.2, 0.05, 1);
    knock.partials = {{1, 1, 1}, {2.3, 0.3, 2}};
    addTone(out, knock);
    Noise grit = burst(0, 0.05, 0.02, 0.4, 111);
    grit.lowPassFrom = 1500;
    addNoise(out, grit);
    return finished(out, 0.65f, 0.1f);
}

SoundBuffer star() {
    SoundBuffer out(1.1);
    addTone(out, voice(kBell, 0, noteFrequency(93), 0.35, 0.5));
    addTone(out, voice(kGlass, 0.03, noteFrequency(105), 0.12, 0.15));
    addTone(out, voice(kGlass, 0.06, noteFrequency(108), 0.1, 0.12));
    return finished(out, 0.6f, 0.35f);
}

std::vector<unsigned char> encodedMusic() {
    const StereoTune tune = backgroundMusic();
    return encodeMp3(tune.left, 128, &tune.right);
}

// The tune takes longest, so it is made on its own thread meanwhile.
void makeSounds(const Output& output) {
    // Both threads may be inside encodeMp3 at once, so it must not keep unguarded shared state.
    // Only the calling thread touches output.
    std::future<std::vector<unsigned char>> music = std::async(std::launch::async, encodedMusic);
    for (const SoundEffect& effect : soundEffects()) {
        const std::vector<unsigned char> mp3 = encodeMp3(effect.make(), 96);
        output.writeBytes(effect.file, mp3.data(), mp3.size());
    }
    // Waits for the tune, and rethrows here any exception thrown while making it.
    const std::vector<unsigned char> mp3 = music.get();
    output.writeBytes(kMusicFile, mp3.data(), mp3.size());
}

const StepRegistration kRegistration("sounds", makeSounds);

}  // namespace

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. A new effect needs an entry here to be written by makeSounds.
const std::vector<SoundEffect>& soundEffects() {
    static const std::vector<SoundEffect> effects{
        {"music/msc_button_down.mp3", buttonDown},
        {"music/msc_boomcommon.mp3", boomCommon},
        {"music/msc_candymake.mp3", candyMake},
        {"music/msc_stonebreak.mp3", stoneBreak},
        {"music/msc_iceboom.mp3", iceBoom},
        {"music/msc_bomb_blast.mp3", bombBlast},
        {"music/msc_hengshu.mp3", hengShu},
        {"music/msc_fruit_arrive.mp3", fruitArrive},
        {"music/msc_notswap.mp3", notSwap},
        {"music/msc_great.mp3", great},
        {"music/msc_virus.mp3", virus},
        {"music/msc_boxmove.mp3", boxMove},
        {"music/msc_fail.mp3", fail},
        {"music/msc_success.mp3", success},
        {"music/msc_movebonus.mp3", moveBonus},
        {"music/msc_lockboom.mp3", lockBoom},
        {"music/msc_moveable.mp3", moveable},
        {"music/msc_virusboom.mp3", virusBoom},
        {"music/msc_kingplus.mp3", kingPlus},
        {"music/msc_nomatch.mp3", noMatch},
        {"music/msc_brick.mp3", brick},
        {"music/msc_star.mp3", star},
        {"music/msc_tick.mp3", tick},
    };
    return effects;
}

}  // namespace artgen
