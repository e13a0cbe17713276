#pragma once

#include <cstddef>
#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "lab/bot.h"
#include "lab/report_options.h"
#include "lab/report_table.h"

namespace lab {

// A report's runs are numbered level by level, seeds S .. S+N-1 for each:
// run j plays level j / N on seed S + j % N. Slice K of M holds the runs
// with j % M == K - 1, so the slicing depends on the settings alone, never
// on the machine, and long and short levels spread over every slice.
struct ReportSlice {
    std::vector<std::size_t> runs;    // the runs' numbers, rising
    std::vector<std::size_t> levels;  // the numbers of the levels they play, rising
};

// The whole report when `options` has no --shard.
ReportSlice sliceOf(const ReportOptions& options);

// What one shard played: its settings (with its --jobs), the facts of the
// levels it played, each run with its number, and how long it took.
struct PartialReport {
    ReportOptions options;
    double seconds = 0;
    std::map<std::size_t, LevelFacts> levels;          // by level number
    std::vector<std::pair<std::size_t, BotRun>> runs;  // by run number, rising
};

// "report-shard-K-of-N.txt", the partial result's name in --out.
std::string partialFileName(int shard, int shards);

// A partial result as lines of text and back; reading gives "" or what is wrong.
void writePartial(const PartialReport& partial, std::ostream& out);
std::string readPartial(std::istream& in, PartialReport& partial);

// Joins the shards of one report into the settings and levels a single
// machine's report would have had: "" when they fit, else why they do not
// (a shard missing or given twice, shards made with other settings or that
// saw other level files). `names` name the partials in the messages.
std::string mergePartials(const std::vector<PartialReport>& partials, const std::vector<std::string>& names,
                          ReportOptions& merged, std::vector<LevelReport>& levels);

}  // namespace lab
