/*
 * Chooses which special a matched group leaves and which member it stands on. The group's size
 * picks the shape test; the members' places, and for four also their swapped and arrived marks,
 * settle the result. Answers travel as indices into the group, with -1 for none.
 */
#include "rules/lines.h"

#include <algorithm>

namespace rules {

namespace {

// The test runs after each member is counted, so it can pass on counts that later members would
// still raise. A member does not count itself: the corner of an L of five has R = 2 and C = 2.
template <class Test>
int findCrossing(const Places& group, const Test test) {
    for (std::size_t i = 0; i < group.size(); ++i) {
        int sameRow = 0;
        int sameCol = 0;
        for (std::size_t j = 0; j < group.size(); ++j) {
            if (j == i) continue;
            if (group[j].row == group[i].row) ++sameRow;
            if (group[j].col == group[i].col) ++sameCol;
            if (test(sameRow, sameCol)) return static_cast<int>(i);
        }
    }
    return -1;
}

// Keeps the order, so an index into the result is also an index into the group.
Places placesOf(const Members& group) {
    Places places;
    for (const Member& member : group) places.push_back(member.place);
    return places;
}

bool allShareRow(const Places& group) {
    return std::all_of(group.begin(), group.end(), [&](const Place p) { return p.row == group.front().row; });
}

bool allShareCol(const Places& group) {
    return std::all_of(group.begin(), group.end(), [&](const Place p) { return p.col == group.front().col; });
}

// A vertical line of four (one row) blasts across, a horizontal one up and down.
Special stripedOf(const Members& group) {
    const Places places = placesOf(group);
    int type = kNoSpecial;
    bool byCol = false;
    if (places[0].row == places[1].row) {
        type = kStripedHeng;
        byCol = true;
    } else if (places[0].col == places[1].col) {
        type = kStripedShu;
    } else {
        return {};
    }
    // `line` holds group indices: for cols 2, 3, 4, 5 the middles are those at 3 and 4. A swap
    // outranks an arrival, and with neither mark on a middle the four leave no special.
    const Indices line = sortedAlong(places, byCol);
    const Member& second = group[static_cast<std::size_t>(line[1])];
    const Member& third = group[static_cast<std::size_t>(line[2])];
    if (second.swapped) return {line[1], type};
    if (third.swapped) return {line[2], type};
    if (second.arrived) return {line[1], type};
    if (third.arrived) return {line[2], type};
    return {};
}

// Five in cols 2 to 6 put the king at col 4, position 2 once sorted.
Special kingOrBombOf(const Places& places) {
    if (allShareRow(places)) return {sortedAlong(places, true)[2], kKing};
    if (allShareCol(places)) return {sortedAlong(places, false)[2], kKing};
    const int crossing = bombCrossing(places);
    return crossing < 0 ? Special{} : Special{crossing, kBomb};
}

}  // namespace

Special specialOf(const Members& group) {
    switch (group.size()) {
        case 4: return stripedOf(group);
        case 5: return kingOrBombOf(placesOf(group));
        case 6: {
            // Four and three share one cell, so the crossing sees three others one way and two the
            // other.
            const int crossing = fourThreeCrossing(placesOf(group));
            return crossing < 0 ? Special{} : Special{crossing, kBomb};
        }
        case 7: {
            const int crossing = kingCrossing(placesOf(group));
            return crossing < 0 ? Special{} : Special{crossing, kKing};
        }
        default: return {};  // three make nothing, eight or more neither
    }
}

int bombCrossing(const Places& group) {
    return findCrossing(group, [](const int r, const int c) { return r == 2 && c == 2; });
}

int fourThreeCrossing(const Places& group) {
    return findCrossing(group, [](const int r, const int c) { return (r == 3 && c == 2) || (r == 2 && c == 3); });
}

// Among seven, all six others must share the member's row or col; a straight seven passes at its
// first member.
int kingCrossing(const Places& group) {
    return findCrossing(group, [](const int r, const int c) { return r + c == 6; });
}

Indices sortedAlong(const Places& group, const bool byCol) {
    Indices order;
    for (std::size_t i = 0; i < group.size(); ++i) order.push_back(static_cast<int>(i));
    std::stable_sort(order.begin(), order.end(), [&](const int a, const int b) {
        const Place pa = group[static_cast<std::size_t>(a)];
        const Place pb = group[static_cast<std::size_t>(b)];
        return byCol ? pa.col < pb.col : pa.row < pb.row;
    });
    return order;
}

}  // namespace rules
