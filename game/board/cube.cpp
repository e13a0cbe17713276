/*
 * Implements a board cell: its shade picture, the questions asked of it, the passing on of a crush
 * and the booming period. Candies come from PlayState's table by row and col, barriers from
 * PlayBoard by position, so both must agree with the cell. setCrush hands a blast to the candy,
 * the lock or the barrier, then tries the two-hit cat and the brick. While isBooming is up a
 * scheduled tick counts, and its end sets Flag_En_Check_Fall to kFalling.
 */
#include "board/cube.h"

#include <array>
#include <cstdlib>
#include <optional>
#include <vector>

#include "board/blocker.h"
#include "board/board_edit.h"
#include "board/lock.h"
#include "board/play_board.h"
#include "board/rules_board.h"
#include "engine/core/actions.h"
#include "engine/core/layer.h"
#include "engine/core/sprite_frame_cache.h"
#include "engine/core/texture.h"
#include "engine/services/log.h"
#include "engine/widgets/timeline.h"
#include "pieces/candy.h"
#include "rules/blasts.h"
#include "rules/moves.h"
#include "state/check_marks.h"
#include "state/flag.h"
#include "state/game_state.h"

namespace {

constexpr int kMoving = 1;
constexpr double kBoomResetDelay = 0.3;
constexpr float kCombineEffectScale = 0.35f;

bool inGrid(int row, int col) { return row >= 0 && row < PlayState::kLines && col >= 0 && col < PlayState::kLines; }

// The range check guards the table index: a cell whose row or col lies off the grid has no candy.
Candy* slotCandy(const Cube* cube) {
    if (!cube || !inGrid(cube->row, cube->col)) return nullptr;
    return PlayState::array_candy[cube->row][cube->col];
}

}  // namespace

Cube* Cube::create() { return engine::createWith<Cube>(); }

Cube* Cube::make(engine::Node* parent, const engine::Vec2 position, const bool light) {
    Cube* cube = create();
    if (!cube) return nullptr;
    cube->showShade(light ? "cube1.png" : "cube2.png");
    cube->setPosition(position);
    if (parent) parent->addChild(cube);
    cube->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    BoardEdit::setEmpty(cube, true);
    cube->isBooming = false;
    // The tick counts only while the cell booms: the scheduler keeps its time
    // but does not call it otherwise, which is on nearly every frame of a level.
    cube->schedule([cube](float dt) { cube->update_sec(dt); }, kBoomTick, "update_sec", &cube->isBooming);
    return cube;
}

// Without its picture the cell still measures one cell edge, so the borders
// and the board geometry stay right.
void Cube::showShade(const std::string& pictureFile) {
    engine::Texture* texture = engine::TextureCache::instance().addImage(pictureFile);
    if (!texture) {
        engine::log("my-warning : %s is not exist.", pictureFile.c_str());
        setContentSize(engine::Size(Flag::Len, Flag::Len));
        return;
    }
    texture->setAliasTexParameters();
    setTexture(texture);
    const float width = getContentSize().width;
    // Brings a picture of any width to one cell edge: with Len at 80, a picture 100 wide is scaled
    // by 0.8.
    if (width > 0) setScale(Flag::Len / width);
}

// --- Queries ---

Candy* Cube::getCandy() const {
    if (covered) return nullptr;
    return candyInSlot();
}

Candy* Cube::candyInSlot() const { return slotCandy(this); }

bool Cube::hasCandy() const { return isExist() && hasWhat == kCandy; }

bool Cube::hasIce() const { return isExist() && hasWhat == kIce; }

bool Cube::hasMoveable() const { return isExist() && hasWhat == kCat; }

bool Cube::hasLock() const {
    if (!isExist()) return false;
    // Reads the slot itself, because getCandy would hide a locked candy in a covered cell.
    const Candy* candy = candyInSlot();
    return candy && candy->isLocked;
}

engine::Sprite* Cube::barrierObject() const { return PlayBoard::getBarrier(getPosition()); }

bool Cube::hasBarrier() const { return isExist() && barrierObject() != nullptr; }

bool Cube::isAvailable() const {
    if (!isExist() || isBooming || !isEmpty || barrierObject()) return false;
    const Candy* candy = candyInSlot();
    // A moving candy, or one hidden by a cover, does not keep others out; a resting candy in an
    // open cell does, even if isEmpty is still up.
    return covered || !candy || candy->moveState == kMoving;
}

int Cube::getCubeIndex() const {
    for (int r = 0; r < PlayState::kLines; ++r) {
        for (int c = 0; c < PlayState::kLines; ++c) {
            // Indices run up the rows, starting from the last column: on 9 lines, row 2 gives 0 +
            // 2 = 2 in column 8 and 9 + 2 = 11 in column 7.
            if (PlayState::array_cube[r][c] == this) return PlayState::kLines * (PlayState::kLines - 1 - c) + r;
        }
    }
    return -1;
}

bool Cube::hasStick(const Cube* other) const {
    // setBorder records a stick in both cells, so an empty list on either side settles the answer
    // before getCubeIndex has to scan the board twice.
    if (!isExist() || !other || !other->isExist() || stickList.empty() || other->stickList.empty()) return false;
    const float mine = static_cast<float>(getCubeIndex());
    const float theirs = static_cast<float>(other->getCubeIndex());
    for (const Stick& stick : stickList) {
        // A stick holds its pair in the order of the cell that made it, so both orders are tried.
        // Cell indices are small whole numbers, which floats hold exactly, so == is reliable.
        if ((stick.x == mine && stick.y == theirs) || (stick.x == theirs && stick.y == mine)) return true;
    }
    return false;
}

