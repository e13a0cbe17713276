#include "pieces/match.h"

bool Match::flag_match = false;
