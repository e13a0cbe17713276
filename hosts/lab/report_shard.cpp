/*
 * Splits a report's runs into slices, stores a played slice as text, and joins the slices again.
 * Runs are numbered from 0 through all levels, level after level, so run / runs is the level's
 * index and run % runs the play within it; both directions rest on this numbering. sliceOf lists
 * what a shard plays, writePartial and readPartial carry its result through a file, and
 * mergePartials rebuilds the per-level lists once every shard is there. readPartial checks the
 * numbers that mergePartials later uses as indexes.
 */
#include "lab/report_shard.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>
#include <sstream>

#include "common/command_line.h"
#include "lab/bot_runner.h"
#include "lab/level_session.h"

namespace lab {

namespace {

constexpr const char* kFirstLine = "glimmora-lab report shard";

std::size_t runsInAll(const ReportOptions& options) {
    return static_cast<std::size_t>(options.levelCount()) * static_cast<std::size_t>(options.runs);
}

// Runs are dealt out in turn, so a level's plays are spread over the shards: shard 2 of 3 takes
// runs 1, 4, 7 and so on. With `shards` 0 every run belongs.
bool inShard(const ReportOptions& options, const std::size_t run) {
    return options.shards == 0 ||
           run % static_cast<std::size_t>(options.shards) == static_cast<std::size_t>(options.shard - 1);
}

std::size_t runsInShard(const ReportOptions& options) {
    const std::size_t all = runsInAll(options);
    if (options.shards == 0) return all;
    const std::size_t shards = static_cast<std::size_t>(options.shards),
                      first = static_cast<std::size_t>(options.shard - 1);
    // Counts what inShard accepts, rounding up. Of 10 runs in 3 shards, the first gets (10 - 0 +
    // 2) / 3 = 4, the others 3 each. The comparison keeps the unsigned subtraction from wrapping
    // when there are more shards than runs.
    return all > first ? (all - first + shards - 1) / shards : 0;
}

// The settings two shards of one report share: all but --jobs.
std::string sharedSettings(const ReportOptions& options) {
    // mergePartials compares this text and quotes it in its message, so a setting that describe
    // leaves out, such as --out, is not compared either.
    ReportOptions shared = options;
    shared.jobs = 0;
    return describe(shared) + " --shard " + std::to_string(options.shard) + "/" + std::to_string(options.shards);
}

std::string levelName(const ReportOptions& options, const std::size_t level) {
    // `level` is an index over the whole selection. For chapters 2-3 with levels 5-8 there are 4
    // per chapter, and index 6 is 2 + 6 / 4 = 3 and 5 + 6 % 4 = 7, so "3-7".
    const int perChapter = options.lastLevel - options.firstLevel + 1;
    return std::to_string(options.firstChapter + static_cast<int>(level) / perChapter) + "-" +
           std::to_string(options.firstLevel + static_cast<int>(level) % perChapter);
}

// "3, 5 and 6"
std::string listed(const std::vector<int>& numbers) {
    std::string text;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) text += i + 1 == numbers.size() ? " and " : ", ";
        text += std::to_string(numbers[i]);
    }
    return text;
}

std::optional<std::size_t> parseCount(const std::string& text) {
    const std::optional<int> number = host::parseWholeNumber(text);
    // A negative number must be refused before the cast, which would turn it into a huge count.
    if (!number || *number < 0) return std::nullopt;
    return static_cast<std::size_t>(*number);
}

// "key value", the value being the rest of the line.
bool keyed(const std::string& line, const std::string& key, std::string& value) {
    // A bare key counts as an empty value, so an "assets" line is accepted with or without its
    // trailing space.
    if (line == key) {
        value.clear();
        return true;
    }
    // The space is part of the match; without it "levels 1 8" would pass for a "level" line.
    if (line.compare(0, key.size() + 1, key + " ") != 0) return false;
    value = line.substr(key.size() + 1);
    return true;
}

bool twoNumbers(const std::string& text, int& first, int& second) {
    const std::size_t space = text.find(' ');
    if (space == std::string::npos) return false;
    const std::optional<int> a = host::parseWholeNumber(text.substr(0, space)),
                             b = host::parseWholeNumber(text.substr(space + 1));
    if (!a || !b) return false;
    first = *a;
    second = *b;
    return true;
}

