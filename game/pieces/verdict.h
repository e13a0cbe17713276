#pragma once

// The verdict on a settled board, as Tools::Checker_GameState answers it (a plain int).
namespace Verdict {
constexpr int kPlayOn = 1;  // keep playing
constexpr int kLost = 2;    // no moves or time left with a goal open
constexpr int kWon = 3;     // every goal met, or the move bonus has run
}  // namespace Verdict
