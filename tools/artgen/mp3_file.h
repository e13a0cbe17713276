#pragma once

#include <vector>

#include "synth.h"

namespace artgen {

// Encodes with LAME; with `right` the result is stereo. The info frame
// carries the encoder delay and padding, so decoders that read it play
// exactly the samples given and a loop joins without a gap.
// Throws std::runtime_error when LAME fails.
std::vector<unsigned char> encodeMp3(const SoundBuffer& left, int kbps, const SoundBuffer* right = nullptr);

}  // namespace artgen
