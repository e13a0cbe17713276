#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "lab/bot.h"
#include "lab/report_level.h"
#include "lab/report_options.h"

namespace lab {

// One level of the report: what it is and how the bot's runs on it went.
struct LevelReport {
    LevelFacts facts;
    std::vector<BotRun> runs;
};

// The mean moves (seconds, on timed levels) left when the bot won; nullopt
// without a win.
std::optional<double> meanMovesLeftOfWins(const std::vector<BotRun>& runs);

// Runs that neither won nor lost: stuck or failed.
int faultyRuns(const std::vector<BotRun>& runs);

// "63 % (45–78)": the win rate and its 95 % interval, in whole percent.
std::string winRateText(const std::vector<BotRun>& runs);

// report.md: the settings, a row per level, the stuck and failed runs with
// their last log lines, then a summary per chapter.
void writeReportTable(const ReportOptions& options, const std::vector<LevelReport>& levels, std::ostream& out);

}  // namespace lab
