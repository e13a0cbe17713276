#include "pieces/candy.h"

engine::RetainList<Candy> Candy::list_CommonCrush;
bool Candy::flag_fruit_flying = false;
