#pragma once

// The two marks through which the parts of a turn hand the board to the play
// layer's turn cycle. Both stay plain ints, as the game stores them.

// Flag::Flag_En_Check_Crush: whether a board change waits to be examined.
namespace CrushCheck {
constexpr int kNothing = -1;  // nothing to examine
constexpr int kExamine = 0;   // a swap, blast or other change was started: examine its outcome
constexpr int kFallNow = 2;   // the crush is over, start falling; written and cleared in one frame
}  // namespace CrushCheck

// Flag::Flag_En_Check_Fall: the fall phase of the turn.
namespace FallCheck {
constexpr int kNothing = -1;  // no fall phase
constexpr int kFalling = 0;   // falling: gravity is asked every frame
constexpr int kSettled = 2;   // nothing moves any more: close the turn
}  // namespace FallCheck
