/*
 * Renders tones and filtered noise into sample vectors and mixes them into a mono buffer that can
 * then be scaled, faded and given echoes. A render function builds its part from sample zero, and
 * mix places it at the part's start time. Phases, filter states and delay lines live only as long
 * as one render or one addRoom call, so equal input gives equal output. Nothing is clipped on the
 * way, so overlapping parts can pass 1 until normalize or scale brings them down.
 */
#include "synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace artgen {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// 19845 Hz, a little under the 22050 Hz that this sample rate can carry.
constexpr double kHighestPartial = 0.45 * kSampleRate;

// The clamp comes before the cast because a negative double has no defined value as an unsigned
// size. 0.3 s gives 13230 samples.
std::size_t sampleCount(double seconds) { return std::size_t(std::max(0.0, std::round(seconds * kSampleRate))); }

// Rises over `attack`, falls with time constant `decay`, fades out over the
// last `release` seconds of `length`.
double envelope(double t, double length, double attack, double decay, double release) {
    double level = attack > 0 && t < attack ? t / attack : 1;
    if (decay > 0 && t > attack) level *= std::exp(-(t - attack) / decay);
    if (release > 0 && t > length - release) level *= std::max(0.0, (length - t) / release);
    return level;
}

// The same envelope stepped one sample at a time, without a power per sample.
class EnvelopeSteps {
public:
    // Times become sample counts, and the fall becomes one factor per sample: a decay of 0.15 s is
    // 6615 samples, so each keeps exp(-1/6615) of the level before it.
    EnvelopeSteps(std::size_t samples, double attack, double decay, double release)
        : attack_(attack * kSampleRate),
          falloff_(decay > 0 ? std::exp(-1 / (decay * kSampleRate)) : 1.0),
          release_(release * kSampleRate),
          samples_(double(samples)) {}

    // Every call moves on one sample, so call it exactly once per output sample or the envelope
    // drifts from the sound.
    double next() {
        const double at = double(index_++);
        double level = attack_ > 0 && at < attack_ ? at / attack_ : 1;
        if (at > attack_) fallen_ *= falloff_;
        level *= fallen_;
        if (release_ > 0 && at > samples_ - release_) level *= std::max(0.0, (samples_ - at) / release_);
        return level;
    }

private:
    double attack_;
    double falloff_;
    double release_;
    double samples_;
    double fallen_ = 1;
    std::size_t index_ = 0;
};

// Takes off at most one turn, which is enough while a phase advances by less than a turn per
// sample.
double wrapped(double phase) { return phase >= kTwoPi ? phase - kTwoPi : phase; }

// The frequency of a glide from `from` to `to` at fraction `progress`.
double glide(double from, double to, double progress) {
    // From 8000 to 2000 the halfway point is 4000, equal ratios in equal times. `from` must be
    // above zero, which renderNoise checks before calling.
    if (to <= 0 || to == from) return from;
    return from * std::pow(to / from, progress);
}

// One-pole filter state; the coefficient follows the cut-off frequency.
class OnePole {
public:
    float lowPass(float in, double cutoff) {
        // Moves a fraction of the way to the input, about 0.13 at 1000 Hz. The exponential keeps
        // that fraction below 1, so the state can't overshoot.
        state_ += float(coefficient(cutoff)) * (in - state_);
        return state_;
    }
    // What the low pass leaves over. Both use the same state, so one object can serve only one
    // filter of one signal.
    float highPass(float in, double cutoff) { return in - lowPass(in, cutoff); }

private:
    static double coefficient(double cutoff) { return 1 - std::exp(-kTwoPi * cutoff / kSampleRate); }
    float state_ = 0;
};

// A small deterministic noise source (xorshift), white in -1..1.
class WhiteNoise {
public:
    // Xorshift maps 0 to 0 for ever, so seed 0 is replaced and sounds the same as seed 1.
    explicit WhiteNoise(std::uint32_t seed) : state_(seed ? seed : 1) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return float(state_) / float(0xFFFFFFFFu) * 2 - 1;
    }

private:
    std::uint32_t state_;
};

