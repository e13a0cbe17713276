#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "lab/soak_options.h"
#include "lab/soak_play.h"

namespace lab {

// glimmora-lab soak: the bot plays every chosen level N times (seeds S ..
// S+N-1) in worker processes with the board's invariant checked every frame,
// each play bounded by frames and followed by a check that its scene left no
// node or texture behind. Every failure (a broken rule, a stuck play, a leak,
// a worker that died) is one line on `out` with the level, seed and frame, and
// its replay is kept in the replays' folder. Progress goes to `err`. Returns 0
// when every play passed, 1 on any failure, 2 on bad options.
int soakCommand(const std::vector<std::string>& options, std::ostream& out, std::ostream& err);

// The help of its options, from the table they are read with.
std::string soakOptionHelp();

// One play of a soak, run in a worker: `soakPlay` unless a test stands in.
using SoakPlayer = std::function<SoakVerdict(const LevelRequest& job, long frameBound, const std::string& replayFile)>;

// The soak of options already read, each play by `player`; returns 0 or 1 as above.
int runSoak(const SoakOptions& options, const SoakPlayer& player, std::ostream& out, std::ostream& err);

}  // namespace lab
