#include "lab/bot.h"

#include <array>
#include <deque>

#include "board/cube.h"
#include "engine/core/director.h"
#include "engine/services/log.h"
#include "lab/level_player.h"
#include "dialogs/dialog_guide.h"
#include "pieces/candy.h"
#include "pieces/move_bonus.h"
#include "play/flag.h"
#include "play/game_scene.h"

namespace lab {

namespace {

constexpr int kLines = GameScene::kLines;
constexpr int kNoPiece = -2;  // a slot no line can run through
constexpr size_t kLogLinesKept = 12;

struct Piece {
    int colour = kNoPiece;  // Candy::kKingColor for a king
    int type = Candy::kCommon;
    bool movable = false;
};

using Board = std::array<std::array<Piece, kLines>, kLines>;

bool matchesByColour(const Candy* candy) {
    return candy->color >= 0 && candy->color < Candy::kFruitColor && candy->type >= Candy::kCommon &&
           candy->type <= Candy::kBomb;
}

Piece pieceAt(int row, int col) {
    const Cube* cube = GameScene::getCube(row, col);
    const Candy* candy = GameScene::array_candy[row][col];
    if (!cube || !cube->isExist() || !candy || !Candy::isNormal(candy)) return {};
    Piece piece;
    piece.colour = candy->type == Candy::kKing ? Candy::kKingColor : (matchesByColour(candy) ? candy->color : kNoPiece);
    piece.type = candy->type;
    piece.movable = !cube->hasLock() && !cube->hasIce() && !cube->hasMoveable() && !cube->hasWx &&
                    (piece.colour != kNoPiece || candy->isFruit());
    return piece;
}

Board readBoard() {
    Board board;
    for (int row = 0; row < kLines; ++row) {
        for (int col = 0; col < kLines; ++col) board[row][col] = pieceAt(row, col);
    }
    return board;
}

bool onBoard(int row, int col) { return row >= 0 && row < kLines && col >= 0 && col < kLines; }

bool sameColour(const Board& board, int row, int col, int colour) {
    return onBoard(row, col) && colour >= 0 && board[row][col].colour == colour;
}

// Length of the line of `colour` through (row, col) along (dRow, dCol).
int runLength(const Board& board, int row, int col, int dRow, int dCol) {
    const int colour = board[row][col].colour;
    int length = 1;
    for (int step = 1; sameColour(board, row + step * dRow, col + step * dCol, colour); ++step) ++length;
    for (int step = 1; sameColour(board, row - step * dRow, col - step * dCol, colour); ++step) ++length;
    return length;
}

bool goalWantsColour(int colour) {
    const std::array<std::pair<int, int>, 4> goals = {{{Flag::num_target_candy0, Flag::num_usr_candy0},
                                                      {Flag::num_target_candy1, Flag::num_usr_candy1},
                                                      {Flag::num_target_candy2, Flag::num_usr_candy2},
                                                      {Flag::num_target_candy3, Flag::num_usr_candy3}}};
    return colour >= 0 && colour < 4 && goals[colour].first > goals[colour].second;
}

bool isSpecial(const Piece& piece) { return piece.type >= Candy::kStripedHeng && piece.type <= Candy::kKing; }

// What the lines through one moved cell are worth: their length, the special
// they leave behind (five: a king, four: striped, a cross: a bomb), a special
// of their own set off, and the goal's colour.
int lineValue(const Board& board, int row, int col) {
    if (board[row][col].colour < 0) return 0;
    const int across = runLength(board, row, col, 1, 0);
    const int down = runLength(board, row, col, 0, 1);
    const int made = (across >= 3 ? across : 0) + (down >= 3 ? down : 0);
    if (made == 0) return 0;
    int value = made * 10;
    if (across >= 5 || down >= 5) value += 60;
    else if (across >= 3 && down >= 3) value += 40;
    else if (across == 4 || down == 4) value += 25;
    if (isSpecial(board[row][col])) value += 20;
    if (goalWantsColour(board[row][col].colour)) value += made * 8;
    return value;
}

// Two specials swapped set each other off; a king takes a whole colour.
int pairValue(const Piece& a, const Piece& b) {
    const bool kingA = a.type == Candy::kKing, kingB = b.type == Candy::kKing;
    if (kingA && kingB) return 200;
    if (kingA || kingB) return isSpecial(kingA ? b : a) ? 160 : 70 + (goalWantsColour((kingA ? b : a).colour) ? 30 : 0);
    if (isSpecial(a) && isSpecial(b)) return 120;
    return 0;
}

int swapValue(Board board, int row, int col, int row2, int col2) {
    const int pair = pairValue(board[row][col], board[row2][col2]);
    if (pair > 0) return pair;
    std::swap(board[row][col], board[row2][col2]);
    return lineValue(board, row, col) + lineValue(board, row2, col2);
}

bool canSwap(const Board& board, int row, int col, int row2, int col2) {
    if (!onBoard(row2, col2) || !board[row][col].movable || !board[row2][col2].movable) return false;
    return !GameScene::hasStick(GameScene::getCube(row, col), GameScene::getCube(row2, col2));
}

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

long framesNow() { return static_cast<long>(engine::Director::instance().getTotalTime() * 60.0 + 0.5); }

// Keeps the game's last log lines while a run plays; the session's own sink
// comes back afterwards.
class LogTail {
public:
    LogTail() : previous_(engine::setLogSink([this](const std::string& line) { keep(line); })) {}
    ~LogTail() { engine::setLogSink(previous_); }
    LogTail(const LogTail&) = delete;
    LogTail& operator=(const LogTail&) = delete;

