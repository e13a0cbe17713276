/*
 * Defines the shared swap-request flag, which starts out false.
 */
#include "play/game_swap.h"

bool GameSwap::flag_swap = false;
