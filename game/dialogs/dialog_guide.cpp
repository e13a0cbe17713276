/*
 * Builds a hidden overlay from the lesson of the current level: a hint picture, and copies of
 * candies placed over the real ones. update counts frames and shows the overlay when its moment
 * comes. A drag on a pulsing copy goes to onDragged, and the first movement in the right direction
 * ends in swapAndGo, which names the real pair in PlayState, raises GameSwap::flag_swap and
 * removes the overlay. The copies are only pictures; the candies on the board are not moved here.
 */
#include "dialogs/dialog_guide.h"

#include <algorithm>
#include <array>
#include <vector>

#include "board/cube.h"
#include "board/play_board.h"
#include "dialogs/dialog_button.h"
#include "dialogs/dialog_target.h"
#include "engine/core/actions.h"
#include "engine/core/input.h"
#include "engine/core/sprite.h"
#include "engine/services/log.h"
#include "pieces/candy.h"
#include "pieces/game_swap.h"
#include "state/art.h"
#include "state/flag.h"

namespace {

constexpr engine::Color4B kShade{0, 0, 0, 150};
constexpr float kCopyWidth = 0.9f;  // of a cell
constexpr float kPulse = 1.1f;
constexpr double kPulseHalf = 0.8;
constexpr float kSmallPhoneDrop = 0.1f;  // of the screen height
constexpr float kBubbleGap = 0.25f;      // of a cell, between the bubble and the board

// One level's lesson. Cells are given by the numbers PlayBoard::getCube takes. Each candy of the
// pair has a tag pointing towards the other, so the player may drag either one.
struct Lesson {
    const char* picture;
    float x;       // of the screen width
    float height;  // e in the hint's height
    std::vector<int> copies;
    int first;
    int firstTag;
    int partner;
    int partnerTag;
};

// Ordered by level. In the first lesson the candy of cell 49 goes up into cell 40, between the
// copied cells 39 and 41; a cell's number is 9 less than that of the cell below it.
const std::array<Lesson, 5> kLessons = {{
    {"guide1.png", 0.5f, 0.75f, {39, 41}, 49, DialogGuide::kUp, 40, DialogGuide::kDown},
    {"guide2.png", 0.6f, 0.68f, {47, 48, 50, 49, 57}, 57, DialogGuide::kUp, 48, DialogGuide::kDown},
    {"guide3.png", 0.4f, 0.72f, {39, 46, 47, 48, 57, 66}, 48, DialogGuide::kUp, 39, DialogGuide::kDown},
    {"guide4.png", 0.4f, 0.65f, {58, 65, 66, 67, 68, 69}, 67, DialogGuide::kUp, 58, DialogGuide::kDown},
    {"guide5.png", 0.65f, 0.75f, {}, 10, DialogGuide::kRight, 11, DialogGuide::kLeft},
}};

// Null for a level without a lesson.
const Lesson* lessonOf(const int level) {
    // Levels count from 1: level 5 reads index 4, while 0 and 6 give null.
    if (level < 1 || level > static_cast<int>(kLessons.size())) return nullptr;
    return &kLessons[static_cast<std::size_t>(level - 1)];
}

// Any movement the tag's way counts.
bool isTheWay(const engine::Vec2 delta, const int tag) {
    // Only the sign along the tag's own axis counts, with y growing upward: a drag of 30 sideways
    // and 1 up still passes for kUp.
    switch (tag) {
        case DialogGuide::kDown: return delta.y < 0;
        case DialogGuide::kUp: return delta.y > 0;
        case DialogGuide::kLeft: return delta.x < 0;
        case DialogGuide::kRight: return delta.x > 0;
        default: return false;
    }
}

// Still standing on its cell, as the set-up left it.
bool isOnBoard(Candy* candy) {
    // Both links must agree: the candy names its cube, and the board's array names the same candy
    // for that cube. A null candy, or one without a cube, fails.
    const Cube* cube = candy ? candy->getCube() : nullptr;
    return cube && PlayState::array_candy[cube->row][cube->col] == candy;
}

Candy* candyIn(const int k) {
    const Cube* cube = PlayBoard::getCube(k);
    return cube ? PlayState::array_candy[cube->row][cube->col] : nullptr;
}

}  // namespace

int DialogGuide::step = 0;
engine::Sprite* DialogGuide::bg = nullptr;
engine::Size DialogGuide::size;
// One set of points serves both pulsing copies, in the own space of the copy being touched.
engine::Vec2 DialogGuide::pStart;
engine::Vec2 DialogGuide::pMove;
engine::Vec2 DialogGuide::pEnd;

DialogGuide* DialogGuide::make(engine::Node* parent) {
    // The count is static and would otherwise carry on from an earlier overlay.
    step = 0;
    DialogGuide* guide = engine::createWith<DialogGuide>();
    if (guide && parent) parent->addChild(guide);
    return guide;
}

