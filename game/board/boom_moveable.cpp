#include "board/boom_moveable.h"

bool BoomMoveable::flag_crush_cat = false;
