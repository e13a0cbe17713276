#pragma once

#include "engine/core/sprite.h"

// One slot of the 9 x 9 board.
class Cube : public engine::Sprite {};
