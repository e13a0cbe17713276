/*
 * Sorts two swapped piece types into the effect they set off together, with the same answer
 * whichever of the two comes first.
 */
#include "rules/pairs.h"

#include "rules/board.h"

namespace rules {

Pair pairOf(const int typeA, const int typeB) {
    const bool kingA = typeA == kKing;
    const bool kingB = typeB == kKing;
    // Exactly one king is settled inside this block, so further down kingA alone is enough to mean
    // two kings.
    if (kingA != kingB) {
        const int other = kingA ? typeB : typeA;
        if (other == kCommon) return Pair::KingWithCommon;
        if (isStripedOrBomb(other)) return Pair::KingWithSpecial;
        return Pair::None;
    }
    if (kingA) return Pair::TwoKings;
    if ((typeA == kBomb && isStriped(typeB)) || (typeB == kBomb && isStriped(typeA))) return Pair::BombWithStriped;
    if (isStriped(typeA) && isStriped(typeB)) return Pair::TwoStriped;
    if (typeA == kBomb && typeB == kBomb) return Pair::TwoBombs;
    return Pair::None;
}

}  // namespace rules
