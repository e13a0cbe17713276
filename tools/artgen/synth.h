#pragma once

// A small synthesiser for the game's sounds: tones with envelopes, partials,
// glides and FM; filtered noise; a soft room. Everything is deterministic.

#include <cstdint>
#include <vector>

namespace artgen {

constexpr int kSampleRate = 44100;

// The frequency of MIDI note `note` (69 = A4 = 440 Hz).
double noteFrequency(double note);

// Mono samples, nominally in -1..1. A looping buffer wraps whatever rings past
// its end round to its start, so the last bar of a tune flows into the first.
class SoundBuffer {
public:
    explicit SoundBuffer(double seconds, bool loops = false);

    std::size_t size() const { return samples_.size(); }
    bool loops() const { return loops_; }
    const std::vector<float>& samples() const { return samples_; }

    // Adds `part` starting at `seconds`, scaled by `gain`.
    void mix(double seconds, const std::vector<float>& part, float gain = 1);
    float peak() const;  // the loudest sample's magnitude
    void scale(float gain);
    // Scales the whole buffer so its loudest sample is `peak`.
    void normalize(float peak);
    // A linear fade to silence over the last `seconds`, so a sound never ends on a click.
    void fadeOut(double seconds);
    // A soft room: a few comb and all-pass filters mixed in at `wet`.
    void addRoom(float wet, float roomSize = 0.7f);

private:
    std::vector<float> samples_;
    bool loops_;
};

// One partial of a tone: frequency ratio to the fundamental, level, and how
// much faster than the fundamental it dies away.
struct Partial {
    double ratio = 1;
    double level = 1;
    double decayFactor = 1;
};

struct Tone {
    double start = 0;         // seconds into the buffer
    double length = 0.3;      // seconds until silence
    double frequency = 440;   // Hz at the start
    double endFrequency = 0;  // Hz at the end (exponential glide); 0 keeps the start
    double level = 0.5;
    double attack = 0.004;          // seconds of linear rise
    double decay = 0.15;            // time constant of the fall after the attack; 0 holds the level
    double release = 0.02;          // seconds of linear fade at the end
    std::vector<Partial> partials;  // none: a plain sine
    double fmRatio = 0;             // modulator frequency ÷ carrier; 0 turns FM off
    double fmIndex = 0;             // modulation depth at the start, falling with the envelope
    double vibratoRate = 0;         // Hz
    double vibratoDepth = 0;        // semitones
};

struct Noise {
    double start = 0;
    double length = 0.2;
    double level = 0.5;
    double attack = 0.002;
    double decay = 0.05;
    double release = 0.01;
    double lowPassFrom = 0;   // Hz, 0 leaves the top open
    double lowPassTo = 0;     // Hz at the end; 0 keeps lowPassFrom
    double highPassFrom = 0;  // Hz, 0 leaves the bottom open
    double highPassTo = 0;
    std::uint32_t seed = 1;
};

std::vector<float> renderTone(const Tone& tone);
std::vector<float> renderNoise(const Noise& noise);

void addTone(SoundBuffer& buffer, const Tone& tone, float gain = 1);
void addNoise(SoundBuffer& buffer, const Noise& noise, float gain = 1);

}  // namespace artgen
