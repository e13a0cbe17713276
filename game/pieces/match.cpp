#include "pieces/match.h"

#include <optional>

#include "board/cube.h"
#include "board/play_board.h"
#include "board/rules_board.h"
#include "engine/base/ref.h"
#include "pieces/candy.h"
#include "rules/moves.h"

bool Match::flag_match = false;

namespace {

// The candy the cell's own candy has a move with, on a board read once for all cells.
Candy* partnerOf(const rules::Board& board, const Cube& cube) {
    const std::optional<rules::Place> partner = rules::movePartner(board, rules_board::placeOf(cube));
    return partner ? PlayBoard::getCube(partner->row, partner->col)->getCandy() : nullptr;
}

}  // namespace

bool Match::hasMatch() {
    const rules::Board board = rules_board::read();
    for (const Cube* cube : PlayState::list_Cube) {
        if (partnerOf(board, *cube) && cube->getCandy()) return true;
    }
    return false;
}

// Only the first cell with a move is looked at, even when it has no candy to show.
bool Match::makeMatch() {
    const rules::Board board = rules_board::read();
    for (const Cube* cube : PlayState::list_Cube) {
        Candy* partner = partnerOf(board, *cube);
        if (!partner) continue;
        Candy* own = cube->getCandy();
        if (!own) return false;
        own->doStickAction_forever(partner->getCube());
        partner->doStickAction_forever(cube);
        flag_match = true;
        return true;
    }
    return false;
}

void Match::stopMatch() {
    flag_match = false;
    PlayState::stepCount = 0;
    for (Candy* candy : PlayState::list_Candy.snapshot()) {
        if (!candy->getActionByTag(kHintActionTag)) continue;
        candy->stopActionByTag(kHintActionTag);
        if (const Cube* cube = candy->getCube()) candy->setPosition(cube->getPosition());
    }
}
