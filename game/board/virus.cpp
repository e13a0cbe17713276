#include "board/virus.h"

bool Virus::FLAG_VIRUS_CRUSH = false;
