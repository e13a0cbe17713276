/*
 * Keeps one line of progress up to date on a stream by returning to its start and writing over it.
 * update decides whether a redraw is due and has line build the text. `shownAt_` is negative while
 * no line stands; clear and the destructor use that to leave a stream alone that was never written
 * to.
 */
#include "lab/report_progress.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace lab {

namespace {

constexpr double kFirstShow = 1.0;
constexpr double kRedrawEvery = 0.1;

std::string clock(const double seconds) {
    // Rounded before it is split, so 59.6 gives "1:00" and not "0:60".
    const long whole = std::lround(std::max(0.0, seconds));
    char text[32];
    if (whole >= 3600) {
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", whole / 3600, whole / 60 % 60, whole % 60);
    } else {
        std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    }
    return text;
}

}  // namespace

ReportProgress::ReportProgress(const int levels, const int runs, std::ostream& err, const char* noun)
    : levels_(levels), runs_(runs), noun_(noun), err_(err), start_(std::chrono::steady_clock::now()) {}

ReportProgress::~ReportProgress() {
    if (shownAt_ >= 0) err_ << '\n';
}

double ReportProgress::seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void ReportProgress::update(const int levelsDone, const int runsDone) {
    const double now = seconds();
    const bool last = runsDone == runs_;
    // The final update skips the redraw interval, so the finished count is shown, but not the
    // first second's wait.
    if (now < kFirstShow || (!last && shownAt_ >= 0 && now - shownAt_ < kRedrawEvery)) return;
    std::string text = line(levelsDone, levels_, runsDone, runs_, now, noun_);
    const std::size_t width = text.size();
    text.resize(std::max(width, shownWidth_), ' ');  // wipes a longer line before it
    err_ << '\r' << text << std::flush;
    shownAt_ = now;
    // The width without padding, which is all the next line has to cover.
    shownWidth_ = width;
}

void ReportProgress::clear() {
    if (shownAt_ < 0) return;
    err_ << '\r' << std::string(shownWidth_, ' ') << '\r' << std::flush;
    shownAt_ = -1;
    shownWidth_ = 0;
}

std::string ReportProgress::line(const int levelsDone, const int levels, const int runsDone, const int runs,
                                 const double seconds, const char* noun) {
    std::string text = "levels " + std::to_string(levelsDone) + "/" + std::to_string(levels) + ", " + noun + " " +
                       std::to_string(runsDone) + "/" + std::to_string(runs) + ", " + clock(seconds) + " elapsed, ETA ";
    if (runsDone == 0) return text + "?";
    // 5 of 20 runs in 10 s leave 10 * 15 / 5 = 30 s.
    return text + clock(seconds * (runs - runsDone) / runsDone);
}

}  // namespace lab
