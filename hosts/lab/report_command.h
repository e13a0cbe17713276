#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace lab {

// glimmora-lab report: the bot plays every level of a range of chapters N
// times, all runs shared out over J worker processes, and writes DIR/report.md
// (a row per level, the faults, a summary per chapter) and DIR/win_rate.png.
// Returns 0 when both are written, 1 when any run was stuck or failed (the
// report is still written) or a file could not be written, 2 on bad options.
// With --shard K/N it plays only the K-th of N slices of the runs and writes
// DIR/report-shard-K-of-N.txt instead; `report merge DIR...` joins a complete
// set of such files into the report.md and win_rate.png one machine would
// have written, and refuses (status 1) a set with a shard missing, given
// twice or made with other settings.
int reportCommand(const std::vector<std::string>& options, std::ostream& out, std::ostream& err);

// The help of its options, from the table they are read with.
std::string reportOptionHelp();

}  // namespace lab
