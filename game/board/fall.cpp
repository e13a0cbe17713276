#include "board/fall.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "board/board_edit.h"
#include "board/cube.h"
#include "board/moveable_jump.h"
#include "board/play_board.h"
#include "engine/core/director.h"
#include "engine/core/layer.h"
#include "engine/services/log.h"
#include "pieces/candy.h"
#include "pieces/tools.h"
#include "state/flag.h"

namespace {

constexpr int kLines = PlayState::kLines;
constexpr int kScanSteps = 9;  // a vertical scan never walks more than the board's height
constexpr int kLeftLines = 4;  // lines 0..3 slide right first, lines 4..8 left first
constexpr int kSpawnTag = 1000;
constexpr int kMostColours = 5;
constexpr int kColourDraws = 32;  // draws before a repeat colour is stepped past
constexpr int kFruitPace = 5;     // a second fruit comes on every fifth counted move
constexpr int kLogEvery = 100;    // fall-phase frames between two progress lines

Cube* above(const Cube* cube) { return PlayBoard::getCube(cube->row, cube->col + 1); }
Cube* below(const Cube* cube) { return PlayBoard::getCube(cube->row, cube->col - 1); }
bool exists(const Cube* cube) { return cube && cube->isExist(); }

// A door exit is only fed while its entry holds a candy.
bool isUnfedDoorOut(const Cube* cube) { return cube->isDoorOut && !cube->goodDoorOut; }

// A top cell keeps its line supplied: it spawns, or its door brings candies in.
bool feedsItsLine(const Cube* top) { return top->spawnEnabled && !isUnfedDoorOut(top); }

int countFruits(const int type) {
    int count = 0;
    for (const Candy* candy : PlayState::list_Candy) {
        if (candy->isFruit() && (type == 0 || candy->type == type)) ++count;
    }
    return count;
}

bool anyCellBooming() {
    for (const Cube* cube : PlayState::list_Cube) {
        if (cube->isBooming) return true;
    }
    return false;
}

bool throttledLog() { return PlayState::fallflag % kLogEvery == 0; }

// Keeps a level that asks for the impossible from holding the board forever.
// A fall phase is the run of consecutive frames on which gravity is polled.
class SettleGuard {
public:
    void onPoll() {
        const std::uint64_t frame = engine::Director::instance().getTotalFrames();
        const bool continues = inPhase_ && (frame == lastFrame_ || frame == lastFrame_ + 1);
        if (!continues) restart();
        newFrame_ = !continues || frame != lastFrame_;
        lastFrame_ = frame;
        inPhase_ = true;
    }

    bool frozen() const { return frozen_; }

    // Whether the phase may go on although nothing moves, or has gone on for too long.
    bool allowsMore() {
        if (newFrame_) {
            ++frames_;
            idleFrames_ = boardIsBusy() ? 0 : idleFrames_ + 1;
            newFrame_ = false;
        }
        if (idleFrames_ > Fall::kMaxIdleFrames) {
            engine::log(
                "fall: nothing has moved for %d frames although cells wait to be filled; "
                "the board is taken as settled",
                idleFrames_);
            clearWaitingMarks();
            return false;
        }
        if (frames_ > Fall::kMaxFallFrames && !frozen_) {
            engine::log("fall: the board has not settled after %d frames; gravity stops for this turn", frames_);
            frozen_ = true;
        }
        return true;
    }

    void end() { inPhase_ = false; }

private:
    void restart() {
        frames_ = 0;
        idleFrames_ = 0;
        frozen_ = false;
    }

    static bool boardIsBusy() {
        return Candy::hasMoving() || anyCellBooming() || Candy::flag_fruit_flying || Flag::flag_sp_boomming ||
               Flag::flag_sp_making || MoveableJump::hasJumping();
    }

    static void clearWaitingMarks() {
        for (Cube* cube : PlayState::list_Cube) cube->beForStraightOnly = false;
    }

