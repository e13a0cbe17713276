#pragma once

#include "board/play_board.h"

// Freezing the board under the pause dialog and thawing it when play resumes.
// GameScene is built on it (GameScene::_pause); the dialogs that resume play
// call it here.
class BoardPause : public PlayBoard {
public:
    // Freeze and thaw every running action of the board.
    static void _pause();
    static void _resume();

protected:
    BoardPause() = default;
};
