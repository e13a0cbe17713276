// How a candy travels: straight falls, diagonal slides, entries from above the
// board and door passages, what it does when it arrives, the nudges of a
// refused swap and of the hint, and a fruit's flight to its goal counter.

#include <algorithm>
#include <cmath>

#include "board/board_edit.h"
#include "board/cube.h"
#include "board/fall.h"
#include "board/play_board.h"
#include "engine/core/actions.h"
#include "engine/core/layer.h"
#include "engine/core/sprite.h"
#include "engine/services/log.h"
#include "engine/widgets/particle_system.h"
#include "pieces/candy.h"
#include "state/check_marks.h"
#include "state/flag.h"
#include "state/game_state.h"
#include "state/sound_id.h"

namespace {

// Seconds per cell of travel, and the shortest a move may take.
constexpr double kStraightPerCell = 0.17 * 0.7;
constexpr double kStraightQuick = 0.2;   // a straight fall quicker than this ...
constexpr double kStraightShort = 0.22;  // ... takes this long instead
constexpr double kDiagonalPerCell = 0.1 * 0.5;
constexpr double kDiagonalQuick = 0.1;
constexpr double kDiagonalShort = 0.18;
constexpr double kTopPerCell = 0.18 * 0.7;
constexpr double kTopShortest = 0.2;
constexpr double kDoorHalf = 0.1;

constexpr float kBounceHeight = 5;
constexpr double kBounceHalf = 0.1;
constexpr int kBounceTag = 9998;

constexpr double kNudgeHalf = 0.1;
constexpr float kStickNudge = 1.0f / 3;
constexpr float kHintNudge = 1.0f / 5;
constexpr double kHintRest = 2.0;
constexpr int kHintNudgeTag = 9999;

constexpr double kFruitFlightShort = 0.2;
constexpr double kFruitFlightLong = 0.5;
constexpr float kStarScale = 0.3f;
constexpr int kStarZ = 2;

double cellsOf(const float distance) { return std::fabs(distance / Flag::Len); }

// At 0.119 seconds a cell, a one-cell fall would take 0.119, which is under 0.2 and so becomes
// 0.22, while two cells keep their 0.238. The replacement is larger than the threshold, so the
// result jumps there instead of levelling off.
double straightDuration(const float dy) {
    const double d = cellsOf(dy) * kStraightPerCell;
    return d < kStraightQuick ? kStraightShort : d;
}

double diagonalDuration(const float distance) {
    const double d = cellsOf(distance) * kDiagonalPerCell;
    return d < kDiagonalQuick ? kDiagonalShort : d;
}

// A plain floor: one cell gives 0.126 and is raised to 0.2, two cells give 0.252.
double topDuration(const float dy) { return std::max(cellsOf(dy) * kTopPerCell, kTopShortest); }

void countFruitHome(const int fruitType) {
    Flag::flag_update_target = true;
    if (fruitType == Candy::kFruit0) {
        ++Flag::num_usr_fruit0;
    } else {
        ++Flag::num_usr_fruit1;
    }
    Candy::flag_fruit_flying = false;
    Flag::Flag_En_Check_Crush = CrushCheck::kExamine;
    Flag::FLAG_OTHERS = true;
}

}  // namespace

// ===== Starting a move =====

void Candy::startMoving() {
    stopActionByTag(kBounceTag);  // a candy still bouncing may be sent on at once
    // The state is 1 while travelling, 2 from takeCell until the candy settles, and then 0. A
    // candy sent on straight from its arrival goes from 2 back to 1.
    moveState = 1;
}

void Candy::leaveCell(Cube* source) {
    if (!source) return;
    BoardEdit::setContent(source, Cube::kNothing);
    BoardEdit::setEmpty(source, true);
    if (PlayState::array_candy[source->row][source->col] == this) BoardEdit::setCandy(source->row, source->col, nullptr);
    source->hasWx = false;
}

void Candy::moveByForStraight(Cube* target) {
    if (!target) return;
    startMoving();
    Cube* source = getCube();
    leaveCell(source);
    if (source) source->setStraightOnly();
    BoardEdit::setEmpty(target, false);
    const double duration = straightDuration(target->getPositionY() - getPositionY());
    runAction(engine::Sequence::create(engine::MoveTo::create(duration, target->getPosition()),
                                       engine::CallFunc::create([this] { CallBack_Straight(); })));
}

void Candy::moveByForDiagonal(Cube* target) {
    if (!target) return;
    startMoving();
    leaveCell(getCube());
    BoardEdit::setEmpty(target, false);
    const double duration = diagonalDuration(target->getPosition().distance(getPosition()));
    runAction(engine::Sequence::create(engine::MoveTo::create(duration, target->getPosition()),
                                       engine::CallFunc::create([this] { CallBack_Diagonal(); })));
}

void Candy::moveByForTop(Cube* target) {
    if (!target) return;
    startMoving();
    BoardEdit::setEmpty(target, false);
    const double duration = topDuration(target->getPositionY() - getPositionY());
    runAction(engine::Sequence::create(engine::MoveTo::create(duration, target->getPosition()),
                                       engine::CallFunc::create([this] { CallBack_Top(); })));
}

