#include "lab/report_options.h"

#include <optional>
#include <thread>

#include "common/command_line.h"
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
    const std::size_t dash = text.find('-');
    const std::optional<int> first = parseInt(text.substr(0, dash));
    const std::optional<int> last = dash == std::string::npos ? first : parseInt(text.substr(dash + 1));
    if (!first || !last || *first < 1 || *last > top || *first > *last) return std::nullopt;
    return Range{*first, *last};
}

std::string rangeFault(const std::string& name, const std::string& value, const int top) {
    return name + " takes a number or a range like 1-" + std::to_string(top) + " within 1.." + std::to_string(top) +
           ", not \"" + value + "\"";
}

std::string setOption(const std::string& name, const std::string& value, ReportOptions& parsed) {
    if (name == "--assets" || name == "--out") {
        (name == "--assets" ? parsed.assets : parsed.out) = value;
        return {};
    }
    if (name == "--chapters" || name == "--levels") {
        const bool chapters = name == "--chapters";
        const int top = chapters ? DataLevel::kChapters : DataLevel::kLevelsPerChapter;
        const std::optional<Range> range = parseRange(value, top);
        if (!range) return rangeFault(name, value, top);
        (chapters ? parsed.firstChapter : parsed.firstLevel) = range->first;
        (chapters ? parsed.lastChapter : parsed.lastLevel) = range->last;
        return {};
    }
    if (name == "--seed") {
        const std::optional<unsigned> seed = parseUnsigned(value);
        if (!seed) return "--seed needs a whole number from 0, not \"" + value + "\"";
        parsed.seed = *seed;
        return {};
    }
    if (name == "--runs" || name == "--jobs") {
        const std::optional<int> number = parseInt(value);
        const int top = name == "--runs" ? host::kMaxRuns : host::kMaxJobs;
        if (!number || *number < 1 || *number > top)
            return name + " needs a whole number from 1 to " + std::to_string(top) + ", not \"" + value + "\"";
        (name == "--runs" ? parsed.runs : parsed.jobs) = *number;
        return {};
    }
    if (name == "--shard") {
        // "K/N": K from 1 to N.
        const std::size_t slash = value.find('/');
        const std::optional<int> shard = slash == std::string::npos ? std::nullopt : parseInt(value.substr(0, slash));
        const std::optional<int> shards = slash == std::string::npos ? std::nullopt : parseInt(value.substr(slash + 1));
        if (!shard || !shards || *shards < 1 || *shards > host::kMaxRuns || *shard < 1 || *shard > *shards)
            return "--shard takes K/N, the K-th of N slices with 1 <= K <= N <= " + std::to_string(host::kMaxRuns) +
                   ", not \"" + value + "\"";
        parsed.shard = *shard;
        parsed.shards = *shards;
        return {};
    }
    return "unknown option " + name;
}

int cores() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

}  // namespace

std::string parseReportOptions(const std::vector<std::string>& options, ReportOptions& parsed) {
    for (std::size_t i = 0; i < options.size(); i += 2) {
        if (i + 1 >= options.size()) return options[i] + " needs a value";
        if (std::string fault = setOption(options[i], options[i + 1], parsed); !fault.empty()) return fault;
    }
    if (parsed.firstChapter == 0) return "--chapters is needed";
    if (parsed.runs == 0) return "--runs is needed";
    if (parsed.jobs == 0) parsed.jobs = cores();
    if (parsed.lastLevel == 0) parsed.lastLevel = DataLevel::kLevelsPerChapter;
    // Every run of every level is listed before the first is played.
    const long long levels = parsed.levelCount();
    if (levels * parsed.runs > host::kMaxRuns)
        return "at most " + std::to_string(host::kMaxRuns) + " runs in all, not " + std::to_string(levels * parsed.runs) +
               " (" + std::to_string(levels) + " levels of " + std::to_string(parsed.runs) + ")";
    return {};
}

std::string describe(const ReportOptions& options) {
    const auto range = [](int first, int last) {
        return first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last);
    };
    std::string text = "--chapters " + range(options.firstChapter, options.lastChapter);
    if (options.firstLevel != 1 || options.lastLevel != DataLevel::kLevelsPerChapter) {
        text += " --levels " + range(options.firstLevel, options.lastLevel);
    }
    text += " --runs " + std::to_string(options.runs) + " --seed " + std::to_string(options.seed);
    if (options.jobs != 0) text += " --jobs " + std::to_string(options.jobs);
    if (!options.assets.empty()) text += " --assets " + options.assets;
    return text;
}

}  // namespace lab