    std::uint64_t lastFrame_ = 0;
    bool newFrame_ = false;
    bool inPhase_ = false;
    bool frozen_ = false;
    int frames_ = 0;
    int idleFrames_ = 0;
};

SettleGuard guard;

bool anythingCanFall() {
    if (Candy::hasMoving()) return true;
    if (Fall::hasFallEmpty()) {
        if (throttledLog()) engine::log("hasFallEmpty");
        return true;
    }
    if (Fall::Fall_DiagnalPossible()) return true;
    if (Fall::hasTopFallEmpty()) {
        if (throttledLog()) engine::log("hasTopFallEmpty");
        return true;
    }
    if (Fall::Fall_TransPossible()) return true;
    if (Fall::hasBoomingHole()) return true;
    if (MoveableJump::hasJumping()) {
        engine::log("has cat jumpping.");
        return true;
    }
    return false;
}

// The cell a slide from `cube` would go to, or null when that side is closed.
// The fall step asks this of nearly every candy on every step, and on a
// settled board the cell below is taken: that answer comes first.
Cube* slideTarget(const Cube* cube, const bool towardsLeft) {
    Cube* target = PlayBoard::getCube(cube->row + (towardsLeft ? -1 : 1), cube->col - 1);
    if (!target || !target->isAvailable()) return nullptr;
    const bool cornerOpen = towardsLeft ? Fall::isOkForLeftDown(cube) : Fall::isOkForRightDown(cube);
    if (!cornerOpen || Fall::isForStraightFall(target)) return nullptr;
    return target;
}

// The slide is refused when the two cells are walled off from each other at the
// corner they share: along one side, under both, or boxed in at either end.
bool cornerIsOpen(const Cube* cube, const int side) {
    if (!cube) return false;
    const Cube* beside = PlayBoard::getCube(cube->row + side, cube->col);
    const Cube* under = below(cube);
    const Cube* diagonal = PlayBoard::getCube(cube->row + side, cube->col - 1);
    const bool wallBeside = PlayBoard::hasStick(cube, beside);
    const bool wallUnder = PlayBoard::hasStick(cube, under);
    const bool wallUnderBeside = PlayBoard::hasStick(beside, diagonal);
    const bool wallBesideUnder = PlayBoard::hasStick(under, diagonal);
    return !((wallBeside && wallBesideUnder) || (wallUnder && wallUnderBeside) || (wallUnder && wallBeside) ||
             (wallBesideUnder && wallUnderBeside));
}

bool skippedByFallStep(const Cube* cube, const Candy* candy) {
    return !candy || candy->isReadyCrush || candy->moveState == 1 || candy->isBomming || cube->hasLock();
}

int colourCount() { return std::clamp(Flag::XX_SIZE, 1, kMostColours); }

}  // namespace

// ===== Ending the fall phase =====

bool Fall::hasFallPossible() {
    guard.onPoll();
    // Once gravity has been stopped, the phase lasts until the moving candies have landed.
    const bool answer = guard.frozen() ? Candy::hasMoving() : anythingCanFall() && guard.allowsMore();
    if (!answer) {
        guard.end();
        return false;
    }
    Flag::flag_en_makefall = true;
    return true;
}

bool Fall::hasFallEmpty() {
    for (const Cube* cube : PlayState::list_Cube) {
        if (exists(cube) && cube->isEmpty && isForStraightFall(cube)) return true;
    }
    return false;
}

// Only slides the fall step would start count: a candy in a door entry leaves
// through the door, a locked or reserved one stays.
bool Fall::Fall_DiagnalPossible() {
    for (const Cube* cube : PlayState::list_Cube) {
        if (!exists(cube) || cube->hasBarrier() || cube->isDoorIn) continue;
        const Candy* candy = cube->getCandy();
        if (skippedByFallStep(cube, candy) || !candy->isDialogFallPossible()) continue;
        engine::log("XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX");
        engine::log("Fall_DiagnalPossible");
        return true;
    }
    return false;
}

bool Fall::hasTopFallEmpty() {
    for (const Cube* top : PlayState::list_TopCube) {
        if (top && !top->isDoorOut && top->isEmpty && top->spawnEnabled) return true;
    }
    return false;
}

bool Fall::Fall_TransPossible() {
    for (const Cube* cube : PlayState::list_Cube) {
        if (!exists(cube) || !cube->isDoorIn || !cube->hasCandy()) continue;
        const Cube* exit = PlayBoard::getCube(static_cast<int>(cube->doorPair));
        if (exit && exit->isAvailable()) {
            engine::log("Fall_TransPossible");
            return true;
        }
    }
    return false;
}

// A crushed cell refuses candies while it booms, so nothing is seen to fall
// into it yet; a door exit or a cell filled from the side has no other sign
// that it is still to be filled. The board has not settled until it may fill.
bool Fall::hasBoomingHole() {
    for (const Cube* cube : PlayState::list_Cube) {
        if (exists(cube) && cube->isBooming && cube->isEmpty) return true;
    }
    return false;
}

// ===== One candy =====

namespace {

// The two moves of one candy from the cell its position is in; the fall step
// finds that cell once for both.
bool fallStraightFrom(Candy* candy, const Cube* cube) {
    if (guard.frozen()) return false;
    Cube* target = Cube::getDownEndCube_plus(cube);
    if (!target) return false;
    candy->moveByForStraight(target);
    return true;
}

bool slideFrom(Candy* candy, const Cube* cube) {
    if (guard.frozen() || !cube) return false;
    const bool leftFirst = cube->row >= kLeftLines;
    Cube* target = slideTarget(cube, leftFirst);
    if (!target) target = slideTarget(cube, !leftFirst);
    if (!target) return false;
    candy->moveByForDiagonal(target);
    return true;
}

}  // namespace

