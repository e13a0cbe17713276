/*
 * Turns the words after `report` into a ReportOptions and back into text. parseReportOptions
 * builds a table whose entries write straight into the caller's ReportOptions, lets the table read
 * the words, then has checkPlayOptions fill in defaults and test the total amount of work. That
 * order matters, because the check asks the table which options were given. Faults travel as
 * strings, an empty one meaning success. describe goes the other way and expects options whose
 * defaults are already filled in.
 */
#include "lab/report_options.h"

#include <optional>
#include <thread>

#include "lab/level_session.h"
#include "services/data_level.h"

namespace lab {

namespace {

struct Range {
    int first = 0;
    int last = 0;
};

// "3" or "1-8", inside 1..`top`.
std::optional<Range> parseRange(const std::string& text, const int top) {
    // Without a dash, substr(0, npos) is the whole text, and `last` is then a copy of `first`: "3"
    // gives 3..3, "1-8" gives 1..8.
    const std::size_t dash = text.find('-');
    const std::optional<int> first = host::parseWholeNumber(text.substr(0, dash));
    const std::optional<int> last = dash == std::string::npos ? first : host::parseWholeNumber(text.substr(dash + 1));
    // Checking the low end, the high end and their order is enough to keep both numbers inside
    // 1..`top`. "8-1" fails on the order.
    if (!first || !last || *first < 1 || *last > top || *first > *last) return std::nullopt;
    return Range{*first, *last};
}

// --chapters or --levels into `first` .. `last`.
host::OptionTable::Reader rangeReader(const char* name, const int top, int& first, int& last) {
    // `first` and `last` are held by reference, so the ReportOptions behind them must outlive the
    // table. Both are written only once the whole value has passed, so a refused range changes
    // neither.
    return [name, top, &first, &last](const std::string& value) {
        const std::optional<Range> range = parseRange(value, top);
        if (!range) {
            return std::string(name) + " takes a number or a range like 1-" + std::to_string(top) + " within 1.." +
                   std::to_string(top) + ", not \"" + value + "\"";
        }
        first = range->first;
        last = range->last;
        return std::string();
    };
}

// "K/N": K from 1 to N.
std::string readShard(const std::string& value, ReportOptions& parsed) {
    // Without a slash both numbers stay empty and the value is refused by the same test as one out
    // of range.
    const std::size_t slash = value.find('/');
    const std::optional<int> shard = slash == std::string::npos ? std::nullopt
                                                                : host::parseWholeNumber(value.substr(0, slash));
    const std::optional<int> shards = slash == std::string::npos ? std::nullopt
                                                                 : host::parseWholeNumber(value.substr(slash + 1));
    if (!shard || !shards || *shards < 1 || *shards > host::kMaxRuns || *shard < 1 || *shard > *shards)
        return "--shard takes K/N, the K-th of N slices with 1 <= K <= N <= " + std::to_string(host::kMaxRuns) +
               ", not \"" + value + "\"";
    parsed.shard = *shard;
    parsed.shards = *shards;
    return {};
}

// hardware_concurrency may return 0 when the count is unknown; the result here is at least 1.
int cores() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

}  // namespace

void addPlayOptions(host::OptionTable& table, ReportOptions& parsed, const char* seedHelp) {
    table.text("--assets", "DIR", parsed.assets, "the folder of the level files (default: the source tree's)")
        .custom("--chapters", "A[-B]",
                rangeReader("--chapters", DataLevel::kChapters, parsed.firstChapter, parsed.lastChapter),
                "chapter A, or chapters A to B, of 1..8")
        .number("--runs", "N", parsed.runs, 1, host::kMaxRuns, "plays of every level, 1..1000000 for all levels together")
        .number("--seed", "S", parsed.seed, 0u, std::numeric_limits<unsigned>::max(), seedHelp)
        .number("--jobs", "J", parsed.jobs, 1, host::kMaxJobs, "worker processes, 1..256 (default: one per core)")
        .custom("--levels", "A[-B]",
                rangeReader("--levels", DataLevel::kLevelsPerChapter, parsed.firstLevel, parsed.lastLevel),
                "only these levels of each chapter, of 1..48 (default all)");
}

std::string checkPlayOptions(const host::OptionTable& table, ReportOptions& parsed) {
    if (std::string fault = table.needs({"--chapters"}); !fault.empty()) return fault;
    if (std::string fault = table.needs({"--runs"}); !fault.empty()) return fault;
    // 0 can only mean "not given" for these two, as their readers refuse anything below 1.
    // `lastLevel` has to be set before levelCount is called: left at 0 with `firstLevel` 1, it
    // would give 0 levels, and the limit below would let any number of runs through.
    if (parsed.jobs == 0) parsed.jobs = cores();
    if (parsed.lastLevel == 0) parsed.lastLevel = DataLevel::kLevelsPerChapter;
    // Every run of every level is listed before the first is played.
    const long long levels = parsed.levelCount();
    // The limit is on levels times runs, not on --runs alone: 96 levels of 20000 runs make
    // 1920000, over the 1000000 the help text allows.
    if (levels * parsed.runs > host::kMaxRuns)
        return "at most " + std::to_string(host::kMaxRuns) + " runs in all, not " + std::to_string(levels * parsed.runs) +
               " (" + std::to_string(levels) + " levels of " + std::to_string(parsed.runs) + ")";
    return {};
}

host::OptionTable reportOptionTable(ReportOptions& parsed) {
    host::OptionTable table;
    addPlayOptions(table, parsed, "every level's first seed, from 0 (default 1); run i plays S + i");
    table.text("--out", "DIR", parsed.out, "where report.md and win_rate.png go (default .)")
        .custom(
            "--shard", "K/N", [&parsed](const std::string& value) { return readShard(value, parsed); },
            "play the K-th of N slices of the runs only and write DIR/report-shard-K-of-N.txt");
    return table;
}

std::string parseReportOptions(const std::vector<std::string>& options, ReportOptions& parsed) {
    host::OptionTable table = reportOptionTable(parsed);
    if (std::string fault = table.read(options); !fault.empty()) return fault;
    return checkPlayOptions(table, parsed);
}

std::string describe(const ReportOptions& options) {
    const auto range = [](int first, int last) {
        return first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last);
    };
    std::string text = "--chapters " + range(options.firstChapter, options.lastChapter);
    // --levels is named only when it narrows the chapters, so giving the full range and giving
    // none produce the same text.
    if (options.firstLevel != 1 || options.lastLevel != DataLevel::kLevelsPerChapter) {
        text += " --levels " + range(options.firstLevel, options.lastLevel);
    }
    text += " --runs " + std::to_string(options.runs) + " --seed " + std::to_string(options.seed);
    if (options.jobs != 0) text += " --jobs " + std::to_string(options.jobs);
    if (!options.assets.empty()) text += " --assets " + options.assets;
    return text;
}

}  // namespace lab
