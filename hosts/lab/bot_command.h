#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace lab {

inline constexpr const char* kBotUsage =
    "usage: glimmora-lab bot --assets DIR --chapter C --level L --runs N --seed S [--jobs J] [--json] "
    "[--record FILE]";

// glimmora-lab bot: N plays of a level on seeds S, S+1, ..., in J worker
// processes; each run's outcome, then the win rate and its 95 % interval,
// star counts, means and the frames simulated. With --record FILE the first
// run (seed S) is written to FILE as a replay.
int botCommand(const std::vector<std::string>& options, std::ostream& out, std::ostream& err);

// The help of its options, from the table they are read with.
std::string botOptionHelp();

}  // namespace lab
