#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "common/option_table.h"
#include "engine/services/log.h"

namespace lab {

// Where the game's own log lines go while a command runs: to `err` when the
// command line asked for them with --log, nowhere otherwise, so a failing
// command prints just its message.
engine::LogSink gameLogSink(std::ostream& err);

// The help of the options a command's table declares, read into settings
// nobody uses, for the command's --help.
template <class Options>
std::string optionHelpOf(host::OptionTable (*table)(Options&)) {
    Options unused;
    return table(unused).help();
}

// Prints a bad command line's fault and the command's usage line on `err`;
// returns 2, the status of bad options.
int badOptions(const std::string& fault, const char* usage, std::ostream& err);

// Runs one lab command line (without the program name). Results go to `out`,
// problems to `err`; returns the process exit status.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace lab