bool Fall::One_StrFall(Candy* candy) { return candy && fallStraightFrom(candy, candy->getCube()); }

bool Fall::One_diagFall(Candy* candy) { return candy && slideFrom(candy, candy->getCube()); }

bool Fall::One_tranFall(Candy* candy) {
    if (!candy || guard.frozen()) return false;
    const Cube* cube = candy->getCube();
    if (!cube || !cube->isDoorIn) return false;
    Cube* exit = PlayBoard::getCube(static_cast<int>(cube->doorPair));
    if (!exit || !exit->isAvailable()) return false;
    candy->moveByForTrans(exit);
    return true;
}

// ===== The fall step =====

void PlayBoard::makeAllFall() { Fall::makeAllFall(); }

namespace {

// Whether cells may take a falling candy (Cube::isAvailable), each asked once
// while nothing has moved: a cell is asked by the candies above it and beside
// them, and the answers only change when the step starts a move.
class Availability {
public:
    Availability() { forget(); }

    bool of(const Cube* cube) {
        std::int8_t& answer = answers_[static_cast<std::size_t>(cube->row * kLines + cube->col)];
        // A filled cell is never free: told apart before the dearer question.
        if (answer == kNotAsked) answer = cube->isEmpty && cube->isAvailable() ? 1 : 0;
        return answer == 1;
    }
    void forget() { answers_.fill(kNotAsked); }
    // Asks every cell of the list; whether any could take a candy.
    bool askAll(const Cube* const* cubes, const std::size_t count) {
        bool any = false;
        for (std::size_t i = 0; i < count; ++i) any = of(cubes[i]) || any;
        return any;
    }

private:
    static constexpr std::int8_t kNotAsked = -1;
    std::array<std::int8_t, kLines * kLines> answers_;
};

// No cell below the candy's could take it, straight down (the first cell the
// fall would try) or to either side: the candy stays, as it does on nearly every
// step. Only the answers the straight fall and the slide would stop at are asked.
bool staysPut(const Cube* from, Availability& cells) {
    for (int col = from->col - 1; col >= 0; --col) {
        const Cube* under = PlayBoard::getCube(from->row, col);
        if (!under) continue;
        if (cells.of(under)) return false;
        break;
    }
    for (const int side : {-1, 1}) {
        const Cube* target = PlayBoard::getCube(from->row + side, from->col - 1);
        if (target && cells.of(target)) return false;
    }
    return true;
}

}  // namespace

// Bottom line first, so a candy over an emptied run falls the whole run at once.
void Fall::makeAllFall() {
    // The cells visible as the step starts, taken once: the step runs on most
    // frames of a turn, and the board's cells outlive it.
    std::array<Cube*, kLines * kLines> visible{};
    std::size_t count = 0;
    for (Cube* cube : PlayState::list_Cube) {
        if (exists(cube) && count < visible.size()) visible[count++] = cube;
    }
    // While candies fall the other cells are all filled or promised, and no
    // candy can move: the walk over the candies is for boards with room.
    Availability cells;
    if (!cells.askAll(visible.data(), count)) {
        topFall();
        return;
    }
    for (std::size_t i = count; i-- > 0;) {
        Cube* const cube = visible[i];
        Candy* candy = cube->getCandy();
        if (skippedByFallStep(cube, candy)) continue;
        bool moved = false;
        if (cube->isDoorIn) {
            moved = One_tranFall(candy);
        } else {
            const Cube* const from = candy->getCube();
            if (!from || staysPut(from, cells)) continue;
            moved = fallStraightFrom(candy, from) || slideFrom(candy, from);
        }
        if (moved) cells.forget();
    }
    topFall();
}

void Fall::topFall() {
    if (guard.frozen()) return;
    for (int row = 0; row < kLines; ++row) {
        Cube* top = PlayState::list_TopCube[static_cast<std::size_t>(row)];
        if (!top || top->isDoorOut || !top->isTop || !top->spawnEnabled || !top->isAvailable()) continue;
        engine::log("top fall available");
        std::vector<Cube*> cells = getDownNothingCubeList(top);
        std::reverse(cells.begin(), cells.end());
        const engine::RetainList<Candy> candies = addQueue(static_cast<int>(cells.size()), row);
        const std::size_t count = std::min(cells.size(), candies.size());
        for (std::size_t j = 0; j < count; ++j) {
            BoardEdit::setEmpty(cells[j], false);
            candies[j]->moveByForTop(cells[j]);
        }
    }
}

