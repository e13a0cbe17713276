/*
 * Converts cell groups between index lists and bitsets; a trip through a set sorts the cells and
 * drops duplicates, and mirroring builds on that trip.
 */
#include "cells.h"

namespace levelgen {

std::vector<int> cellsOf(const CellSet& set) {
    std::vector<int> cells;
    for (int k = 0; k < kCellCount; ++k) {
        if (set.test(k)) cells.push_back(k);
    }
    return cells;
}

CellSet setOf(const std::vector<int>& cells) {
    CellSet set;
    for (const int k : cells) set.set(k);
    return set;
}

CellSet withMirror(const CellSet& set) {
    CellSet both = set;
    for (const int k : cellsOf(set)) both.set(mirrored(k));
    return both;
}

}  // namespace levelgen
