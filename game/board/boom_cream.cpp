/*
 * Picks the piece picture by layer number, so layer 3 uses piece_cream3.png, and leaves the burst
 * to BlockerBurst.
 */
#include "board/boom_cream.h"

#include <string>

#include "board/blocker_burst.h"

namespace {

constexpr int kBurstSound = 3;

}  // namespace

void BoomCream::boomAction(const int layer, const engine::Vec2 position) {
    BlockerBurst::play(kBurstSound, "csb_effect1/piece_cream" + std::to_string(layer) + ".png", position);
}