std::string readSettings(std::istream& in, ReportOptions& options, double& seconds) {
    std::string line, value;
    // Each call reads one line and leaves its value in `value`, so the keys below must stand in
    // the order writePartial writes them. The tests after `next` run only when it succeeded.
    const auto next = [&](const char* key) { return std::getline(in, line) && keyed(line, key, value); };
    if (!next("shard") || !twoNumbers(value, options.shard, options.shards)) return "no shard line";
    if (!next("chapters") || !twoNumbers(value, options.firstChapter, options.lastChapter)) return "no chapters line";
    if (!next("levels") || !twoNumbers(value, options.firstLevel, options.lastLevel)) return "no levels line";
    if (!next("runs") || !host::parseWholeNumber(value)) return "no runs line";
    options.runs = *host::parseWholeNumber(value);
    const auto seed = [&] { return host::parseWholeNumber<unsigned>(value); };
    if (!next("seed") || !seed()) return "no seed line";
    options.seed = *seed();
    if (!next("assets")) return "no assets line";
    options.assets = value;
    if (!next("jobs") || !host::parseWholeNumber(value)) return "no jobs line";
    options.jobs = *host::parseWholeNumber(value);
    if (!next("seconds")) return "no seconds line";
    seconds = std::strtod(value.c_str(), nullptr);
    // Later code divides by `shards` and `runs` and subtracts 1 from `shard`, so zeros must stop
    // here, including the 0/0 that stands for an unsharded report. runsInAll comes last because it
    // casts to unsigned, which needs the ranges known to be in order.
    const bool sane = options.shards >= 1 && options.shard >= 1 && options.shard <= options.shards &&
                      options.firstChapter >= 1 && options.firstChapter <= options.lastChapter &&
                      options.firstLevel >= 1 && options.firstLevel <= options.lastLevel && options.runs >= 1 &&
                      runsInAll(options) <= static_cast<std::size_t>(host::kMaxRuns);
    return sane ? "" : "settings out of range";
}

}  // namespace

ReportSlice sliceOf(const ReportOptions& options) {
    ReportSlice slice;
    const std::size_t runs = static_cast<std::size_t>(options.runs);
    for (std::size_t run = 0; run < runsInAll(options); ++run) {
        if (!inShard(options, run)) continue;
        slice.runs.push_back(run);
        // Run numbers only grow, so comparing with the last level is enough to list each once, in
        // order. With 2 levels of 3 runs, shard 1 of 4 plays runs 0 and 4, on levels 0 and 1.
        if (slice.levels.empty() || slice.levels.back() != run / runs) slice.levels.push_back(run / runs);
    }
    return slice;
}

std::string partialFileName(const int shard, const int shards) {
    return "report-shard-" + std::to_string(shard) + "-of-" + std::to_string(shards) + ".txt";
}

void writePartial(const PartialReport& partial, std::ostream& out) {
    const ReportOptions& o = partial.options;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.3f", partial.seconds);
    out << kFirstLine << '\n'
        << "shard " << o.shard << ' ' << o.shards << '\n'
        << "chapters " << o.firstChapter << ' ' << o.lastChapter << '\n'
        << "levels " << o.firstLevel << ' ' << o.lastLevel << '\n'
        << "runs " << o.runs << '\n'
        << "seed " << o.seed << '\n'
        << "assets " << o.assets << '\n'
        << "jobs " << o.jobs << '\n'
        << "seconds " << seconds << '\n';
    // Levels go before runs, because readPartial refuses a run whose level it has not met yet.
    for (const auto& [level, facts] : partial.levels) out << "level " << level << '\t' << encodeFacts(facts) << '\n';
    for (const auto& [run, played] : partial.runs) out << "run " << run << '\t' << encodeRun(played) << '\n';
    // Lets readPartial tell a complete file from one that was cut off between two lines.
    out << "end\n";
}

std::string readPartial(std::istream& in, PartialReport& partial) {
    // Starts from an empty result, so nothing from an earlier read remains. After a fault
    // `partial` may be half filled and must not be used.
    partial = PartialReport{};
    std::string line;
    if (!std::getline(in, line) || line != kFirstLine)
        return "not a partial report (its first line is not \"" + std::string(kFirstLine) + "\")";
    ReportOptions& options = partial.options;
    if (std::string fault = readSettings(in, options, partial.seconds); !fault.empty()) return "damaged: " + fault;
    const std::size_t runs = static_cast<std::size_t>(options.runs);
    bool ended = false;
    while (std::getline(in, line)) {
        if (line == "end") {
            ended = true;
            break;
        }
        std::string value;
        // When neither key fits, `value` stays empty, no tab is found and `number` is empty as
        // well. Past the check below, a tab is known to exist, so tab + 1 is a valid start.
        const bool isLevel = keyed(line, "level", value), isRun = !isLevel && keyed(line, "run", value);
        const std::size_t tab = value.find('\t');
        const std::optional<std::size_t> number = tab == std::string::npos ? std::nullopt
                                                                           : parseCount(value.substr(0, tab));
        if ((!isLevel && !isRun) || !number) return "damaged: a line reads \"" + line.substr(0, 60) + "\"";
        const std::string rest = value.substr(tab + 1);
        if (isLevel) {
            LevelFacts facts;
            if (*number >= static_cast<std::size_t>(options.levelCount()) || !decodeFacts(rest, facts))
                return "damaged: level line " + std::to_string(*number) + " cannot be read";
            partial.levels[*number] = facts;
            continue;
        }
        BotRun run;
        // The bounds come first, and decodeRun has to fill `run` before its seed is read. The seed
        // ties a run to its place: with 20 runs per level and first seed 5, run 47 is play 7 of
        // level 2 and must carry seed 12.
        if (*number >= runsInAll(options) || !inShard(options, *number) || !decodeRun(rest, run) ||
            run.seed != options.seed + static_cast<unsigned>(*number % runs))
            return "damaged: run " + std::to_string(*number) + " does not belong to this shard";
        // Strictly rising numbers rule out duplicates. As each run also belongs to the shard, the
        // right total at the end proves that none is absent.
        if (!partial.runs.empty() && partial.runs.back().first >= *number)
            return "damaged: run " + std::to_string(*number) + " is out of order or given twice";
        if (partial.levels.count(*number / runs) == 0)
            return "damaged: run " + std::to_string(*number) + " plays a level the shard does not describe";
        partial.runs.emplace_back(*number, run);
    }
    if (!ended || partial.runs.size() != runsInShard(options))
        return "cut short: " + std::to_string(partial.runs.size()) + " of its " + std::to_string(runsInShard(options)) +
               " runs" + (ended ? "" : " and no end line");
    return {};
}

