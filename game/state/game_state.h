#pragma once

// What the play layer's per-frame update does: the values of
// PlayState::STATE_OF_GAME. The state stays a plain int, so logs and the lab's
// reports keep printing these numbers.
namespace GameState {
constexpr int kIdle = 0;            // nothing runs; a decided end counts its delay
constexpr int kPlaying = 1;         // the turn cycle runs
constexpr int kFailed = 2;          // open the failure dialogs, then idle
constexpr int kSucceeded = 3;       // open the success dialog and book the result, then idle
constexpr int kPauseRequested = 4;  // open the pause dialog, then idle
}  // namespace GameState
