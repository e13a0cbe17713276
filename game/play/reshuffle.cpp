// A board left without a possible move: the banner that says so, and the
// reshuffle that exchanges its free candies in random pairs.

#include "play/reshuffle.h"

#include <algorithm>
#include <random>
#include <vector>

#include "board/board_edit.h"
#include "board/cube.h"
#include "engine/base/ref.h"
#include "engine/core/actions.h"
#include "engine/core/layer.h"
#include "engine/core/sprite.h"
#include "pieces/candy.h"
#include "pieces/tools.h"
#include "state/check_marks.h"
#include "state/flag.h"
#include "state/sound_id.h"

namespace {

constexpr const char* kBannerFrame = "nomorematch.png";
constexpr double kBannerCross = 1.0;
constexpr double kBannerStay = 1.5;
constexpr double kBannerFade = 1.0;
constexpr int kMoving = 1;
constexpr int kArrived = 2;

// Locked candies, candies under ice, cream or a cat, fruit and wx pieces keep their places.
bool canBeReshuffled(const Candy* candy) {
    const Cube* cube = candy->getCube();
    if (!cube || !cube->hasCandy() || cube->covered) return false;
    if (Reshuffle::array_candy[cube->row][cube->col] != candy) return false;
    return Candy::isNormal(candy) && !candy->isLocked && !candy->isFruit() && !candy->isWX;
}

std::vector<Candy*> reshuffleCandidates() {
    std::vector<Candy*> candies;
    for (Candy* candy : Reshuffle::list_Candy) {
        if (canBeReshuffled(candy)) candies.push_back(candy);
    }
    return candies;
}

void place(const Cube* cube, Candy* candy) { BoardEdit::setCandy(cube->row, cube->col, candy); }

void askForCheck() {
    Flag::Flag_En_Check_Crush = CrushCheck::kExamine;
    Flag::FLAG_OTHERS = true;
}

// A landed candy may complete a line, or, as a fruit on an exit, leave the board.
void settleLanded(Candy* candy) {
    candy->moveState = kArrived;
    askForCheck();
    if (!candy->isNormal()) return;
    bool changed = candy->makeGroupCrush();
    if (!changed && candy->isFruit()) {
        const Cube* cube = candy->getCube();
        if (cube && cube->isFruitExit) {
            candy->runFruitAction();
            changed = true;
        }
    }
    if (changed) Flag::FLAG_OTHERS = true;
}

}  // namespace

void Reshuffle::NoMoreMatch() {
    Flag::playSound(Sound::kNoMatch);
    engine::Sprite* banner = Flag::getSprite(kBannerFrame);
    if (!banner || !layerAnimation_2) return;
    banner->setPosition(-Flag::WIN_W * 0.5f, Flag::WIN_H * 0.5f);
    layerAnimation_2->addChild(banner);
    banner->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::Sequence::create(engine::MoveBy::create(kBannerCross, engine::Vec2(Flag::WIN_W, 0)),
                                                       engine::DelayTime::create(kBannerStay)),
                              engine::Sequence::create(engine::DelayTime::create(kBannerStay),
                                                       engine::FadeOut::create(kBannerFade))),
        engine::RemoveSelf::create()));
}

// With an odd number of candies the last one stays where it is.
bool Reshuffle::flyCandy() {
    std::vector<Candy*> candies = reshuffleCandidates();
    if (candies.size() < 2) return false;
    // Seeded through the game's own source, so a run replays from its seed.
    std::minstd_rand generator(static_cast<std::minstd_rand::result_type>(Tools::getRandom(0)));
    std::shuffle(candies.begin(), candies.end(), generator);
    for (std::size_t i = 0; i + 1 < candies.size(); i += 2) swapTwoCandy(candies[i], candies[i + 1]);
    Flag::FLAG_TOUCH_SWAP_EN = false;
    return true;
}

// Both cells stay empty in the table while the candies fly; the first to land
// puts both in place, so whichever lands last sees its whole line.
void Reshuffle::swapTwoCandy(Candy* a, Candy* b) {
    if (!a || !b) return;
    Cube* cellA = a->getCube();
    Cube* cellB = b->getCube();
    if (!cellA || !cellB) return;
    a->stopBounce();
    b->stopBounce();
    place(cellA, nullptr);
    place(cellB, nullptr);
    const engine::Vec2 by = cellB->getPosition() - cellA->getPosition();
    const engine::RefPtr<Candy> other(b);
    a->runAction(engine::Sequence::create(engine::MoveBy::create(kReshuffleSwapTime, by),
                                          engine::CallFunc::create([a, other, cellA, cellB] {
                                              place(cellB, a);
                                              place(cellA, other.get());
                                              settleLanded(a);
                                          })));
    b->runAction(engine::Sequence::create(engine::MoveBy::create(kReshuffleSwapTime, -by),
                                          engine::CallFunc::create([b] { settleLanded(b); })));
    a->moveState = kMoving;
    b->moveState = kMoving;
}
