#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace lab {

inline constexpr const char* kPlayUsage =
    "usage: glimmora-lab play --assets DIR --chapter C --level L [--seed S] [--board FILE] "
    "[--swap ROW,COL,DIR]... [--log] [--record FILE] [--data-dir DIR]";

// `play`: sets the level up as `board` does (seed 0 unless given), puts the
// pieces of a board fixture on it with --board, closes the goal dialog with a
// touch and plays every --swap as a player would (DIR is right, up, left or
// down): touch down on the cell's centre, drag 0.6 of a cell toward DIR, touch
// up, then frames until the board is touchable again or the level is over.
// Prints the board JSON with "state", "moves_left", "score", "progress",
// "stars" (won levels), "ended", "sounds" and, with --log, "log". With
// --record the play is written to FILE as a replay (not with --board). With
// --data-dir the progress is read from and booked into DIR/settings.db, as the
// window keeps it (in memory otherwise). Returns 0;
// 1 when the level or fixture cannot be used, a swap names a cell without a
// candy or the board does not settle; 2 for bad options.
int playCommand(const std::vector<std::string>& options, std::ostream& out, std::ostream& err);

// The help of its options, from the table they are read with.
std::string playOptionHelp();

}  // namespace lab
