#pragma once

#include <string>
#include <vector>

#include "lab/report_options.h"

namespace lab {

inline constexpr const char* kSoakUsage =
    "usage: glimmora-lab soak --chapters A[-B] --runs N --seed S [--jobs J] [--levels A[-B]] [--assets DIR] "
    "[--out DIR] [--frames F]";

// What `glimmora-lab soak` is asked to do: the report's choice of levels,
// runs, seeds and workers, a frame bound per play and a folder for the
// replays of the plays that fail.
struct SoakOptions {
    ReportOptions plays;  // its `out` is the replays' folder
    long frameBound = 0;  // the bot's stuck limit when --frames is not given
    // A play still running after this much wall time hangs inside a frame,
    // where no frame bound can see it: its worker is stopped.
    unsigned playSeconds = 600;
};

inline constexpr const char* kSoakReplayFolder = "glimmora-soak";

// The table of soak's options, read into `parsed`.
host::OptionTable soakOptionTable(SoakOptions& parsed);

// Reads the options that follow "soak"; "" when fine, else the fault.
std::string parseSoakOptions(const std::vector<std::string>& options, SoakOptions& parsed);

}  // namespace lab