// An overlay that goes with its scene takes its handles with it.
DialogGuide::~DialogGuide() {
    // Handles that already belong to a newer overlay are left alone.
    if (PlayState::dialogGuide == this) PlayState::dialogGuide = nullptr;
    if (bg && bg == hint_) bg = nullptr;
}

bool DialogGuide::init() {
    if (!initWithColor(kShade)) return false;
    swallowTouches();
    size = PlayState::layerAnimation ? PlayState::layerAnimation->getContentSize() : getContentSize();
    makeUi();
    makeCandy();
    setVisible(false);
    // The updates must run while the overlay is invisible, since they are what makes it appear.
    scheduleUpdate();
    return true;
}

// Nothing under the overlay can be touched while it shows.
void DialogGuide::swallowTouches() { addTouchListener(engine::TouchListener::createSwallowingAll()); }

void DialogGuide::makeUi() {
    const Lesson* lesson = lessonOf(PlayState::GAME_LEVEL);
    if (!lesson) return;
    hint_ = Art::picture(lesson->picture);
    // Without its picture the lesson still works, as makeCandy adds the copies on its own.
    if (!hint_) return;
    bg = hint_;
    // With a screen 1000 high, scaleY 0.85 and height 0.75 this gives 1000 * (0.05 + 0.75) = 800;
    // a small phone then takes off 100.
    float y = Flag::WIN_H * ((1 - Flag::scaleY) / 3 + lesson->height);
    if (Flag::beSmallPhone) {
        y -= kSmallPhoneDrop * Flag::WIN_H;
        hint_->setScale(Flag::scaleY);
    }
    hint_->setPosition(lesson->x * Flag::WIN_W, y);
    addChild(hint_);
    // Comes last because it measures the bubble at its final scale and place.
    placeClearOfBoard(hint_);
}

std::vector<engine::Rect> DialogGuide::visibleCells() const {
    std::vector<engine::Rect> cells;
    for (const Cube* cube : PlayState::list_Cube) {
        if (!cube || !cube->isExist() || !cube->getParent()) continue;
        // From the cube's parent through world space into the overlay's space, where the boxes can
        // be compared with the hint's bounding box.
        const engine::Vec2 centre = convertToNodeSpace(cube->getParent()->convertToWorldSpace(cube->getPosition()));
        cells.emplace_back(centre.x - Flag::Len / 2, centre.y - Flag::Len / 2, Flag::Len, Flag::Len);
    }
    return cells;
}

// The bubble keeps its place unless it would hide a cell of the board the
// player must see; then it goes under the board, or else over it (below the
// HUD), wherever it fits whole on the screen.
void DialogGuide::placeClearOfBoard(engine::Sprite* hint) const {
    const std::vector<engine::Rect> cells = visibleCells();
    if (cells.empty()) return;
    const auto hidesACell = [&cells](const engine::Rect& box) {
        return std::any_of(cells.begin(), cells.end(), [&box](const engine::Rect& cell) {
            // Strict comparisons: boxes that only touch along an edge do not count as overlapping.
            return box.minX() < cell.maxX() && cell.minX() < box.maxX() && box.minY() < cell.maxY() &&
                   cell.minY() < box.maxY();
        });
    };
    if (!hidesACell(hint->getBoundingBox())) return;
    float bottom = cells.front().minY();
    float top = cells.front().maxY();
    for (const engine::Rect& cell : cells) {
        bottom = std::min(bottom, cell.minY());
        top = std::max(top, cell.maxY());
    }
    const engine::Size box = hint->getBoundingBox().size;
    const float halfW = 0.5f * box.width;
    // Keeps both sides on the screen: a bubble 400 wide on a screen of 640 gets x between 200 and
    // 440. For a bubble wider than the screen both bounds become the middle, which centres it and
    // keeps the lower bound from exceeding the upper, as std::clamp requires.
    const float x = std::clamp(hint->getPositionX(), std::min(halfW, 0.5f * Flag::WIN_W),
                               std::max(Flag::WIN_W - halfW, 0.5f * Flag::WIN_W));
    const float hudBottom = Flag::WIN_H - Art::plateHeight();
    const float gap = kBubbleGap * Flag::Len;
    // Both candidates are centre heights. With the board's bottom at 300, cells of 60 and a bubble
    // 200 high, the gap is 15 and the centre 185; the lower edge is then at 85, so it fits.
    const float under = bottom - gap - 0.5f * box.height;
    const float over = top + gap + 0.5f * box.height;
    if (under - 0.5f * box.height >= 0) {
        hint->setPosition(x, under);
    } else if (over + 0.5f * box.height <= hudBottom) {
        hint->setPosition(x, over);
    } else {
        hint->setPosition(x, std::max(0.5f * box.height, under));  // a board that fills the screen: as low as it goes
    }
}

