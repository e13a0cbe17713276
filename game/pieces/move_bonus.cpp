#include "pieces/move_bonus.h"

bool MoveBonus::flag_movebonus = false;
bool MoveBonus::is_movebonus_doing = false;
