#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "lab/lab.h"

namespace labtest {

// One run of the lab's command line: its exit status and what it wrote.
struct LabRun {
    int status;
    std::string out;
    std::string err;
};

inline LabRun runLab(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = lab::run(args, out, err);
    return {status, out.str(), err.str()};
}

}  // namespace labtest
