#pragma once

#include <filesystem>
#include <string>

#include "common/level_player.h"

namespace bench {

// Nine lines of nine pieces, top line col 8: no line of three anywhere and
// not one swap that makes one.
inline const char* const kDeadBoard =
    "G R Y P G R Y P G\n"
    "R Y P G R Y P G R\n"
    "Y P G R Y P G R Y\n"
    "P G R Y P G R Y P\n"
    "G R Y P G R Y P G\n"
    "R Y P G R Y P G R\n"
    "Y P G R Y P G R Y\n"
    "P G R Y P G R Y P\n"
    "G R Y P G R Y P G\n";

// A full board with a bomb at (0, 0) beside a striped candy at (1, 0), and
// the four blues of line 4 as a move the board always has.
inline const char* const kBombStripedBoard =
    "G R Y P G R Y P G\n"
    "Y P G R Y P G R Y\n"
    "G R Y P G R Y P G\n"
    "Y P G R Y P G R Y\n"
    "B B Y B G R Y P G\n"
    "Y P B R Y P G R Y\n"
    "G R Y P G R Y P G\n"
    "Y P G R Y P G R Y\n"
    "Gb Rh Y P G R Y P G\n";

// Level 1-6 (the first without a lesson over the board) of a scratch asset folder searched before the game's own: a full
// 9 × 9 board, four colours, no blockers, 25 moves and a goal of 99 candies of the
// first colour (the reader takes two digits of the 9999; chapter 1 asks 1000
// points), which the fixed swipes miss and the bot meets, so every run plays the
// same level whatever the shipped files say.
// The log goes nowhere while it lives.
class BenchLevel {
public:
    static constexpr int kMoves = 25;

    BenchLevel();
    ~BenchLevel();
    BenchLevel(const BenchLevel&) = delete;
    BenchLevel& operator=(const BenchLevel&) = delete;

    // Start-up at 480 × 800 with the preloading scene's sheets, then the play
    // scene run until it has set the level up; false when it did not.
    static bool open(unsigned seed);
    // The sheets loaded, the engine started, no scene yet.
    static void startEngine();
    // The play scene created and run for the frame that sets the level up.
    static void runPlayScene();
    // The board's candies replaced by the fixture's; false when it does not fit.
    static bool applyBoard(const char* grid);
    // Opens the level with `grid`'s candies and plays until the board takes touches.
    bool openSettled(unsigned seed, const char* grid);
    // Everything the level left behind released.
    static void close();

    host::LevelPlayer& player() { return player_; }

private:
    const std::filesystem::path folder_;
    host::LevelPlayer player_;
};

}  // namespace bench
