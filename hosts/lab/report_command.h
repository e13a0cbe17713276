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
int reportCommand(const std::vector<std::string>& options, std::ostream& out, std::ostream& err);

}  // namespace lab
