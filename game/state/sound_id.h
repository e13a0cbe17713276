#pragma once

// The game's sound effects by the number Flag::playSound takes, and the music
// track Flag::playMusic is asked for. The effect table in flag_sound.cpp is
// indexed by these numbers.
namespace Sound {
constexpr int kButton = 0;        // buttons, menu switches, the back key
constexpr int kMatch = 1;         // a match is crushed
constexpr int kSpecialMade = 2;   // a special is made or grows back
constexpr int kStoneBreak = 3;    // a wx piece or cream is crushed
constexpr int kIceBreak = 4;      // ice breaks
constexpr int kBombBlast = 5;     // a bomb or timer bomb goes off
constexpr int kStripedBlast = 6;  // a striped candy clears its line
constexpr int kFruitArrive = 7;   // a fruit reaches its goal icon
constexpr int kNotSwapped = 8;    // a swap is played back or a stick blocks it
constexpr int kPraise = 9;        // the praise banner of a good turn
constexpr int kVirus = 10;        // a virus spreads or a shooter fires
constexpr int kBoxMove = 11;      // a dialog slides in, a brick piece flies
constexpr int kFail = 12;         // the failure dialog
constexpr int kSuccess = 13;      // the success dialog
constexpr int kMoveBonus = 14;    // the move bonus starts
constexpr int kLockBreak = 15;    // a lock breaks
constexpr int kCatMove = 16;      // a cat jumps
constexpr int kVirusBoom = 17;    // a virus or cat is hit
constexpr int kKing = 18;         // a colour-bomb blast starts
constexpr int kNoMatch = 19;      // the no-more-match banner
constexpr int kBrick = 20;        // a brick is hit
constexpr int kStar = 21;         // a star lights up
constexpr int kCount = 22;        // ids run 0 .. kCount - 1
constexpr int kNone = -1;         // plays nothing
}  // namespace Sound

namespace Music {
constexpr int kBackground = 0;  // the one looping track
}  // namespace Music
