#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace lab {

inline constexpr const char* kBoardUsage =
    "usage: glimmora-lab board --assets DIR --chapter C --level L --seed S [--grid]";

// `board`: opens the level as the game does, headless, with the C generator
// seeded with S and the clock at 0, and prints the board once it is set up:
// one line of JSON, or with --grid nine text lines (README.md, "Lab"). The
// game's log goes to `err`. Returns 0, 1 when the level file is missing, 2 on
// a usage error. `options` follow "board".
int boardCommand(const std::vector<std::string>& options, std::ostream& out, std::ostream& err);

// The help of its options, from the table they are read with.
std::string boardOptionHelp();

}  // namespace lab
