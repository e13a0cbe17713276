#pragma once

#include <chrono>
#include <ostream>
#include <string>

namespace lab {

// The report's progress line on standard error: levels and runs done, the
// time so far and an estimate of the time left. It shows only once the work
// has taken a second, and is redrawn at most ten times a second.
class ReportProgress {
public:
    // `noun` names what is counted after the levels ("runs", "plays").
    ReportProgress(int levels, int runs, std::ostream& err, const char* noun = "runs");
    ~ReportProgress();
    ReportProgress(const ReportProgress&) = delete;
    ReportProgress& operator=(const ReportProgress&) = delete;

    void update(int levelsDone, int runsDone);
    // Wipes the line, so a message can take its place; the next update draws it again.
    void clear();
    double seconds() const;

    // "levels 3/8, runs 12/24, 0:05 elapsed, ETA 0:05"; the estimate assumes
    // the runs left take as long on average as the runs done.
    static std::string line(int levelsDone, int levels, int runsDone, int runs, double seconds, const char* noun = "runs");

private:
    const int levels_;
    const int runs_;
    const char* const noun_;
    std::ostream& err_;
    const std::chrono::steady_clock::time_point start_;
    double shownAt_ = -1;
    std::size_t shownWidth_ = 0;
};

}  // namespace lab
