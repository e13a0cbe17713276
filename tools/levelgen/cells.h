#pragma once

#include <bitset>
#include <vector>

// Cells as the level files name them: k = 9 y + x, with x the vertical line
// (0 left … 8 right) and y the horizontal line counted from the top (0 top …
// 8 bottom). So k = 0 is the top-left slot and 80 the bottom-right one.
namespace levelgen {

constexpr int kSide = 9;
constexpr int kCellCount = kSide * kSide;

using CellSet = std::bitset<kCellCount>;

constexpr int cellAt(const int x, const int y) { return y * kSide + x; }
constexpr int xOf(const int k) { return k % kSide; }
constexpr int yOf(const int k) { return k / kSide; }
constexpr bool onGrid(const int x, const int y) { return x >= 0 && x < kSide && y >= 0 && y < kSide; }
// The slot on the other side of the board's vertical middle line.
constexpr int mirrored(const int k) { return cellAt(kSide - 1 - xOf(k), yOf(k)); }

// The cells of a set in index order.
std::vector<int> cellsOf(const CellSet& set);
// The set holding `cells`.
CellSet setOf(const std::vector<int>& cells);
// The set and its mirror image.
CellSet withMirror(const CellSet& set);

}  // namespace levelgen