// Copies of cells that are also in the pair lie under the pulsing ones.
void DialogGuide::makeCandy() {
    const Lesson* lesson = lessonOf(PlayState::GAME_LEVEL);
    if (!lesson) return;
    for (const int k : lesson->copies) copyCandy(k);
    addPulsingCopy(lesson->first, lesson->firstTag, first_);
    addPulsingCopy(lesson->partner, lesson->partnerTag, partner_);
    PlayState::candyStart = first_.get();
    PlayState::candyEnd = partner_.get();
}

engine::Sprite* DialogGuide::copyCandy(const int k) {
    const Cube* cube = PlayBoard::getCube(k);
    const std::string frame = getResFromCube(cube);
    // A null cube also gives an empty name, so cube can be used freely below.
    if (frame.empty()) return nullptr;
    engine::Sprite* copy = Flag::getSprite(frame);
    if (!copy) return nullptr;
    const float width = copy->getContentSize().width;
    // A picture 100 wide on cells of 60 gets scale 0.54. Without a width there is nothing to
    // divide by, and the scale stays as it is.
    if (width > 0) copy->setScale(kCopyWidth * Flag::Len / width);
    copy->setPosition(convertToNodeSpace(cube->getParent()->convertToWorldSpace(cube->getPosition())));
    addChild(copy);
    return copy;
}

void DialogGuide::addPulsingCopy(const int k, const int tag, engine::RefPtr<Candy>& candy) {
    // The reference keeps the real candy alive, so swapAndGo can still examine it after it has
    // left the board. It is taken even when no copy can be made.
    candy = candyIn(k);
    engine::Sprite* copy = copyCandy(k);
    if (!copy) return;
    makeScaleAction(copy);
    copy->setTag(tag);
    handleSprite(copy, tag);
}

std::string DialogGuide::getResFromCube(const Cube* cube) {
    const Candy* candy = cube ? PlayState::array_candy[cube->row][cube->col] : nullptr;
    return candy ? Candy::getRes(candy->color, candy->type) : std::string();
}

void DialogGuide::makeScaleAction(engine::Sprite* sprite) {
    if (!sprite) return;
    // The scale copyCandy has set is the resting one, so sizing must come before the pulse: 0.54
    // grows to 0.594 in 0.8 s and returns in another 0.8 s.
    const float scale = sprite->getScale();
    sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(kPulseHalf, kPulse * scale), engine::ScaleTo::create(kPulseHalf, scale))));
}

void DialogGuide::handleSprite(engine::Sprite* copy, const int tag) {
    pStart = pEnd = pMove = engine::Vec2(0, 0);
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [copy](engine::Touch* touch) {
        const engine::Vec2 local = copy->convertToNodeSpace(touch->getLocation());
        if (!DialogButton::isInside(copy, local)) return false;
        pStart = local;
        engine::log("touch begin");
        return true;
    };
    listener->onTouchMoved = [this, copy, tag](engine::Touch* touch) { onDragged(copy, tag, touch->getLocation()); };
    copy->addTouchListener(listener);
}

// A drag that leaves the copy before going the right way does nothing.
void DialogGuide::onDragged(engine::Sprite* copy, const int tag, const engine::Vec2 point) {
    const engine::Vec2 local = copy->convertToNodeSpace(point);
    // done_ keeps later movements of the same touch from asking for a second swap.
    if (done_ || !DialogButton::isInside(copy, local)) return;
    pMove = local;
    // Measured from where the touch began and not from the last movement, so a slow drag adds up.
    const engine::Vec2 delta = pMove - pStart;
    if (!isTheWay(delta, tag)) return;
    engine::log("youxiao.................. dx = %f, dy = %f, x = %f, y = %f", delta.x, delta.y, local.x, local.y);
    swapAndGo();
}

// The board may have been touched while the overlay was hidden; the lesson
// swaps its own pair whatever the player held then.
void DialogGuide::swapAndGo() {
    done_ = true;
    Flag::flag_touch_start = true;
    // If either candy has left its cell no swap is requested, but the overlay still goes, so the
    // player is not stuck behind it.
    if (isOnBoard(first_.get()) && isOnBoard(partner_.get())) {
        PlayState::candyStart = first_.get();
        PlayState::candyEnd = partner_.get();
        GameSwap::flag_swap = true;
    }
    if (PlayState::dialogGuide == this) PlayState::dialogGuide = nullptr;
    // Must stay last: leaving the parent may destroy the overlay, and no member may be used after
    // that.
    removeFromParent();
}

void DialogGuide::update(float) {
    const int before = step++;
    // Counting from 0, the fifteenth update sees 14. The test is for equality, so if flag_over is
    // not set in that very frame, the overlay stays hidden until the count is started again.
    if (before != kShowAtStep || !DialogTarget::flag_over) return;
    engine::log("dialog guide visible.");
    setVisible(true);
    DialogTarget::flag_over = false;
}
