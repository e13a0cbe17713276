#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "lab/bot_board.h"
#include "lab/bot_lookahead.h"
#include "lab/level_session.h"

namespace host {
class LevelPlayer;
}

namespace lab {

// The bot touches the board through the hosts' player, as the game's tests do.
using host::LevelPlayer;

// One play of a level by the bot.
struct BotRun {
    enum class Outcome { Won, Lost, Stuck, Failed };
    unsigned seed = 0;
    Outcome outcome = Outcome::Failed;
    int stars = 0;
    int score = 0;
    int movesLeft = 0;  // when the end was decided, before the move bonus
    long frames = 0;
    std::string error;                 // why a run Failed or got Stuck
    std::vector<std::string> lastLog;  // the game's last log lines, for a stuck run
};

const char* outcomeName(BotRun::Outcome outcome);

// Whether a play keeps the game's last log lines, for a run that gets stuck.
enum class LogKeeping { None, LastLines };

// Plays a level as a player would: it looks at the board, picks the swap its
// look-ahead likes best and drags it through host::LevelPlayer, turn after turn.
// The look-ahead plays each swap out on a copy of the board by the game's rules
// and, for the best of them, the best follow-up too (lab::LookAhead). Ties are
// broken by a generator seeded with the run's seed, so a seed always gives the
// same play. The bot only reads the board and touches the screen.
class Bot {
public:
    struct Swap {
        int row = 0;
        int col = 0;
        int direction = 0;  // 0 right, 1 up, as LevelPlayer::swipe takes it
    };

    // A play that has not ended after this many frames counts as stuck.
    static constexpr long kFrameBound = 60L * 60 * 30;
    // On a level against the clock the bot looks at the board this long before
    // each swap, as a person would: 1.5 s, so its seconds to a win are a player's.
    static constexpr int kThinkFrames = 90;

    // Where a play stops: when the level is over, as a player sees it, or as
    // soon as its end is decided (the move bonus and end delay not played),
    // which is all that measuring a level needs. Then a won timed level's
    // movesLeft is the clock as the winning swap was made: a last cascade may
    // run on after the clock has gone, and still wins.
    enum class Until { LevelOver, EndDecided };

    // `depth` 1 values each swap alone; 2 also its best follow-up.
    explicit Bot(unsigned seed, int depth = LookAhead::kDepth, Until until = Until::LevelOver);

    // The best swap on the board as it stands; nullopt when the bot sees none.
    std::optional<Swap> choose();
    // Called once play has started (turn 0, a lesson still up) and after every
    // turn played, the lesson's drag included.
    void watchTurns(std::function<void(int turn)> watcher) { watcher_ = std::move(watcher); }

    // Opens the level and plays it to its end, or to the frame bound.
    BotRun play(const LevelRequest& request, std::ostream& err, long frameBound = kFrameBound);
    // Plays the level already open, from its goal dialog to its end or to the
    // frame bound; with LogKeeping::None a stuck run has no last log lines.
    BotRun playOpened(long frameBound = kFrameBound, LogKeeping keeping = LogKeeping::LastLines);

    // Processor seconds the bot has spent choosing its swaps, over all its plays.
    double choosingSeconds() const { return choosingSeconds_; }

private:
    static constexpr int kLessonWaitFrames = 120;

    // Every swap the bot may make, best first; with `withUseless` also those that make nothing.
    std::vector<Swap> ranked(bool withUseless);
    BotRun playSession(const LevelRequest& request, std::ostream& err, long frameBound, LogKeeping keeping);
    bool playLesson(LevelPlayer& player);
    bool wasRefused(const Swap& swap) const;
    void noteOutcome(const Swap& swap, const BotBoard& before, int scoreBefore);
    bool finishTurn(LevelPlayer& player, int& movesLeft, long deadline) const;
    static void think(LevelPlayer& player, long deadline);

    void turnDone(int turn) const {
        if (watcher_) watcher_(turn);
    }

    unsigned seed_;
    unsigned random_;
    int depth_;
    Until until_;
    double choosingSeconds_ = 0;
    std::vector<Swap> refused_;  // swaps the game played back on the board as it stands
    std::function<void(int turn)> watcher_;
};

}  // namespace lab
