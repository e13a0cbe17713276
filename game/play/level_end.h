#pragma once

#include "dialogs/board_pause.h"

// How a decided level ends, and the pause: the verdict's outcome waits out the
// end delay, then the failure dialog (or an offer in its place) or the success
// dialog opens over the board; a pause request opens the pause dialog. Part of
// the play layer GameScene, whose state machine runs these states.
class LevelEnd : public BoardPause {
public:
    static constexpr int kEndDelayTicks = 1301;  // ticks of update_sec before the end dialogs
    static constexpr double kEndDelayTick = 0.001;
    static constexpr int kNoEnd = 0;  // values of pendingEnd
    static constexpr int kEndWon = 1;
    static constexpr int kEndLost = 2;

    // Counts the end delay while an end is pending.
    void update_sec(float dt);

    int pendingEnd = 0;  // kNoEnd, kEndWon or kEndLost
    int endDelayTicks = 0;
    bool offerShown = false;
    bool adsMuted = false;

protected:
    LevelEnd() = default;

    // The game states other than playing, one function each.
    void updateIdle();
    void updateFailed();
    void updateSucceeded();
    void updatePauseRequested();
    // The level ends with `outcome` (kEndWon or kEndLost) once the delay is over.
    void decideEnd(int outcome);
};
