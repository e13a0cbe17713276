#pragma once

// What a player's swap came to: the values of Flag::FLAG_SWAPCRSUH_OCCUR, a
// plain int the turn cycle reads and clears.
namespace SwapOutcome {
constexpr int kNone = 0;      // no swap waits for the turn cycle
constexpr int kCrushed = 1;   // the swap crushed something or fired a special pair
constexpr int kSwapBack = 2;  // the swap matched nothing and is played back
}  // namespace SwapOutcome
