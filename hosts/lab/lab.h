#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace lab {

// Runs one lab command line (without the program name). Results go to `out`,
// problems to `err`; returns the process exit status.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace lab