// --- Possible-move test ---

Candy* Cube::hasMatch() const {
    // The rules answer with a place, not an object, so the candy is then looked up on the live
    // board.
    const std::optional<rules::Place> partner = rules::movePartner(rules_board::read(), rules_board::placeOf(*this));
    if (!partner) return nullptr;
    return PlayBoard::getCube(partner->row, partner->col)->getCandy();
}

// --- Crush entry points ---

void Cube::setCrush() {
    Candy* candy = getCandy();
    // A candy that is moving, being made or already marked for a crush fails this test, and the
    // blast goes on to the lock and barrier branches.
    if (isExist() && candy && hasWhat == kCandy && !candy->isReadyCrush && candy->moveState != kMoving &&
        !candy->isMaking) {
        // A type that stands a blast still takes this branch, so it stays and neither lock nor
        // barrier is tried.
        if (!rules::standsBlast(candy->type)) Candy::doCrush(candy);
    } else if (hasLock()) {
        Lock::doCrush(Lock::get(getPosition()));
    } else {
        setBarrierCrush();
    }
    // Only a blast splits a two-hit cat; crushes beside it leave it be.
    Blocker* cat = Blocker::of(barrierObject());
    // The barrier is read after the branches above, so a blocker they have just changed is judged
    // by its new state.
    if (hasWhat == kCat && cat && cat->kind() == BlockerKind::kCat && cat->layersLeft() == 2) cat->hit();
    if (hasWhat == kNothing) setBrickCrush();
    Flag::flag_update_target = true;
}

void Cube::setBarrierCrush() {
    if (engine::Sprite* barrier = barrierObject()) hitBarrierObject(barrier);
    // The barrier is hit first and covered is read afterwards, so a cover that this hit has
    // cleared no longer shields the wx piece.
    if (!hasWx) return;
    engine::log("wenxiang....crush");
    if (!covered) crushWx();
}

void Cube::hitBarrierObject(engine::Sprite* barrier) {
    engine::log("barrier crush : %s", barrier->getName().c_str());
    Blocker* blocker = Blocker::of(barrier);
    // The same test holds for a blast on the cell itself, since setCrush comes through here too.
    if (!blocker || !blocker->isHitBesideACrush()) return;
    const bool upperIce = blocker->kind() == BlockerKind::kIce && blocker->layersLeft() == 2;
    if (upperIce) engine::log("///////ice shang crush///////");
    blocker->hit();
}

// Only the wx piece itself goes: a mark that has lost its piece never takes
// the candy or the growing special that now stands in the cell.
void Cube::crushWx() {
    Candy* wx = candyInSlot();
    if (wx && wx->isWX) wx->doCrush_wx();
}

void Cube::setBrickCrush() {
    if (!inGrid(row, col)) return;
    Blocker* brick = Blocker::of(PlayState::array_bottom[row][col]);
    if (brick && brick->kind() == BlockerKind::kBrick) brick->hit();
}

// --- Booming ---

void Cube::update_sec(float) {
    // Outside kPlaying the count stands still, and booming later goes on from where it stopped.
    if (PlayState::STATE_OF_GAME != GameState::kPlaying || !isBooming) return;
    // The test sees the count before it is raised: ticks reading 0 to 29 pass, and the one reading
    // 30 ends the booming.
    if (boomCount++ == kBoomTicks) endBooming();
}

void Cube::endBooming() {
    isBooming = false;
    // The next booming must start from zero, or it would end early.
    boomCount = 0;
    Flag::Flag_En_Check_Fall = FallCheck::kFalling;
}

void Cube::resetboomming() {
    // This delay runs beside the count in update_sec; whichever finishes first lowers isBooming.
    runAction(engine::Sequence::create(engine::DelayTime::create(kBoomResetDelay), engine::CallFunc::create([this] {
                                           isBooming = false;
                                           Flag::Flag_En_Check_Fall = FallCheck::kFalling;
                                       })));
}

// --- Static utilities ---

engine::RetainList<Cube> Cube::getLingXingList(const Cube* centre, const engine::RetainList<Cube>& cells) {
    engine::RetainList<Cube> rings;
    if (!centre) return rings;
    rules::Places places;
    // ringOrder answers with indices into places, so this list must keep the order of cells, one
    // entry for each.
    for (const Cube* cell : cells) places.push_back(rules_board::placeOf(*cell));
    for (const int i : rules::ringOrder(rules_board::placeOf(*centre), places)) {
        rings.pushBack(cells[static_cast<std::size_t>(i)]);
    }
    return rings;
}

// Plays once where a special has just been made, then goes away.
void Cube::Animation_hecheng(const engine::Vec2 position) {
    // The effect is only decoration: without an animation layer it is left out.
    if (!PlayState::layerAnimation) return;
    engine::Timeline::playOnce("csb_effect1/effect_hecheng.csb", *PlayState::layerAnimation, position,
                               kCombineEffectScale);
}