// Feedback comb with damping, the body of the room.
class Comb {
public:
    // `delay` must be at least 1, since process indexes the line and wraps by its size.
    Comb(std::size_t delay, float feedback, float damping) : line_(delay, 0), feedback_(feedback), damping_(damping) {}
    float process(float in) {
        const float out = line_[at_];
        // A low pass inside the loop: high frequencies lose more on each trip, so the echoes grow
        // duller as they fade.
        filtered_ = out * (1 - damping_) + filtered_ * damping_;
        line_[at_] = in + filtered_ * feedback_;
        at_ = (at_ + 1) % line_.size();
        return out;
    }

private:
    std::vector<float> line_;
    std::size_t at_ = 0;
    float feedback_;
    float damping_;
    float filtered_ = 0;
};

class AllPass {
public:
    explicit AllPass(std::size_t delay) : line_(delay, 0) {}
    float process(float in) {
        const float delayed = line_[at_];
        const float out = delayed - in;
        line_[at_] = in + delayed * 0.5f;
        at_ = (at_ + 1) % line_.size();
        return out;
    }

private:
    std::vector<float> line_;
    std::size_t at_ = 0;
};

class Room {
public:
    // `size` is the combs' feedback; keep it below 1 or the echoes don't die away.
    explicit Room(float size) {
        for (const std::size_t delay : {1557u, 1617u, 1491u, 1422u}) combs_.emplace_back(delay, size, 0.3f);
        for (const std::size_t delay : {556u, 441u}) allPasses_.emplace_back(delay);
    }
    float process(float in) {
        float out = 0;
        // The combs run side by side, each on a quarter of the input, and their sum goes through
        // the all-passes in turn. Nothing is heard before the shortest comb delay, 1422 samples or
        // about 32 ms.
        for (Comb& comb : combs_) out += comb.process(in * 0.25f);
        for (AllPass& pass : allPasses_) out = pass.process(out);
        return out;
    }

private:
    std::vector<Comb> combs_;
    std::vector<AllPass> allPasses_;
};

}  // namespace

double noteFrequency(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12); }

// At least one sample, so the modulo in mix never divides by zero.
SoundBuffer::SoundBuffer(double seconds, bool loops)
    : samples_(std::max<std::size_t>(1, sampleCount(seconds)), 0), loops_(loops) {}

void SoundBuffer::mix(double seconds, const std::vector<float>& part, float gain) {
    const std::size_t first = sampleCount(seconds);
    for (std::size_t i = 0; i < part.size(); ++i) {
        std::size_t at = first + i;
        if (at >= samples_.size()) {
            if (!loops_) break;
            // In a 1 s loop, a 0.3 s part placed at 0.9 s puts its last 8820 samples on the start.
            // The modulo also copes with parts longer than the loop.
            at %= samples_.size();
        }
        samples_[at] += part[i] * gain;
    }
}

float SoundBuffer::peak() const {
    float loudest = 0;
    for (const float sample : samples_) loudest = std::max(loudest, std::abs(sample));
    return loudest;
}

void SoundBuffer::scale(float gain) {
    for (float& sample : samples_) sample *= gain;
}

void SoundBuffer::normalize(float target) {
    const float loudest = peak();
    // A silent buffer stays as it is, which avoids dividing by zero.
    if (loudest > 0) scale(target / loudest);
}

void SoundBuffer::fadeOut(double seconds) {
    const std::size_t count = std::min(samples_.size(), sampleCount(seconds));
    // Counts back from the end, so the last sample is multiplied by 0. With a count of 0 the loop
    // and its division never run.
    for (std::size_t i = 0; i < count; ++i) samples_[samples_.size() - 1 - i] *= float(i) / float(count);
}

// A looping buffer runs through the room twice and keeps the second pass, so
// the echoes of the end fall on the start as they will when it plays again.
void SoundBuffer::addRoom(float wet, float roomSize) {
    Room room(roomSize);
    const int passes = loops_ ? 2 : 1;
    // Echoes are kept apart until both passes are done, so the second pass hears the same dry
    // samples as the first.
    std::vector<float> echoes(samples_.size(), 0);
    for (int pass = 0; pass < passes; ++pass)
        for (std::size_t i = 0; i < samples_.size(); ++i) echoes[i] = room.process(samples_[i]);
    for (std::size_t i = 0; i < samples_.size(); ++i) samples_[i] += echoes[i] * wet;
}