// ===== Straight or diagonal =====

bool Fall::isForStraightFall(const Cube* cube) {
    if (!exists(cube)) return false;
    if (cube->isTop && (!cube->spawnEnabled || isUnfedDoorOut(cube))) return false;
    if (cube->beForStraightOnly || cube->_isStraightCube) return true;
    const Cube* current = cube;
    for (int step = 0; step < kScanSteps; ++step) {
        const Cube* up = above(current);
        // At the top edge the line is fed only when its top cell spawns.
        if (!up) return feedsItsLine(current);
        // A candy in a door entry leaves through the door, never downwards.
        if (PlayBoard::hasStick(current, up) || !up->isExist() || up->hasBarrier() || isUnfedDoorOut(up) || up->isDoorIn) {
            return false;
        }
        if (up->hasCandy()) return true;
        current = up;
    }
    return true;
}

bool Fall::isOkForLeftDown(const Cube* cube) { return cornerIsOpen(cube, -1); }

bool Fall::isOkForRightDown(const Cube* cube) { return cornerIsOpen(cube, 1); }

// ===== Refill =====

std::vector<Cube*> Fall::getDownNothingCubeList(Cube* top) {
    std::vector<Cube*> cells{top};
    if (!exists(top) || !exists(below(top))) return cells;
    const PlayState::CubeLine line = PlayBoard::getCubeListByRow(top->row, true);
    for (Cube* cube : line) {
        if (cube->col > top->col) continue;
        const Cube* under = below(cube);
        if (PlayBoard::hasStick(cube, under)) break;
        if (cube == top) continue;
        if (!cube->isAvailable() || cube->isBooming) break;
        cells.push_back(cube);
        if (!exists(under)) break;
    }
    return cells;
}

engine::RetainList<Candy> Fall::addQueue(const int count, const int row) {
    engine::RetainList<Candy> made;
    const Cube* top = row >= 0 && row < kLines ? PlayState::list_TopCube[static_cast<std::size_t>(row)] : nullptr;
    if (!top || count <= 0) return made;
    const engine::Vec2 start = top->getPosition();
    const std::vector<int> colours = getRandomColorList(count);
    for (int i = 0; i < count; ++i) {
        const bool fruit = i == 0 && Flag::be_fruit_type && EnableMakeFruit();
        const int type = fruit ? getFruitType() : Candy::kCommon;
        const engine::Vec2 position(start.x, start.y + Flag::Len + static_cast<float>(i) * Flag::Len);
        Candy* candy = Candy::make(PlayState::layerCandy, position, colours[static_cast<std::size_t>(i)], type, false);
        if (!candy) continue;
        candy->setVisible(false);
        candy->setTag(kSpawnTag);
        candy->hideUntilReachingBoard();
        candy->fromTop = true;
        made.pushBack(candy);
    }
    for (Candy* candy : made) BoardEdit::list(candy);
    return made;
}

// With a single colour in play every candy of the column has that colour.
std::vector<int> Fall::getRandomColorList(const int count) {
    const int colours = colourCount();
    std::vector<int> list;
    for (int i = 0; i < count; ++i) {
        int colour = Tools::getRandom(colours);
        if (i > 0 && colours > 1) {
            const int previous = list.back();
            for (int draw = 0; draw < kColourDraws && colour == previous; ++draw) colour = Tools::getRandom(colours);
            if (colour == previous) colour = (previous + 1) % colours;
        }
        list.push_back(colour);
    }
    return list;
}

bool Fall::EnableMakeFruit() {
    bool enabled = false;
    if (!Candy::flag_fruit_flying) {
        const int fruits = countFruits(0);
        const int moves = Flag::flag_boom_swaptimes;
        enabled = fruits == 0 || (fruits == 1 && (moves == 1 || moves % kFruitPace == 0));
    }
    engine::log("%s", enabled ? "fruit enable fall." : "fruit enable fall-not.");
    return enabled;
}

int Fall::getFruitType() {
    const int need0 = Flag::num_target_fruit0 - Flag::num_usr_fruit0 - countFruits(Candy::kFruit0);
    const int need1 = Flag::num_target_fruit1 - Flag::num_usr_fruit1 - countFruits(Candy::kFruit1);
    if (need0 != 0 && need1 != 0) return Candy::kFruit0 + Tools::getRandom(10) % 2;
    if (need0 == 0 && need1 == 0) return Candy::kCommon;
    return need0 == 0 ? Candy::kFruit1 : Candy::kFruit0;
}
