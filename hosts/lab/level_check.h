#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace lab {

inline constexpr const char* kLevelCheckUsage = "usage: glimmora-lab level check PATH...";

struct LevelDiagnostic {
    int line;    // 1-based
    int column;  // 1-based
    bool error;  // else a warning
    std::string message;
};

// Every problem of one level file's text. `chapter` and `level` (0 when unknown)
// pick the tutorial colour table the board is checked against.
std::vector<LevelDiagnostic> checkLevelText(const std::string& text, int chapter = 0, int level = 0);

// glimmora-lab level check PATH...: files or folders of level files; prints
// FILE:LINE:COLUMN: error|warning: message, then one summary line ("384 files,
// no problems", or the counts of errors and warnings), and returns 1 when any
// error was found.
int levelCheck(const std::vector<std::string>& paths, std::ostream& out, std::ostream& err);

}  // namespace lab