// The candy sinks through the bottom of the entry, then drops into the exit from its top edge.
void Candy::moveByForTrans(Cube* target) {
    if (!target) return;
    startMoving();
    Cube* source = getCube();
    leaveCell(source);
    BoardEdit::setEmpty(target, false);
    transFromCube = source;
    transToCube = target;
    isTransOut = true;
    watching_ = true;
    target->goodDoorOut = false;
    runAction(engine::Sequence::create(engine::MoveBy::create(kDoorHalf, engine::Vec2(0, -Flag::Len)),
                                       engine::CallFunc::create([this] { CallBack_Trans_In(); })));
}

// ===== Arriving =====

void Candy::CallBack_Straight() { arrive(Arrival::Straight); }

void Candy::CallBack_Diagonal() { arrive(Arrival::Diagonal); }

void Candy::CallBack_Top() { arrive(Arrival::Top); }

void Candy::CallBack_Trans_In() {
    // Cleared before the jump to the exit, so that update no longer compares the candy's height
    // with the entry it has left.
    isTransOut = false;
    if (!transToCube) return;
    setPosition(transToCube->getPosition() + engine::Vec2(0, Flag::Len));
    runAction(engine::Sequence::create(engine::MoveTo::create(kDoorHalf, transToCube->getPosition()),
                                       engine::CallFunc::create([this] { CallBack_Trans_Out(); })));
}

void Candy::CallBack_Trans_Out() { arrive(Arrival::Door); }

// The shared end of all four kinds of travel. The order matters: the cell is taken first, then a
// fruit on an exit leaves, then a further fall is tried, then a group crush, and a candy with none
// of these comes to rest. A candy that can still fall therefore does not crush groups on the way.
void Candy::arrive(const Arrival how) {
    Cube* cube = getCube();
    if (!cube) {
        engine::log("a candy arrived off the board at (%f, %f)", getPositionX(), getPositionY());
        moveState = 0;
        return;
    }
    takeCell(cube, how);
    if (isFruit() && cube->isFruitExit) {
        runFruitAction();
        // Return at once: runFruitAction drops the candy from its parent and from list_Candy,
        // which can release it, so no member may be used afterwards.
        return;
    }
    if (Fall::One_StrFall(this) || Fall::One_diagFall(this)) return;
    if (makeGroupCrush()) return;
    comeToRest(cube, how);
}

void Candy::takeCell(Cube* cube, const Arrival how) {
    // The whole cell is claimed again: a crush that reached the cell while the
    // candy was on its way marked it empty, and gravity would send a second one.
    BoardEdit::put(cube, this);
    cube->beForStraightOnly = false;
    moveState = 2;
    // Every arrival marks the wx piece's cell: its crush is reached through that mark.
    if (isWX || type == kWx) cube->hasWx = true;
    if (how == Arrival::Top) {
        hideUntilOnBoard = false;
        setClipRect(std::nullopt);
    }
    if (how == Arrival::Top || how == Arrival::Door) setVisible(true);
}

void Candy::comeToRest(Cube* cube, const Arrival how) {
    // Snaps to the exact cell position before the bounce, whose two relative steps return to
    // wherever they started.
    setPosition(cube->getPosition());
    fromTop = false;
    // A diagonal arrival settles at once without a bounce, while the others stay in state 2 until
    // the bounce's callback, 0.2 seconds later.
    if (how == Arrival::Diagonal) {
        moveState = 0;
    } else {
        doSringAction();
    }
    if (how != Arrival::Door && cube->isDoorIn) cube->checkGoodDoorOut();
}

void Candy::doSringAction() {
    engine::Action* bounce = engine::Sequence::create(engine::MoveBy::create(kBounceHalf, engine::Vec2(0, kBounceHeight)),
                                                      engine::MoveBy::create(kBounceHalf, engine::Vec2(0, -kBounceHeight)),
                                                      engine::CallFunc::create([this] {
                                                          moveState = 0;
                                                          isIncluded = false;
                                                          isReadyCrush = false;
                                                      }));
    bounce->setTag(kBounceTag);
    runAction(bounce);
}

void Candy::stopBounce() {
    if (!getActionByTag(kBounceTag)) return;
    stopActionByTag(kBounceTag);
    if (const Cube* cube = getCube()) setPosition(cube->getPosition());
    moveState = 0;
    isIncluded = false;
    isReadyCrush = false;
}

// ===== Board-wide questions =====

bool Candy::hasMoving() {
    return std::any_of(PlayState::list_Candy.begin(), PlayState::list_Candy.end(),
                       [](const Candy* candy) { return candy->moveState == 1; });
}

bool Candy::isDialogFallPossible() const {
    const Cube* cube = getCube();
    if (!cube) return false;
    // Asked of every candy while the board settles: whether the cell below is
    // free is the cheapest question and usually settles it.
    const auto open = [cube](const int side) {
        const Cube* target = PlayBoard::getCube(cube->row + side, cube->col - 1);
        if (!target || !target->isAvailable()) return false;
        const bool cornerOpen = side < 0 ? Fall::isOkForLeftDown(cube) : Fall::isOkForRightDown(cube);
        return cornerOpen && !Fall::isForStraightFall(target);
    };
    return open(-1) || open(1);
}

