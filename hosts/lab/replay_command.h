#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace lab {

inline constexpr const char* kReplayUsage = "usage: glimmora-lab replay FILE [--assets DIR] [--shot-every N --out DIR]";

// `replay`: sets up the recorded start again headless (seed, frame, stored
// progress, first screen), puts every touch and key in on its frame and runs
// to the recorded end, then prints the same JSON as `play` (when no level's
// board stands at the end: "board" null, "ended" and "sounds"). With
// --shot-every N a PNG of the screen goes to DIR every N frames. Returns 0
// when every turn's board, the outcome and the final board are as recorded;
// 1 when they are not ("replay diverged at turn N" and both boards on `err`)
// or the start cannot be made; 2 for bad options or a malformed file.
int replayCommand(const std::vector<std::string>& options, std::ostream& out, std::ostream& err);

// The help of its options, from the table they are read with.
std::string replayOptionHelp();

}  // namespace lab
