// The blockers' moves once the board has settled after a player turn.

#include "board/cube.h"
#include "board/moveable_jump.h"
#include "board/play_board.h"
#include "board/virus.h"
#include "board/virus_shooter.h"
#include "engine/services/log.h"

// Viruses and cats both get their move in each call, because the results are stored first and
// combined only at the end.
bool PlayBoard::handleVirusMoveable() {
    const bool virusSpread = Virus::makeAllExtend();
    const bool catJumped = MoveableJump::makeAllExtend();
    bool shooterFired = false;
    if (virusSpread) {
        engine::log("virus-extend");
    } else {
        engine::log("virus-notExtend.");
        // Shooters fire only in a turn in which no virus spread.
        shooterFired = VirusShooter::makeAllExtend();
        engine::log(shooterFired ? "virusshooter-extend" : "virusshooter-notExtend.");
    }
    // Reset after all the moves, so marks made during them do not last into the next turn.
    for (Cube* cube : list_Cube) cube->canBeJumped = true;
    return virusSpread || shooterFired || catJumped;
}