// ===== Visibility while playing =====

void Candy::update(float) {
    if (PlayState::STATE_OF_GAME != GameState::kPlaying) return;
    if (hideUntilOnBoard) showOnReachingBoard();
    if (isTransOut) hideInsideDoor();
    watching_ = hideUntilOnBoard || isTransOut;
}

// A new candy slides in from behind the board's top edge over its line: it
// shows once its lower edge passes the edge and is cut at the edge until it
// has landed in the top cell.
void Candy::showOnReachingBoard() {
    const int line = static_cast<int>((getPositionX() - PlayState::P_Zero.x) / Flag::Len);
    if (line < 0 || line >= PlayState::kLines) return;
    const Cube* top = PlayState::list_TopCube[static_cast<std::size_t>(line)];
    if (!top) return;
    const float edge = top->getPositionY() + Flag::Len / 2;
    const engine::Rect box = getBoundingBox();
    if (!isVisible() && box.minY() > edge) return;
    setVisible(true);
    const engine::Size& own = getContentSize();
    const float scaleY = getScaleY() != 0 ? getScaleY() : 1.0f;
    const float below = (edge - box.minY()) / scaleY;  // of the candy's own height, under the edge
    setClipRect(engine::Rect(-own.width, -own.height, 3 * own.width, own.height + std::max(0.0f, below)));
}

void Candy::hideInsideDoor() {
    // Sinking covers one cell in 0.1 seconds, so the quarter-cell mark is passed after about
    // 0.025. Clearing isTransOut below makes the hiding happen once per passage.
    if (!transFromCube || getPositionY() > transFromCube->getPositionY() - Flag::Len / 4) return;
    setVisible(false);
    isTransOut = false;
}

// ===== Nudges =====

void Candy::doStickAction(const Cube* cube) {
    if (!cube) return;
    const engine::Vec2 nudge = (cube->getPosition() - getPosition()) * kStickNudge;
    runAction(
        engine::Sequence::create(engine::MoveBy::create(kNudgeHalf, nudge), engine::MoveBy::create(kNudgeHalf, -nudge)));
}

void Candy::doStickAction_forever(const Cube* cube) {
    if (!cube) return;
    const engine::Vec2 nudge = (cube->getPosition() - getPosition()) * kHintNudge;
    // One round takes 2.2 seconds, 0.2 of movement and 2 of rest, and repeats until the action is
    // stopped; the tag lets it be found for that.
    engine::Action* hint = engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveBy::create(kNudgeHalf, nudge), engine::MoveBy::create(kNudgeHalf, -nudge),
                                 engine::DelayTime::create(kHintRest)));
    hint->setTag(kHintNudgeTag);
    runAction(hint);
}

// ===== Fruit =====

// The fruit leaves the board at once; a plain picture of it flies to its goal
// counter, which rises when the flight ends.
void Candy::runFruitAction() {
    const int fruitType = type;
    const engine::Vec2 from = getPosition();
    const engine::Vec2 to = fruitType == kFruit0 ? Flag::p_Target_f0 : Flag::p_Target_f1;
    const double duration = from.distance(to) < Flag::WIN_H / 2 ? kFruitFlightShort : kFruitFlightLong;

    freeCellForExit();
    flag_fruit_flying = true;
    engine::Sprite* flier = Flag::getSprite(getRes(color, fruitType));
    if (!flier) flier = engine::Sprite::create();  // the count must not hang on a missing picture
    flier->setPosition(from);
    flier->setScale(baseScale);

    // Nothing of this candy is used once it is off the board and out of the list.
    removeFromParent();
    BoardEdit::unlist(this);

    if (!PlayState::layerAnimation_2) {
        countFruitHome(fruitType);
        makeFruitPartical(to);
    } else {
        PlayState::layerAnimation_2->addChild(flier);
        flier->runAction(engine::Sequence::create(engine::MoveBy::create(duration, to - from),
                                                  engine::CallFuncN::create([fruitType, to](engine::Node* node) {
                                                      node->removeFromParent();
                                                      countFruitHome(fruitType);
                                                      makeFruitPartical(to);
                                                  })));
    }
}

void Candy::freeCellForExit() {
    Cube* cube = getCube();
    if (!cube) return;
    BoardEdit::setEmpty(cube, true);
    cube->isBooming = true;
    cube->resetboomming();
    BoardEdit::setContent(cube, Cube::kNothing);
    if (PlayState::array_candy[cube->row][cube->col] == this) BoardEdit::setCandy(cube->row, cube->col, nullptr);
}

void Candy::makeFruitPartical(const engine::Vec2 position) {
    Flag::playSound(Sound::kFruitArrive);
    engine::ParticleSystem* stars = engine::ParticleSystem::create("particle_xingxing_star.plist");
    stars->setPosition(position);
    stars->setScale(kStarScale);
    stars->setAutoRemoveOnFinish(true);
    if (PlayState::layerAnimation) PlayState::layerAnimation->addChild(stars, kStarZ);
}
