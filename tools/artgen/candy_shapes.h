#pragma once

#include "canvas.h"

namespace artgen {

// Piece frames are this many pixels square. The goal panel shows candies at
// 0.4 of this (32 units) and the goal dialog at 0.8, so it is also the size
// the goal icons are laid out for.
constexpr int kPieceSize = 80;

// The silhouette of each candy colour, so colour-blind players can tell them
// apart: 0 green leaf, 1 red heart, 2 yellow star, 3 purple gem, 4 blue
// rounded square. `size` is the edge of the square the shape fills.
Shape candyShape(int colour, double cx, double cy, double size);

}  // namespace artgen
