#include "lab/bot.h"

#include <time.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "board/cube.h"
#include "common/level_player.h"
#include "dialogs/dialog_guide.h"
#include "engine/core/director.h"
#include "engine/services/log.h"
#include "lab/bot_board.h"
#include "lab/bot_lookahead.h"
#include "pieces/move_bonus.h"
#include "play/game_scene.h"
#include "state/flag.h"

namespace lab {

namespace {

constexpr size_t kLogLinesKept = 12;

// The lesson's copies take a drag only while it stays on them: a short one.
void nudge(LevelPlayer& player, int row, int col, int direction) {
    static constexpr std::array<engine::Vec2, 4> kUnit = {engine::Vec2(1, 0), engine::Vec2(0, 1), engine::Vec2(-1, 0),
                                                          engine::Vec2(0, -1)};
    constexpr int kTouchId = 1;
    constexpr float kNudgeCells = 0.25f;
    const Cube* cube = GameScene::getCube(row, col);
    if (!cube || !cube->isExist() || !cube->getParent()) return;
    const engine::Vec2 from = cube->getParent()->convertToWorldSpace(cube->getPosition());
    const engine::Vec2 to = from + kUnit[static_cast<size_t>(direction)] * (kNudgeCells * Flag::Len);
    engine::Director& director = engine::Director::instance();
    director.injectTouchBegan(kTouchId, from);
    player.step();
    director.injectTouchMoved(kTouchId, to);
    player.step();
    director.injectTouchEnded(kTouchId, to);
    player.step();
}

long framesNow() { return std::lround(engine::Director::instance().getTotalTime() * 60.0); }

// Keeps the game's last log lines while a run plays, in a ring whose strings
// keep their room, so a line costs a copy and no allocation; or, when nobody
// needs them, lets the log discard every line before it is even formatted.
// The session's own sink comes back afterwards.
class LogTail {
public:
    explicit LogTail(const LogKeeping keeping)
        : previous_(keeping == LogKeeping::LastLines ? engine::setLogSink([this](const std::string& line) { keep(line); })
                                                     : engine::setLogSink(engine::discardLogLine)) {}
    ~LogTail() { engine::setLogSink(previous_); }
    LogTail(const LogTail&) = delete;
    LogTail& operator=(const LogTail&) = delete;

    std::vector<std::string> lines() const {
        std::vector<std::string> oldestFirst;
        const size_t kept = std::min(count_, lines_.size());
        for (size_t i = count_ - kept; i < count_; ++i) oldestFirst.push_back(lines_[i % lines_.size()]);
        return oldestFirst;
    }

private:
    void keep(const std::string& line) { lines_[count_++ % lines_.size()].assign(line); }