    std::vector<std::string> lines() const { return {lines_.begin(), lines_.end()}; }

private:
    void keep(const std::string& line) {
        lines_.push_back(line);
        if (lines_.size() > kLogLinesKept) lines_.pop_front();
    }

    std::deque<std::string> lines_;
    engine::LogSink previous_;
};

}  // namespace

const char* outcomeName(const BotRun::Outcome outcome) {
    switch (outcome) {
        case BotRun::Outcome::Won: return "won";
        case BotRun::Outcome::Lost: return "lost";
        case BotRun::Outcome::Stuck: return "stuck";
        default: return "failed";
    }
}

Bot::Bot(const unsigned seed) : seed_(seed), random_(seed * 2654435761u + 1u) {}

std::vector<Bot::Swap> Bot::ranked(const bool withUseless) {
    const Board board = readBoard();
    std::vector<std::pair<long, Swap>> keyed;
    for (int row = 0; row < kLines; ++row) {
        for (int col = 0; col < kLines; ++col) {
            for (const auto& [direction, dRow, dCol] : {std::array<int, 3>{0, 1, 0}, std::array<int, 3>{1, 0, 1}}) {
                if (!canSwap(board, row, col, row + dRow, col + dCol)) continue;
                const int value = swapValue(board, row, col, row + dRow, col + dCol);
                if (value == 0 && !withUseless) continue;
                // The low bits break ties the same way for the same seed.
                random_ = random_ * 1103515245u + 12345u;
                keyed.push_back({static_cast<long>(value) * 1024 + ((random_ >> 16) & 1023), Swap{row, col, direction}});
            }
        }
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Swap> swaps;
    for (const auto& entry : keyed) swaps.push_back(entry.second);
    return swaps;
}

std::optional<Bot::Swap> Bot::choose() {
    const std::vector<Swap> swaps = ranked(false);
    if (swaps.empty()) return std::nullopt;
    return swaps.front();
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
bool Bot::finishTurn(LevelPlayer& player, int& movesLeft, const long deadline) {
    while (player.ended() == LevelPlayer::Ended::No && !LevelPlayer::isTouchable() && !MoveBonus::flag_movebonus) {
        if (framesNow() > deadline) return false;
        player.step();
    }
    movesLeft = Flag::num_usr_movetime;
    return player.settle() && framesNow() <= deadline;
}

BotRun Bot::play(const LevelRequest& request, std::ostream& err, const long frameBound) {
    BotRun run;
    run.seed = seed_;
    LevelSession session(request, err);
    std::string error;
    if (!session.open(error)) {
        run.error = error;
        return run;
    }
    const LogTail log;
    LevelPlayer player;
    const long start = framesNow();
    const auto stuck = [&](const std::string& why) {
        run.outcome = BotRun::Outcome::Stuck;
        run.error = why;
        run.lastLog = log.lines();
    };
    if (!player.closeGoalDialog() || !player.settle()) stuck("play did not start");
    if (run.error.empty() && !playLesson(player)) stuck("the lesson overlay did not go");
    const long deadline = start + frameBound;
    const std::string tooLong = "the level had not ended after " + std::to_string(frameBound) + " frames";
    if (run.error.empty() && !finishTurn(player, run.movesLeft, deadline)) stuck(tooLong);
    if (run.error.empty()) turnDone(0);
    for (int turn = 1; run.error.empty() && player.ended() == LevelPlayer::Ended::No; ++turn) {
        const std::optional<Swap> swap = choose();
        // Without a swap the game's own reshuffle or clock moves things on.
        if (!swap || !player.swipe(swap->row, swap->col, swap->direction)) player.step();
        if (!finishTurn(player, run.movesLeft, deadline)) stuck(tooLong);
        turnDone(turn);
    }
    run.frames = framesNow() - start;
    run.score = Flag::num_usr_score;
    if (!run.error.empty()) return run;
    if (player.ended() == LevelPlayer::Ended::Won) {
        run.outcome = BotRun::Outcome::Won;
        run.stars = Flag::getStarRate();
    } else if (player.ended() == LevelPlayer::Ended::Lost) {
        run.outcome = BotRun::Outcome::Lost;
    }
    return run;
}

}  // namespace lab
