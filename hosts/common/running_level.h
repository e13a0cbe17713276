#pragma once

class GameScene;

namespace host {

// The play layer of the running scene; null when no level is being played.
const GameScene* runningPlayLayer();

// Play runs and the player may touch the board.
bool playTakesTouches();

}  // namespace host