// `names` runs parallel to `partials` and serves the messages. The partials must have passed
// readPartial, since their shard, level and run numbers are used as indexes unchecked. Use
// `merged` and `levels` only when the result is empty: a conflict between level facts is found
// after both have been written to.
std::string mergePartials(const std::vector<PartialReport>& partials, const std::vector<std::string>& names,
                          ReportOptions& merged, std::vector<LevelReport>& levels) {
    if (partials.empty()) return "no partial results to merge";
    const PartialReport& first = partials.front();
    const int shards = first.options.shards;
    // For each shard, the index of the partial that supplies it, or -1.
    std::vector<int> owner(static_cast<std::size_t>(shards), -1);
    for (std::size_t i = 0; i < partials.size(); ++i) {
        const ReportOptions& o = partials[i].options;
        ReportOptions asFirst = first.options;
        // Takes over this partial's own K so that only real settings can differ; N is still
        // compared. Equal N is also what keeps o.shard - 1 inside `owner`.
        asFirst.shard = o.shard;
        if (sharedSettings(o) != sharedSettings(asFirst)) {
            return names[i] + " was made with \"" + sharedSettings(o) + "\" but " + names.front() + " with \"" +
                   sharedSettings(first.options) + "\"; the shards of one report share their settings";
        }
        int& taken = owner[static_cast<std::size_t>(o.shard - 1)];
        if (taken >= 0) {
            return "shard " + std::to_string(o.shard) + "/" + std::to_string(shards) +
                   " is given twice: " + names[static_cast<std::size_t>(taken)] + " and " + names[i];
        }
        taken = static_cast<int>(i);
    }
    // With shards 1 and 3 of 4 given, the message reads "shards 2 and 4 of 4 are missing".
    std::vector<int> missing;
    for (int k = 0; k < shards; ++k) {
        if (owner[static_cast<std::size_t>(k)] < 0) missing.push_back(k + 1);
    }
    if (!missing.empty()) {
        return "incomplete: shard" + std::string(missing.size() == 1 ? " " : "s ") + listed(missing) + " of " +
               std::to_string(shards) + (missing.size() == 1 ? " is" : " are") + " missing";
    }

    merged = first.options;
    // 0/0 marks a whole report, as if it had been played without --shard.
    merged.shard = merged.shards = 0;
    for (const PartialReport& partial : partials) {
        // Once 0 it stays 0, whatever partials follow, and describe then leaves --jobs out.
        if (partial.options.jobs != merged.jobs) merged.jobs = 0;  // no one --jobs made it
    }
    levels.assign(static_cast<std::size_t>(merged.levelCount()), LevelReport{});
    // Remembers which partial last described each level, so that a conflict can name both files.
    std::vector<int> describedBy(levels.size(), -1);
    for (std::size_t i = 0; i < partials.size(); ++i) {
        for (const auto& [level, facts] : partials[i].levels) {
            int& by = describedBy[level];
            // Several shards usually describe the same level, as its runs are dealt out among
            // them. The comparison is on the encoded text, so only what encodeFacts writes can
            // count as a difference.
            if (by >= 0 && encodeFacts(facts) != encodeFacts(levels[level].facts)) {
                return "level " + levelName(merged, level) + " differs between " + names[static_cast<std::size_t>(by)] +
                       " and " + names[i] + ": the shards set up different level files or games";
            }
            levels[level].facts = facts;
            by = static_cast<int>(i);
        }
    }
    // Pointers avoid copying the runs just to sort them; they stay valid because `partials` is not
    // changed here.
    std::vector<std::pair<std::size_t, const BotRun*>> all;
    for (const PartialReport& partial : partials) {
        for (const auto& [run, played] : partial.runs) all.emplace_back(run, &played);
    }
    // Restores the order of an unsharded report, which puts each level's runs in seed order.
    // Shards 1 and 2 of 2 bring runs 0, 2 and 1, 3; sorted, with 2 runs per level, 0 and 1 go to
    // the first level and 2 and 3 to the second. No two entries share a number, as a run belongs
    // to one shard only.
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const std::size_t runs = static_cast<std::size_t>(merged.runs);
    for (const auto& [run, played] : all) levels[run / runs].runs.push_back(*played);
    return {};
}

}  // namespace lab
