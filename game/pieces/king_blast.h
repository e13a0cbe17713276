#pragma once

#include <functional>
#include <vector>

#include "engine/base/geometry.h"

class Candy;
class Cube;

// What the two colour-bomb blasts share.
namespace king_blast {

constexpr const char* kOpeningEffect = "csb_effect1/effect_same_exp.csb";

// The still candies of `colour` in cells holding a candy or a lock, in board
// order; covered candies are out of reach.
std::vector<Candy*> colourTargets(int colour);

// The king leaves the board showing the crush of `colour` at `position`, and
// frees `origin`, its cell, unless another piece has come into it.
void takeKingOff(Candy& king, int colour, engine::Vec2 position, Cube* origin);

// Plays a timeline once at `position` on the animation layer at `scale`;
// `atEnd` runs at its last frame, after which the effect goes.
void playEffect(const char* file, engine::Vec2 position, float scale, std::function<void()> atEnd);

}  // namespace king_blast
