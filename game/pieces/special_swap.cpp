// Two swapped candies of which at least one is special fire as a pair, in a
// fixed order of precedence, before the swap looks for ordinary lines.

#include <utility>

#include "board/cube.h"
#include "board/play_board.h"
#include "engine/core/layer.h"
#include "engine/services/log.h"
#include "pieces/candy.h"
#include "pieces/crush_king.h"
#include "pieces/crush_king_special.h"
#include "pieces/game_swap.h"
#include "rules/blasts.h"
#include "rules/pairs.h"
#include "state/check_marks.h"
#include "state/flag.h"
#include "state/swap_outcome.h"

namespace {

rules::Pair pairOf(const Candy* a, const Candy* b) { return rules::pairOf(a->type, b->type); }

int otherStripe(const int type) { return type == Candy::kStripedHeng ? Candy::kStripedShu : Candy::kStripedHeng; }

// Changes what the piece is, and shows it.
void turnInto(Candy* candy, const int type) {
    candy->type = type;
    candy->setSpriteFrame(Candy::getRes(candy->color, type));
}

// The pair as (the one `is` picks, the other), `a` tried first; nulls when neither is.
template <class Is>
std::pair<Candy*, Candy*> pick(Candy* a, Candy* b, Is is) {
    if (is(a)) return {a, b};
    if (is(b)) return {b, a};
    return {nullptr, nullptr};
}

bool isKing(const Candy* candy) { return candy->type == Candy::kKing; }

// The swap's own lines start falling at once; the blasts hold the falls meanwhile.
void askForCheck() {
    Flag::Flag_En_Check_Crush = CrushCheck::kExamine;
    Flag::FLAG_SWAPCRSUH_OCCUR = SwapOutcome::kCrushed;
}

// Only a still, free, common candy can be turned into a third line: the wx
// piece, a timer bomb, a fruit or a special keeps what it is, a locked candy
// cannot go off, and a covered one is out of reach.
Candy* convertibleNeighbour(const int row, const int col) {
    const Cube* cube = PlayBoard::getCube(row, col);
    if (!cube || !cube->isExist()) return nullptr;
    Candy* candy = cube->getCandy();
    if (!Candy::isNormal(candy) || candy->type != Candy::kCommon || candy->isLocked || candy->isMaking) return nullptr;
    return candy;
}

// The cells beside a striped candy's line, one on each side.
std::pair<Candy*, Candy*> besideTheLine(const Candy* striped, const Cube* cube) {
    const auto [first, second] = rules::besideStripedLine({cube->row, cube->col}, striped->type);
    return {convertibleNeighbour(first.row, first.col), convertibleNeighbour(second.row, second.col)};
}

void fireAsStriped(Candy* candy, const int type) {
    if (!candy) return;
    candy->type = type;
    Candy::doCrush(candy);
}

}  // namespace

bool GameSwap::swapSpecialPair(Candy* a, Candy* b) {
    if (!a || !b) return false;
    switch (pairOf(a, b)) {
        case rules::Pair::KingWithCommon: return swap_king_common(a, b);
        case rules::Pair::KingWithSpecial: return swap_king_special(a, b);
        case rules::Pair::BombWithStriped: return swap_bomb_hengshu(a, b);
        case rules::Pair::TwoStriped: return swap_hengshu(a, b);
        case rules::Pair::TwoBombs:
        case rules::Pair::TwoKings: return swap_bombbomb_kingking(a, b);
        case rules::Pair::None: break;
    }
    return false;
}

// The king clears the common candy's colour; it asks for the check itself when it is done.
bool GameSwap::swap_king_common(Candy* a, Candy* b) {
    if (pairOf(a, b) != rules::Pair::KingWithCommon) return false;
    const auto [king, common] = pick(a, b, isKing);
    if (!Crush_King::make(PlayState::layerAnimation, king, common)) return false;
    Flag::flag_sp_boomming = true;
    Flag::FLAG_KING_CRUSH_EN = true;
    return true;
}

// Every candy of the special's colour becomes that kind of special and goes off;
// the blast asks for the check itself when it is done.
bool GameSwap::swap_king_special(Candy* a, Candy* b) {
    if (pairOf(a, b) != rules::Pair::KingWithSpecial) return false;
    const auto [king, special] = pick(a, b, isKing);
    if (!Crush_KingSpecial::make(PlayState::layerAnimation, king, special)) return false;
    Flag::flag_sp_boomming = true;
    return true;
}

// Three parallel lines: the striped candy's own, which takes the bomb now
// common, and one on each side of it.
bool GameSwap::swap_bomb_hengshu(Candy* a, Candy* b) {
    if (pairOf(a, b) != rules::Pair::BombWithStriped) return false;
    const auto [bomb, striped] = pick(a, b, [](const Candy* candy) { return candy->type == Candy::kBomb; });
    const Cube* cube = striped->getCube();
    if (!cube) return false;
    engine::log("swap_bomb_hengshu-occur");
    turnInto(bomb, Candy::kCommon);
    const int type = striped->type;
    const auto [first, second] = besideTheLine(striped, cube);
    Candy::doCrush(striped);
    fireAsStriped(first, type);
    fireAsStriped(second, type);
    askForCheck();
    return true;
}

// Two lines crossing: a pair of one direction turns the second candy the other way.
bool GameSwap::swap_hengshu(Candy* a, Candy* b) {
    if (pairOf(a, b) != rules::Pair::TwoStriped) return false;
    if (a->type == b->type) b->type = otherStripe(b->type);
    Candy::doCrush(a);
    Candy::doCrush(b);
    askForCheck();
    return true;
}

// Two bombs blast a wide disc around the dragged one; two kings turn the
// dragged one into a bomb that blasts the whole board. The other piece stays
// behind as a common candy for the blast to take.
bool GameSwap::swap_bombbomb_kingking(Candy* a, Candy* b) {
    const rules::Pair pair = pairOf(a, b);
    if (pair != rules::Pair::TwoBombs && pair != rules::Pair::TwoKings) return false;
    const bool bombs = pair == rules::Pair::TwoBombs;
    engine::log("swap_bombbomb_kingking-occur");
    if (bombs) {
        a->flag_bombbomb = true;
    } else {
        a->flag_kingking = true;
        a->type = Candy::kBomb;
        b->color = Candy::kGreen;
    }
    Candy::doCrush(a);
    turnInto(b, Candy::kCommon);
    askForCheck();
    return true;
}
