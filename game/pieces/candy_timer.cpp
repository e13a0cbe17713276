// Timer bombs: common candies that go off, and lose the level, once their
// countdown of counted moves is over.

#include "labels/label_timer_candy.h"
#include "pieces/candy.h"
#include "state/play_state.h"

namespace {

// Where the countdown sits on the bomb, as fractions of the bomb's picture.
constexpr float kCountdownX = 0.26f;
constexpr float kCountdownY = 0.23f;

}  // namespace

void Candy::setToTimerBomb(const int moves) {
    if (type != kCommon) return;
    setSpriteFrame(getRes(color, kTimerBomb));
    type = kTimerBomb;
    const engine::Size size = getContentSize();
    timerLabel = Label_TimerCandy::makeBMF(this, moves, engine::Vec2(kCountdownX * size.width, kCountdownY * size.height));
}

// At most one bomb goes off per call, the first in board order.
bool Candy::makeTimerJudge() {
    for (Candy* candy : PlayState::list_Candy) {
        if (candy->type != kTimerBomb || !candy->timerLabel || candy->timerLabel->getCountdown() != 0) continue;
        doCrush(candy);
        return true;
    }
    return false;
}
