/*
 * Picks the candies a king's blast will hit, takes the king itself off the board and plays
 * one-shot effects. The functions keep no state of their own: they work on PlayState's arrays and
 * layer, and change cells through BoardEdit.
 */
#include "pieces/king_blast.h"

#include <utility>

#include "board/board_edit.h"
#include "board/cube.h"
#include "board/rules_board.h"
#include "engine/base/ref.h"
#include "engine/core/layer.h"
#include "engine/widgets/timeline.h"
#include "pieces/candy.h"
#include "rules/blasts.h"
#include "state/play_state.h"

namespace king_blast {

// The rules choose places on a fresh board reading, and array_candy turns them back into pieces;
// the returned pointers hold no reference.
std::vector<Candy*> colourTargets(const int colour) {
    std::vector<Candy*> targets;
    for (const rules::Place p : rules::colourTargets(rules_board::read(), colour)) {
        targets.push_back(PlayState::array_candy[p.row][p.col]);
    }
    return targets;
}

void takeKingOff(Candy& king, const int colour, const engine::Vec2 position, Cube* origin) {
    // Held because unlisting and detaching may drop the last other references while the king is
    // still in use.
    const engine::RefPtr<Candy> keep(&king);
    king.color = colour;
    king.boomAction(position);
    BoardEdit::unlist(&king);
    king.removeFromParent();
    if (!origin) return;
    const Candy* slot = PlayState::array_candy[origin->row][origin->col];
    // An empty slot counts as the king's own and is still cleared; only a different candy leaves
    // the cell untouched.
    if (slot && slot != &king) return;
    BoardEdit::setCandy(origin, nullptr);
    // A cat that jumped onto the king while it went off still sits there: the
    // cell's marks are the cat's.
    if (PlayState::array_barrier[origin->row][origin->col]) return;
    BoardEdit::setEmpty(origin, true);
    BoardEdit::setContent(origin, Cube::kNothing);
}

// Without an animation layer nothing plays and `atEnd` is never called.
void playEffect(const char* file, const engine::Vec2 position, const float scale, std::function<void()> atEnd) {
    if (!PlayState::layerAnimation) return;
    engine::Timeline::playOnce(file, *PlayState::layerAnimation, position, scale, std::move(atEnd));
}

}  // namespace king_blast
