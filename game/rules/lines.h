#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <type_traits>

#include "rules/board.h"

namespace rules {

constexpr int kMatchLength = 3;

enum class Axis { AlongRow, AlongCol };  // neighbours at row -/+ 1, or at col -/+ 1

// The cell's piece may continue a line of `colour`: a still piece of that
// colour in reach, in a cell without the wx piece. Fruit never line up.
// Inline: every line search asks it of each cell it reaches.
inline bool joinsLine(const Cell& cell, const int colour) {
    if (!cell.exists || cell.wxMark || cell.covered) return false;
    if (cell.holds != Holds::Candy && !cell.locked) return false;
    return cell.hasPiece() && !cell.moving && !isFruit(cell.type) && cell.colour == colour;
}

// The piece a line search starts from: where it is drawn, its colour, and its
// number: kSlotPiece for the piece of the slot it stands in, kNoSlot for a
// piece no slot holds.
constexpr int kSlotPiece = -1;
constexpr int kNoSlot = -2;

struct Start {
    Place at;
    int colour;
    int piece = kSlotPiece;
};

// The searches below take any board whose `at(Place)` gives the cell as a
// Board does (off the board a cell that does not exist), so that a board can
// be read only where a search looks.

// The unbroken run of the start's colour through it along `axis`: the start
// first, then the slots of the pieces that join, as the search reaches them.
// The start itself is not tested.
template <class AnyBoard>
Places sameLine(const AnyBoard& board, const Start& start, Axis axis);

// The group the start completes: every piece joined to it through lines of
// three or more, in the order the search takes them in; just the start when
// it stands in no such line.
template <class AnyBoard>
Places groupAt(const AnyBoard& board, const Start& start);

// A member of a group as the choice of its special sees it.
struct Member {
    Place place;
    bool swapped = false;  // one of the swap's two pieces
    bool arrived = false;  // has just landed here
};

using Members = List<Member>;

// The special a group leaves and the member it stands on.
struct Special {
    int member = -1;  // index into the group; -1 when the group makes none
    int type = kNoSpecial;
};

// Four in a line a striped candy on a middle member (the swapped one, else
// the one that has just arrived); a straight five a king in its middle, any
// bent five a bomb at the crossing; six a bomb at the crossing of a four and
// a three; seven a king where R + C = 6. Three, and eight or more, make none.
Special specialOf(const Members& group);

// The crossing finders: the first member whose counts of other members on its
// row (R) and on its col (C) pass the test during the walk over the group; -1 for none.
int bombCrossing(const Places& group);       // R = 2 and C = 2
int fourThreeCrossing(const Places& group);  // (R, C) = (3, 2) or (2, 3)
int kingCrossing(const Places& group);       // R + C = 6

// The group's indices sorted along its line, by col or by row; equal places keep their order.
Indices sortedAlong(const Places& group, bool byCol);

// --- The line searches ---

namespace line_search {

inline Place step(const Place p, const Axis axis, const int by) {
    return axis == Axis::AlongRow ? Place{p.row + by, p.col} : Place{p.row, p.col + by};
}

// A piece found in a slot: the slot, where it is drawn and which piece it is.
struct Found {
    Place slot;
    Place drawn;
    int piece;
};

inline Found foundAt(const Cell& cell, const Place slot) {
    return {slot, cell.drawnAt.value_or(slot), cell.piece >= 0 ? cell.piece : kCells + indexOf(slot)};
}

inline bool holdsPiece(const List<Found>& found, const int piece) {
    return std::any_of(found.begin(), found.end(), [piece](const Found& f) { return f.piece == piece; });
}

inline Places slotsOf(const List<Found>& found) {
    Places slots;
    for (const Found& f : found) slots.push_back(f.slot);
    return slots;
}

template <class AnyBoard>
Found startOf(const AnyBoard& board, const Start& start) {
    const int piece = start.piece == kSlotPiece ? foundAt(board.at(start.at), start.at).piece : start.piece;
    return {start.at, start.at, piece};
}

// A board whose every piece stands in its own slot, drawn there and held by no
// other, may say so with `static constexpr bool kPiecesInOwnSlots = true`.
template <class AnyBoard, class = void>
struct PiecesInOwnSlots : std::false_type {};
template <class AnyBoard>
struct PiecesInOwnSlots<AnyBoard, std::void_t<decltype(AnyBoard::kPiecesInOwnSlots)>>
    : std::bool_constant<AnyBoard::kPiecesInOwnSlots> {};

// With `outward` (pieces in their own slots, `first` the piece of its slot)
// each piece after the first is looked past only on its far side from the
// first: its near side holds the piece that found it, already in the line.
template <class AnyBoard>
List<Found> lineFrom(const AnyBoard& board, const Found& first, const int colour, const Axis axis,
                     const bool outward = false) {
    const auto along = [axis](const Place p) { return axis == Axis::AlongRow ? p.row : p.col; };
    List<Found> line;
    line.push_back(first);
    for (std::size_t i = 0; i < line.size(); ++i) {
        const int side = along(line[i].slot) - along(first.slot);
        for (const int by : {-1, 1}) {
            if (outward && side * by < 0) continue;
            const Place next = step(line[i].drawn, axis, by);
            const Cell& cell = board.at(next);
            if (!joinsLine(cell, colour)) continue;
            const Found found = foundAt(cell, next);
            if (!holdsPiece(line, found.piece)) line.push_back(found);
        }
    }
    return line;
}

}  // namespace line_search

// Every joined piece is examined in turn, so the result is the whole run; a
// piece joins once, so it holds no repeats.
template <class AnyBoard>
Places sameLine(const AnyBoard& board, const Start& start, const Axis axis) {
    using namespace line_search;
    const bool outward = PiecesInOwnSlots<AnyBoard>::value && start.piece == kSlotPiece;
    return slotsOf(lineFrom(board, startOf(board, start), start.colour, axis, outward));
}

template <class AnyBoard>
Places groupAt(const AnyBoard& board, const Start& start) {
    using namespace line_search;
    // Where pieces stand in their own slots a line is the same run from each
    // of its pieces, so a member found along a line has that axis done: walked
    // again, it would find no one new.
    const bool walkedOnce = PiecesInOwnSlots<AnyBoard>::value && start.piece == kSlotPiece;
    constexpr int kFromStart = -1;
    List<Found> group;
    std::array<int, List<Found>::kRoom> foundAlong;  // the axis each member was found along
    group.push_back(startOf(board, start));
    foundAlong[0] = kFromStart;
    for (std::size_t i = 0; i < group.size(); ++i) {
        const Found member = group[i];
        for (const Axis axis : {Axis::AlongRow, Axis::AlongCol}) {
            if (walkedOnce && foundAlong[i] == static_cast<int>(axis)) continue;
            const List<Found> line = lineFrom(board, member, start.colour, axis, walkedOnce);
            if (line.size() < static_cast<std::size_t>(kMatchLength)) continue;
            for (const Found& f : line) {
                if (holdsPiece(group, f.piece)) continue;
                if (group.size() < foundAlong.size()) foundAlong[group.size()] = static_cast<int>(axis);
                group.push_back(f);
            }
        }
    }
    return slotsOf(group);
}

}  // namespace rules
