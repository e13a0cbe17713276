/*
 * Turns one or two float sample buffers into a complete MP3 in memory. openEncoder configures
 * LAME, clipped makes in-range copies of the samples, and encodeMp3 feeds them to LAME in a single
 * call, flushes what the encoder still holds and then writes the info frame over the start of the
 * result. That order is fixed: the info frame counts the whole stream, so it can only be fetched
 * after the flush.
 */
#include "mp3_file.h"

#include <lame/lame.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

namespace artgen {

namespace {

struct LameCloser {
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};
using Lame = std::unique_ptr<lame_global_flags, LameCloser>;

Lame openEncoder(int channels, int kbps) {
    Lame lame(lame_init());
    if (!lame) return lame;
    lame_set_in_samplerate(lame.get(), kSampleRate);
    lame_set_out_samplerate(lame.get(), kSampleRate);
    lame_set_num_channels(lame.get(), channels);
    lame_set_mode(lame.get(), channels == 1 ? MONO : JOINT_STEREO);
    lame_set_brate(lame.get(), kbps);
    lame_set_quality(lame.get(), 2);
    lame_set_bWriteVbrTag(lame.get(), 1);
    // Settings LAME rejects end as a null pointer, like a failed lame_init, so the caller needs
    // one test for both.
    if (lame_init_params(lame.get()) < 0) lame.reset();
    return lame;
}

// Our samples may overshoot a little after mixing; LAME wants -1..1.
std::vector<float> clipped(const SoundBuffer& buffer) {
    std::vector<float> samples = buffer.samples();
    for (float& sample : samples) sample = std::clamp(sample, -1.0f, 1.0f);
    return samples;
}

}  // namespace

std::vector<unsigned char> encodeMp3(const SoundBuffer& left, int kbps, const SoundBuffer* right) {
    if (right && right->size() != left.size()) throw std::runtime_error("artgen: stereo channels of different lengths");
    const Lame lame = openEncoder(right ? 2 : 1, kbps);
    if (!lame) throw std::runtime_error("artgen: LAME refused the settings");

    const std::vector<float> leftSamples = clipped(left);
    // With one channel LAME reads only the left array; the copy just gives the call a valid second
    // pointer.
    const std::vector<float> rightSamples = right ? clipped(*right) : leftSamples;
    const int count = int(leftSamples.size());
    // Room for 1.25 bytes a sample plus fixed slack, which the flush shares: 44100 samples give
    // 55125 + 7200 + 16384 = 78709 bytes.
    std::vector<unsigned char> mp3(std::size_t(count) * 5 / 4 + 7200 + 16384);
    const int encoded = lame_encode_buffer_ieee_float(lame.get(), leftSamples.data(), rightSamples.data(), count,
                                                      mp3.data(), int(mp3.size()));
    if (encoded < 0) throw std::runtime_error("artgen: LAME could not encode the samples");
    const int flushed = lame_encode_flush(lame.get(), mp3.data() + encoded, int(mp3.size()) - encoded);
    if (flushed < 0) throw std::runtime_error("artgen: LAME could not flush");
    mp3.resize(std::size_t(encoded + flushed));

    // The first frame was left blank for the info frame, known only now.
    std::vector<unsigned char> infoFrame(4096);
    const std::size_t infoSize = lame_get_lametag_frame(lame.get(), infoFrame.data(), infoFrame.size());
    if (infoSize > 0 && infoSize <= mp3.size()) std::copy_n(infoFrame.begin(), infoSize, mp3.begin());
    return mp3;
}

}  // namespace artgen