    std::array<std::string, kLogLinesKept> lines_;
    size_t count_ = 0;
    engine::LogSink previous_;
};

// Processor time of this thread: what the bot's own choosing costs.
double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

const char* outcomeName(const BotRun::Outcome outcome) {
    switch (outcome) {
        case BotRun::Outcome::Won: return "won";
        case BotRun::Outcome::Lost: return "lost";
        case BotRun::Outcome::Stuck: return "stuck";
        default: return "failed";
    }
}

Bot::Bot(const unsigned seed, const int depth, const Until until)
    : seed_(seed), random_(seed * 2654435761u + 1u), depth_(depth), until_(until) {}

std::vector<Bot::Swap> Bot::ranked(const bool withUseless) {
    const double started = threadSeconds();
    const LookAhead lookAhead(BotBoard::read(), BotGoals::read(), depth_);
    std::vector<std::pair<long, Swap>> keyed;
    for (const LookAhead::Scored& swap : lookAhead.score(withUseless)) {
        // The low bits break ties the same way for the same seed.
        random_ = random_ * 1103515245u + 12345u;
        keyed.push_back({swap.value * 1024 + ((random_ >> 16) & 1023), Swap{swap.row, swap.col, swap.direction}});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Swap> swaps;
    for (const auto& entry : keyed) swaps.push_back(entry.second);
    choosingSeconds_ += threadSeconds() - started;
    return swaps;
}

std::optional<Bot::Swap> Bot::choose() {
    for (const Swap& swap : ranked(false)) {
        if (!wasRefused(swap)) return swap;
    }
    return std::nullopt;
}

bool Bot::wasRefused(const Swap& swap) const {
    return std::any_of(refused_.begin(), refused_.end(), [&](const Swap& other) {
        return other.row == swap.row && other.col == swap.col && other.direction == swap.direction;
    });
}

// A swap the game played back leaves the board as it was: the bot does not
// try it again on that board, so a misjudged swap cannot hold the play up.
// A taken swap may refill its line with the very pieces it crushed; it scored,
// so it is no refusal, and the bot may make it again.
void Bot::noteOutcome(const Swap& swap, const BotBoard& before, const int scoreBefore) {
    if (Flag::num_usr_score == scoreBefore && BotBoard::read().samePieces(before)) {
        refused_.push_back(swap);
    } else {
        refused_.clear();
    }
}

// The first levels open with a lesson that takes only its own pair: the bot
// waits for it to show and tries its swaps, each way, until the lesson goes.
bool Bot::playLesson(LevelPlayer& player) {
    for (int frame = 0; GameScene::dialogGuide && !GameScene::dialogGuide->isVisible(); ++frame) {
        if (frame > kLessonWaitFrames) return false;
        player.step();
    }
    if (!GameScene::dialogGuide) return true;
    for (const Swap& swap : ranked(true)) {
        const int reverse = swap.direction + 2;
        const int row2 = swap.row + (swap.direction == 0 ? 1 : 0), col2 = swap.col + (swap.direction == 1 ? 1 : 0);
        nudge(player, swap.row, swap.col, swap.direction);
        if (GameScene::dialogGuide) nudge(player, row2, col2, reverse);
        if (!GameScene::dialogGuide) return true;
    }
    return false;
}

// Plays the turn out; the moves left are taken when the end is decided, before
// the move bonus spends them. False when the turn runs past `deadline`.
bool Bot::finishTurn(LevelPlayer& player, int& movesLeft, const long deadline) const {
    while (player.ended() == LevelPlayer::Ended::No && !LevelPlayer::isTouchable() && !MoveBonus::flag_movebonus) {
        if (framesNow() > deadline || LevelPlayer::halted()) return false;
        player.step();
    }
    movesLeft = Flag::num_usr_movetime;
    if (until_ == Until::EndDecided && (MoveBonus::flag_movebonus || player.ended() != LevelPlayer::Ended::No)) {
        return true;
    }
    return player.settle() && framesNow() <= deadline;
}

// The look before a swap on a timed level; the clock runs on meanwhile.
void Bot::think(LevelPlayer& player, const long deadline) {
    for (int frame = 0; frame < kThinkFrames && player.ended() == LevelPlayer::Ended::No; ++frame) {
        if (framesNow() > deadline || LevelPlayer::halted()) return;
        player.step();
    }
}

// Listening to the log makes every line be formatted, a good part of a play's
// time; a stuck play is played again to hear its last lines, which works as
// a seed always plays the same, frame for frame.
BotRun Bot::play(const LevelRequest& request, std::ostream& err, const long frameBound) {
    BotRun run = playSession(request, err, frameBound, LogKeeping::None);
    if (run.outcome != BotRun::Outcome::Stuck) return run;
    return Bot(seed_, depth_, until_).playSession(request, err, frameBound, LogKeeping::LastLines);
}

BotRun Bot::playSession(const LevelRequest& request, std::ostream& err, const long frameBound, const LogKeeping keeping) {
    LevelSession session(request, err);
    std::string error;
    if (!session.open(error)) {
        BotRun run;
        run.seed = seed_;
        run.error = error;
        return run;
    }
    return playOpened(frameBound, keeping);
}

BotRun Bot::playOpened(const long frameBound, const LogKeeping keeping) {
    refused_.clear();
    BotRun run;
    run.seed = seed_;
    const LogTail log(keeping);
    LevelPlayer player;
    const long start = framesNow();
    const auto stuck = [&](const std::string& why) {
        run.outcome = BotRun::Outcome::Stuck;
        run.error = why;
        run.lastLog = log.lines();
    };
    if (!player.closeGoalDialog() || !player.settle()) stuck("play did not start");
    if (run.error.empty()) turnDone(0);
    const bool lesson = GameScene::dialogGuide != nullptr;
    if (run.error.empty() && !playLesson(player)) stuck("the lesson overlay did not go");
    const long deadline = start + frameBound;
    const std::string tooLong = "the level had not ended after " + std::to_string(frameBound) + " frames";
    if (run.error.empty() && !finishTurn(player, run.movesLeft, deadline)) stuck(tooLong);
    int turn = 1;
    if (run.error.empty() && lesson) turnDone(turn++);
    int clockAtSwap = Flag::num_usr_movetime;
    const auto decided = [&] {
        return player.ended() != LevelPlayer::Ended::No || (until_ == Until::EndDecided && MoveBonus::flag_movebonus);
    };
    for (; run.error.empty() && !decided(); ++turn) {
        const BotBoard before = BotBoard::read();
        const int scoreBefore = Flag::num_usr_score;
        const std::optional<Swap> swap = choose();
        if (!Flag::flag_mode_move) {
            think(player, deadline);
            if (player.ended() != LevelPlayer::Ended::No) break;
        }
        if (swap) clockAtSwap = Flag::num_usr_movetime;
        // Without a swap the game's own reshuffle or clock moves things on.
        if (!swap || !player.swipe(swap->row, swap->col, swap->direction)) player.step();
        if (!finishTurn(player, run.movesLeft, deadline)) stuck(tooLong);
        if (swap) noteOutcome(*swap, before, scoreBefore);
        turnDone(turn);
    }
    run.frames = framesNow() - start;
    run.score = Flag::num_usr_score;
    if (LevelPlayer::halted()) {
        run.outcome = BotRun::Outcome::Failed;
        run.error = LevelPlayer::haltReason();
        run.lastLog.clear();
    }
    if (!run.error.empty()) return run;
    if (player.ended() == LevelPlayer::Ended::Won || (until_ == Until::EndDecided && MoveBonus::flag_movebonus)) {
        run.outcome = BotRun::Outcome::Won;
        run.stars = Flag::getStarRate();
        if (until_ == Until::EndDecided && !Flag::flag_mode_move) run.movesLeft = clockAtSwap;
    } else if (player.ended() == LevelPlayer::Ended::Lost) {
        run.outcome = BotRun::Outcome::Lost;
    }
    return run;
}

}  // namespace lab