namespace {

// Partials that would pass the top of the band fold back as harsh tones; they go.
std::vector<Partial> audiblePartials(const Tone& tone) {
    if (tone.partials.empty()) return {Partial{}};
    // The highest pitch the tone reaches, vibrato included. At 5000 Hz a partial of ratio 4 is
    // dropped and one of ratio 3 stays; if none stays, the tone renders as silence.
    const double highest = std::max(tone.frequency, tone.endFrequency) * std::exp2(tone.vibratoDepth / 12);
    std::vector<Partial> kept;
    for (const Partial& partial : tone.partials)
        if (partial.ratio * highest < kHighestPartial) kept.push_back(partial);
    return kept;
}

}  // namespace

std::vector<float> renderTone(const Tone& tone) {
    const std::vector<Partial> partials = audiblePartials(tone);
    std::vector<float> out(sampleCount(tone.length), 0);
    const std::size_t count = out.size();
    // Drives only the FM depth, and is stepped only when FM is on.
    EnvelopeSteps body(count, tone.attack, tone.decay, tone.release);
    std::vector<EnvelopeSteps> levels;  // higher partials die sooner
    for (const Partial& partial : partials)
        levels.emplace_back(count, tone.attack, tone.decay / std::max(partial.decayFactor, 1e-6), tone.release);
    std::vector<double> phases(partials.size(), 0.0);  // one per partial, so any ratio stays continuous
    double modulatorPhase = 0;
    double frequency = tone.frequency;
    // The constant ratio per sample that leads to endFrequency after `count` steps; `frequency`
    // must be above zero for it.
    const double glideStep = tone.endFrequency > 0 && count > 0
                                 ? std::pow(tone.endFrequency / tone.frequency, 1.0 / double(count))
                                 : 1.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double vibrato = tone.vibratoRate > 0
                                   ? std::exp2(tone.vibratoDepth / 12 *
                                               std::sin(kTwoPi * tone.vibratoRate * double(i) / kSampleRate))
                                   : 1.0;
        const double now = frequency * vibrato;
        const double modulation = tone.fmRatio > 0 ? tone.fmIndex * body.next() * std::sin(modulatorPhase) : 0.0;
        double sample = 0;
        for (std::size_t p = 0; p < partials.size(); ++p) {
            // The modulation is added inside the sine but not to the stored phase, so it doesn't
            // pile up from sample to sample.
            sample += partials[p].level * levels[p].next() * std::sin(phases[p] + modulation);
            // Adding up the current frequency lets glides and vibrato bend the pitch without a
            // jump in the wave.
            phases[p] = wrapped(phases[p] + kTwoPi * now * partials[p].ratio / kSampleRate);
        }
        out[i] = float(sample * tone.level);
        modulatorPhase = wrapped(modulatorPhase + kTwoPi * now * tone.fmRatio / kSampleRate);
        frequency *= glideStep;
    }
    return out;
}

std::vector<float> renderNoise(const Noise& noise) {
    std::vector<float> out(sampleCount(noise.length), 0);
    WhiteNoise source(noise.seed);
    // Two poles in a row give each filter a steeper slope, and each needs its own state.
    std::array<OnePole, 2> lows;
    std::array<OnePole, 2> highs;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kSampleRate;
        // A length too short for one sample never gets here, so the division is by a positive
        // number.
        const double progress = t / noise.length;
        float sample = source.next();
        if (noise.lowPassFrom > 0) {
            const double cutoff = glide(noise.lowPassFrom, noise.lowPassTo, progress);
            for (OnePole& pole : lows) sample = pole.lowPass(sample, cutoff);
        }
        if (noise.highPassFrom > 0) {
            const double cutoff = glide(noise.highPassFrom, noise.highPassTo, progress);
            for (OnePole& pole : highs) sample = pole.highPass(sample, cutoff);
        }
        out[i] = float(sample * noise.level * envelope(t, noise.length, noise.attack, noise.decay, noise.release));
    }
    return out;
}

void addTone(SoundBuffer& buffer, const Tone& tone, float gain) { buffer.mix(tone.start, renderTone(tone), gain); }

void addNoise(SoundBuffer& buffer, const Noise& noise, float gain) { buffer.mix(noise.start, renderNoise(noise), gain); }

}  // namespace artgen
