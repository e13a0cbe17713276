#include "pieces/move_bonus.h"

#include "pieces/candy.h"

bool MoveBonus::flag_movebonus = false;
bool MoveBonus::is_movebonus_doing = false;
engine::RetainList<Candy> MoveBonus::list_target;
