/*
 * Turns a cream's layer number into its piece picture, layer 3 giving piece_cream3.png, and leaves
 * sound and burst to BlockerBurst.
 */
#include "board/boom_cream.h"

#include <string>

#include "board/blocker_burst.h"
#include "state/sound_id.h"

namespace {}  // namespace

void BoomCream::boomAction(const int layer, const engine::Vec2 position) {
    BlockerBurst::play(Sound::kStoneBreak, "csb_effect1/piece_cream" + std::to_string(layer) + ".png", position);
}
