/*
 * Finds a swap that would set something off, for one cell or for the whole board. movePartner
 * rules out a piece that cannot be moved, then tries its special swaps and, where those leave the
 * question open, the line patterns. hasPossibleMove asks the cells in turn and stops at the first
 * answer. The board is only read: a swap is judged from the present layout, never tried out.
 */
#include "rules/moves.h"

namespace rules {

namespace {

// The order decides which partner is returned when several qualify. kRight raises the row index,
// not the column.
constexpr std::array<Offset, 4> kNeighbours = {kRight, kUp, kLeft, kDown};

// A neighbour the piece may be swapped with: a free candy no stick separates from it.
bool isPartner(const Board& board, const Place at, const Place other) {
    const Cell& cell = board.at(other);
    return cell.exists && cell.holds == Holds::Candy && !board.stickBetween(at, other);
}

// The piece a partner shows; a covered one is out of reach.
bool inReach(const Cell& cell) { return !cell.covered && cell.hasPiece(); }

// One of a line pattern's pair: in reach, and a piece that lines up.
bool linesUp(const Cell& cell) { return cell.exists && inReach(cell) && cell.type != kWx && !isFruit(cell.type); }

// Does not look at covered, so kingPartner can stop at a covered neighbour and report it.
bool firesWithKing(const Cell& cell) { return cell.hasPiece() && cell.type >= kCommon && cell.type <= kKing; }

std::optional<Place> kingPartner(const Board& board, const Place at, bool& outOfReach) {
    for (const Offset o : kNeighbours) {
        const Place p = moved(at, o);
        const Cell& cell = board.at(p);
        if (!isPartner(board, at, p) || cell.wxMark || !firesWithKing(cell)) continue;
        outOfReach = !inReach(cell);
        return p;
    }
    return std::nullopt;
}

std::optional<Place> specialPartner(const Board& board, const Place at) {
    for (const Offset o : kNeighbours) {
        const Place p = moved(at, o);
        const Cell& cell = board.at(p);
        if (isPartner(board, at, p) && !cell.wxMark && inReach(cell) && isStripedOrBomb(cell.type)) return p;
    }
    return std::nullopt;
}

std::optional<Place> linePartner(const Board& board, const Place at) {
    const int own = board.at(at).colour;
    for (const MovePattern& pattern : kMovePatterns) {
        const Cell& first = board.at(moved(at, pattern.pair[0]));
        const Cell& second = board.at(moved(at, pattern.pair[1]));
        // A pair in the piece's own colour is skipped, since the three would already be in line.
        // For a piece at (4,4), a pair of another colour at (5,4) and (3,4) needs its third from
        // (4,5) or (4,3).
        if (!linesUp(first) || !linesUp(second) || first.colour != second.colour || first.colour == own) continue;
        // Two-partner patterns repeat an entry to fill the array, so partnerCount must bound the
        // loop.
        for (int i = 0; i < pattern.partnerCount; ++i) {
            const Place p = moved(at, pattern.partners[static_cast<std::size_t>(i)]);
            if (!isPartner(board, at, p)) continue;
            const Cell& partner = board.at(p);
            if (inReach(partner) && partner.colour == first.colour) return p;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<Place> movePartner(const Board& board, const Place at) {
    const Cell& self = board.at(at);
    if (!self.exists || self.covered || self.wxMark || self.holds != Holds::Candy || !self.hasPiece()) {
        return std::nullopt;
    }
    if (self.type == kKing) {
        bool outOfReach = false;
        if (const std::optional<Place> partner = kingPartner(board, at, outOfReach)) {
            // A covered first answer ends the search: neither another neighbour nor the line
            // patterns are tried.
            if (outOfReach) return std::nullopt;
            return partner;
        }
    } else if (isStripedOrBomb(self.type)) {
        if (const std::optional<Place> partner = specialPartner(board, at)) return partner;
    }
    return linePartner(board, at);
}

bool hasPossibleMove(const Board& board) {
    for (int k = 0; k < kCells; ++k) {
        if (movePartner(board, placeOf(k))) return true;
    }
    return false;
}

}  // namespace rules
