#pragma once

#include <string>
#include <vector>

#include "common/option_table.h"

namespace lab {

inline constexpr const char* kReportUsage =
    "usage: glimmora-lab report [--assets DIR] --chapters A[-B] --runs N [--seed S] [--jobs J] [--levels A[-B]] "
    "[--out DIR] [--shard K/N]\n"
    "       glimmora-lab report merge DIR... [--out DIR]";

// What `glimmora-lab report` is asked to do: N plays of every level of a range
// of chapters (optionally only some levels of each), seeds S .. S+N-1.
struct ReportOptions {
    std::string assets;  // "" = the build's art and the source tree's levels
    int firstChapter = 0;
    int lastChapter = 0;
    int firstLevel = 1;
    int lastLevel = 0;  // a chapter's last level when --levels is not given
    int runs = 0;
    unsigned seed = 1;
    int jobs = 0;  // the number of cores when --jobs is not given
    std::string out = ".";
    // --shard K/N: only the K-th of N slices of the runs is played, and a
    // partial result is written in place of the report; 0/0 plays them all.
    int shard = 0;
    int shards = 0;

    int levelCount() const { return (lastChapter - firstChapter + 1) * (lastLevel - firstLevel + 1); }
};

// Reads the options that follow "report"; "" when fine, else the fault.
std::string parseReportOptions(const std::vector<std::string>& options, ReportOptions& parsed);

// The table of report's options, read into `parsed`.
host::OptionTable reportOptionTable(ReportOptions& parsed);

// Declares the options `report` and `soak` share (the levels, runs, seeds,
// workers and assets), read into `parsed`.
void addPlayOptions(host::OptionTable& table, ReportOptions& parsed, const char* seedHelp);
// After `table` has read them: "" when the plays asked for can be made (the
// defaults filled in), else the fault.
std::string checkPlayOptions(const host::OptionTable& table, ReportOptions& parsed);

// The options as a command line gives them, for the report's heading;
// without --jobs when `jobs` is 0. --shard and --out are never part of it.
std::string describe(const ReportOptions& options);

}  // namespace lab
