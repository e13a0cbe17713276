// A virus or a shooter taking a neighbouring candy cell at the end of a turn.

#include "board/blocker_node.h"
#include "board/board_edit.h"
#include "board/cube.h"
#include "board/play_board.h"
#include "board/virus.h"
#include "board/virus_shooter.h"
#include "engine/base/ref.h"
#include "engine/core/layer.h"
#include "pieces/candy.h"
#include "state/flag.h"
#include "state/sound_id.h"

namespace {

// A virus takes any free candy except the wx piece and a timer bomb.
bool canTakeVirus(const Cube& cube) {
    if (cube.hasWhat != Cube::kCandy || cube.hasWx) return false;
    const Candy* candy = PlayState::array_candy[cube.row][cube.col];
    return !candy || candy->type != Candy::kTimerBomb;
}

// The candy a virus takes leaves the board unscored.
void takeCandyOff(const Cube& cube) {
    if (cube.covered) return;
    const engine::RefPtr<Candy> candy(PlayState::array_candy[cube.row][cube.col]);
    if (!candy) return;
    candy->removeFromParent();
    BoardEdit::unlist(candy.get());
}

}  // namespace

bool Cube::setVirusExtend() {
    if (hasWhat != kVirus && hasWhat != kVirusShooter) return false;
    if (hasWhat == kVirusShooter) {
        if (auto* shooter = dynamic_cast<VirusShooter*>(PlayBoard::getBarrier(getPosition()))) shooter->doJumpAction();
    }
    Cube* target = BlockerNode::pickRandom(BlockerNode::neighbours(*this, canTakeVirus));
    if (!target) return false;
    takeCandyOff(*target);
    Flag::playSound(Sound::kVirus);
    const engine::Vec2 at = target->getPosition();
    Virus* virus = Virus::make(PlayState::layerBarrier, at);
    virus->setScale(BlockerNode::kHiddenScale);
    virus->doJumpActionX(at);
    BoardEdit::setCandy(target->row, target->col, nullptr);
    BoardEdit::setBarrier(target->row, target->col, virus);
    return true;
}
