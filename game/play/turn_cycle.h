#pragma once

#include "play/level_end.h"

// The turn cycle the play layer runs while the game is playing: a board change
// is examined, the board falls until it settles, the turn ends (praise, timer
// bombs, the blockers' turn) and the verdict decides whether the player plays
// on, the board is reshuffled, the move bonus starts or the level ends. Parts
// of the game report what they did through Flag; this cycle polls it each frame.
class TurnCycle : public LevelEnd {
public:
    static constexpr int kHintIdleFrames = 500;
    // Reshuffles in a row that leave the board without a move before the level is given up.
    static constexpr int kMaxFruitlessReshuffles = 20;

    // Score made since the end of the previous turn.
    static int getOneTurnScore();
    // The banner of a turn that scored 3000 or more.
    static void makePraise();

    bool blockerTurnDue = true;
    int reshufflesInRow = 0;  // turn ends in a row that found no move

protected:
    TurnCycle() = default;

    // One frame of play, step by step.
    enum class TurnStep { EndFrame, Fall, TurnEnd };
    void updatePlaying();
    static void tickHintClock();
    static TurnStep examineBoardChange();
    static void reverseSwap();
    static bool runFallPhase();
    void endTurn();
    bool runBlockersTurn();
    // What follows a turn, by the verdict.
    void decide();
    void decideWon();
    static void startMoveBonus();
    void reshuffle();
    void playOn();
};
