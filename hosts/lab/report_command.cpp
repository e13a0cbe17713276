/*
 * Plays the bot over a range of levels and writes the results, or joins results that several
 * machines wrote. A plain report goes from options to a slice of numbered runs, reads the levels'
 * facts in workers, plays the runs, and ends in either the table and plot or one partial file. A
 * merge reads partial files back, lets `mergePartials` rebuild the options and levels, and goes
 * through the same `writeFiles`. The numbers of levels and runs are what tie the two ways
 * together: a partial file stores facts and runs under them. Output is written before stuck or
 * failed runs are counted, so a status of 1 can come with a finished report.
 */
#include "lab/report_command.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "lab/bot_runner.h"
#include "lab/bot_statistics.h"
#include "lab/lab.h"
#include "lab/report_level.h"
#include "lab/report_options.h"
#include "lab/report_plot.h"
#include "lab/report_progress.h"
#include "lab/report_shard.h"
#include "lab/report_table.h"
#include "lab/worker_pool.h"

namespace lab {

namespace {

// Every level is set up once, in the workers, to read its facts.
std::vector<LevelReport> readLevels(const ReportOptions& options, const std::vector<std::size_t>& numbers) {
    // Level numbers count through the chapters from 0. With levels 1 to 10 from chapter 2 on,
    // number 13 is chapter 2 + 13 / 10 = 3, level 1 + 13 % 10 = 4.
    const int perChapter = options.lastLevel - options.firstLevel + 1;
    std::vector<LevelRequest> requests;
    for (const std::size_t number : numbers) {
        const int n = static_cast<int>(number);
        requests.push_back(LevelRequest{options.assets, options.firstChapter + n / perChapter,
                                        options.firstLevel + n % perChapter, options.seed});
    }
    const auto read = [&](const std::size_t job) {
        // What the set-up logs is collected here and dropped; the facts go back as one line of
        // text, which is decoded below.
        std::ostringstream quiet;
        return encodeFacts(readLevelFacts(requests[job], quiet));
    };
    const std::vector<WorkerPool::Answer> answers = WorkerPool(options.jobs).run(requests.size(), read, nullptr);
    std::vector<LevelReport> levels(requests.size());
    for (std::size_t i = 0; i < requests.size(); ++i) {
        LevelFacts& facts = levels[i].facts;
        // An answer counts when it both arrived and decodes; the two ways to fail get different
        // errors below.
        if (answers[i].answered && decodeFacts(answers[i].text, facts)) continue;
        // A failed decode may have filled some fields already, so start clean. Chapter and level
        // are set again from the request because `playAll` builds its jobs from them, even for a
        // level whose facts failed.
        facts = LevelFacts{};
        facts.chapter = requests[i].chapter;
        facts.level = requests[i].level;
        facts.error = answers[i].answered ? "the level's facts could not be read back" : answers[i].text;
    }
    return levels;
}

// Plays the slice's runs (run j: level j / N, seed S + j % N) into `levels`,
// which hold the slice's levels in order; the runs come back in slice order.
std::vector<BotRun> playAll(const ReportOptions& options, const ReportSlice& slice, std::vector<LevelReport>& levels,
                            double& seconds, std::ostream& err) {
    const std::size_t perLevel = static_cast<std::size_t>(options.runs);
    std::vector<std::size_t> levelOf(slice.runs.size());
    std::vector<int> runsLeft(levels.size(), 0);
    std::vector<LevelRequest> jobs;
    // `at` moves forward and does not go back, so the slice's runs must come in the order of its
    // levels, and each run's level must be in the slice. With 3 runs per level, run 7 belongs to
    // level 7 / 3 = 2 and plays seed S + 1.
    for (std::size_t i = 0, at = 0; i < slice.runs.size(); ++i) {
        const std::size_t run = slice.runs[i];
        while (slice.levels[at] != run / perLevel) ++at;
        levelOf[i] = at;
        ++runsLeft[at];
        jobs.push_back(LevelRequest{options.assets, levels[at].facts.chapter, levels[at].facts.level,
                                    options.seed + static_cast<unsigned>(run % perLevel)});
    }
    ReportProgress progress(static_cast<int>(levels.size()), static_cast<int>(jobs.size()), err);
    int levelsDone = 0, runsDone = 0;
    std::vector<BotRun> runs = BotRunner(options.jobs).run(jobs, [&](std::size_t job, const BotRun&) {
        // Runs may finish in any order, so a level counts as done when its last outstanding run is
        // in: with 2 left, the first to finish adds 0 and the second adds 1.
        levelsDone += --runsLeft[levelOf[job]] == 0;
        progress.update(levelsDone, ++runsDone);
    });
    // Filed after the whole batch and in job order, so a level's runs stand in seed order however
    // they finished.
    for (std::size_t job = 0; job < runs.size(); ++job) levels[levelOf[job]].runs.push_back(runs[job]);
    seconds = progress.seconds();
    return runs;
}

std::string plotTitle(const ReportOptions& options) {
    std::string title = "Bot win rate by level, chapter";
    // Gives "chapter 3" for a single chapter and "chapters 3–5" for a range.
    title += options.firstChapter == options.lastChapter
                 ? " " + std::to_string(options.firstChapter)
                 : "s " + std::to_string(options.firstChapter) + "–" + std::to_string(options.lastChapter);
    return title + ", " + std::to_string(options.runs) + (options.runs == 1 ? " run" : " runs") + " per level";
}

bool writeFiles(const ReportOptions& options, const std::vector<LevelReport>& levels, std::ostream& err) {
    const std::filesystem::path folder(options.out);
    std::error_code made;
    // The error code is not looked at here: if the folder could not be made, the file in it does
    // not open and the check after the close reports that.
    std::filesystem::create_directories(folder, made);
    const std::filesystem::path table = folder / "report.md";
    std::ofstream file(table);
    writeReportTable(options, levels, file);
    // Closed before the check, because buffered text may reach the disk only now and a full disk
    // shows up in the stream's state.
    file.close();
    if (!file) {
        err << "glimmora-lab: cannot write " << table.string() << '\n';
        return false;
    }
    std::string error;
    if (!drawWinRatePlot(levels, plotTitle(options), (folder / "win_rate.png").string(), error)) {
        err << "glimmora-lab: " << error << '\n';
        return false;
    }
    return true;
}

std::string counted(const std::size_t count, const std::string& noun) {
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

void writeSummary(const ReportOptions& options, const std::vector<LevelReport>& levels, const double seconds,
                  std::ostream& out) {
    std::vector<BotRun> all;
    for (const LevelReport& level : levels) all.insert(all.end(), level.runs.begin(), level.runs.end());
    const BotStatistics s = BotStatistics::of(all);
    out << "wrote " << (std::filesystem::path(options.out) / "report.md").string() << " and "
        << (std::filesystem::path(options.out) / "win_rate.png").string() << ": " << counted(levels.size(), "level")
        << ", " << counted(static_cast<std::size_t>(s.runs), "run") << " in " << std::lround(seconds) << " s, win rate "
        << winRateText(all) << '\n';
}

// A shard writes what it played, level facts and runs with their numbers, for `report merge`.
int writeShard(const ReportOptions& options, const ReportSlice& slice, const std::vector<LevelReport>& levels,
               const std::vector<BotRun>& runs, const double seconds, std::ostream& out, std::ostream& err) {
    PartialReport partial;
    partial.options = options;
    partial.seconds = seconds;
    // `levels[i]` and `slice.levels[i]` are the same level, and `runs[i]` and `slice.runs[i]` the
    // same run. Stored under their numbers in the whole report, they can be put in place by the
    // merge without knowing how the slice was cut.
    for (std::size_t i = 0; i < levels.size(); ++i) partial.levels[slice.levels[i]] = levels[i].facts;
    for (std::size_t i = 0; i < runs.size(); ++i) partial.runs.emplace_back(slice.runs[i], runs[i]);
    const std::filesystem::path folder(options.out);
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    const std::filesystem::path path = folder / partialFileName(options.shard, options.shards);
    std::ofstream file(path);
    writePartial(partial, file);
    file.close();
    if (!file) {
        err << "glimmora-lab: cannot write " << path.string() << '\n';
        return 1;
    }
    out << "wrote " << path.string() << ": shard " << options.shard << "/" << options.shards << ", "
        << counted(levels.size(), "level") << ", " << counted(runs.size(), "run") << " in " << std::lround(seconds)
        << " s, win rate " << winRateText(runs) << '\n';
    // The partial file stands already and can still be merged; the status just tells the caller
    // that some runs went wrong.
    if (const int faults = faultyRuns(runs)) {
        err << "glimmora-lab: " << faults << " runs were stuck or failed; the merged report lists them\n";
        return 1;
    }
    return 0;
}

// The partial results in a folder (or the file itself), in name order.
std::vector<std::filesystem::path> partialsIn(const std::filesystem::path& place, std::string& fault) {
    std::error_code error;
    if (!std::filesystem::is_directory(place, error)) {
        // A file named outright is taken whatever it is called; the name test below applies to
        // files found in a folder.
        if (std::filesystem::is_regular_file(place, error)) return {place};
        fault = place.string() + ": no such folder or file";
        return {};
    }
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(place, error)) {
        const std::string name = entry.path().filename().string();
        // `rfind` from position 0 tests for the prefix alone, so a report.md or a plot in the same
        // folder is passed over.
        if (entry.is_regular_file() && name.rfind("report-shard-", 0) == 0 && entry.path().extension() == ".txt")
            found.push_back(entry.path());
    }
    // A directory is listed in no set order, so sorting makes the merge repeatable. The order is
    // by text, not by number: shard 10 comes before shard 2.
    std::sort(found.begin(), found.end());
    if (found.empty()) fault = place.string() + ": no partial result (report-shard-K-of-N.txt) in it";
    return found;
}

// What `report merge` is asked to do: the shards' folders (or files), and where the report goes.
struct MergeOptions {
    std::string out = ".";
    std::vector<std::filesystem::path> places;
};

// The table's callback refers to `parsed`, so the table must not outlive it.
host::OptionTable mergeOptionTable(MergeOptions& parsed) {
    host::OptionTable table;
    table.text("--out", "DIR", parsed.out, "where the joined report.md and win_rate.png go (default .)")
        .operands([&parsed](const std::string& place) {
            parsed.places.emplace_back(place);
            return std::string();
        });
    return table;
}

int mergeCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    MergeOptions parsed;
    if (const std::string fault = mergeOptionTable(parsed).read(args); !fault.empty()) {
        return badOptions(fault, kReportUsage, err);
    }
    if (parsed.places.empty())
        return badOptions("report merge needs the folders of the shards' results", kReportUsage, err);
    const std::string& outFolder = parsed.out;
    const std::vector<std::filesystem::path>& places = parsed.places;
    std::vector<PartialReport> partials;
    std::vector<std::string> names;
    for (const std::filesystem::path& place : places) {
        // Carries both kinds of failure: `partialsIn` sets it and returns an empty list, or the
        // loop sets it for a damaged file and stops before that file is kept. One check after the
        // loop covers both.
        std::string fault;
        for (const std::filesystem::path& path : partialsIn(place, fault)) {
            std::ifstream file(path);
            PartialReport partial;
            if (const std::string damage = readPartial(file, partial); !damage.empty())
                fault = path.string() + ": " + damage;
            if (!fault.empty()) break;
            partials.push_back(std::move(partial));
            // Pushed together with the partial, so that `names[i]` is the file `partials[i]` came
            // from.
            names.push_back(path.string());
        }
        if (!fault.empty()) {
            err << "glimmora-lab: report merge: " << fault << '\n';
            return 1;
        }
    }
    ReportOptions merged;
    std::vector<LevelReport> levels;
    if (const std::string fault = mergePartials(partials, names, merged, levels); !fault.empty()) {
        err << "glimmora-lab: report merge: " << fault << '\n';
        return 1;
    }
    // The report goes where this command's --out says, whatever folder the merged options hold.
    merged.out = outFolder;
    if (!writeFiles(merged, levels, err)) return 1;
    std::vector<BotRun> all;
    double longest = 0, total = 0;
    for (const LevelReport& level : levels) all.insert(all.end(), level.runs.begin(), level.runs.end());
    for (const PartialReport& partial : partials) {
        // Shards may have run side by side, so both figures are given: 40 s, 55 s and 50 s print
        // as 55 s for the longest and 145 s in all.
        longest = std::max(longest, partial.seconds);
        total += partial.seconds;
    }
    out << "wrote " << (std::filesystem::path(outFolder) / "report.md").string() << " and "
        << (std::filesystem::path(outFolder) / "win_rate.png").string() << ": " << counted(levels.size(), "level") << ", "
        << counted(all.size(), "run") << " from " << counted(partials.size(), "shard") << " (the longest took "
        << std::lround(longest) << " s, " << std::lround(total) << " s in all), win rate " << winRateText(all) << '\n';
    if (const int faults = faultyRuns(all)) {
        err << "glimmora-lab: " << faults << " runs were stuck or failed; the report lists them\n";
        return 1;
    }
    return 0;
}

}  // namespace

std::string reportOptionHelp() {
    // The option tables are bound to the structs they fill, so the help needs default ones even
    // though nothing is parsed.
    ReportOptions report;
    MergeOptions merge;
    return reportOptionTable(report).help() + "report merge:\n" + mergeOptionTable(merge).help();
}

int reportCommand(const std::vector<std::string>& options, std::ostream& out, std::ostream& err) {
    // "merge" counts just as the first word; it is cut off, and the rest is read with the merge's
    // own options.
    if (!options.empty() && options.front() == "merge")
        return mergeCommand({options.begin() + 1, options.end()}, out, err);
    ReportOptions parsed;
    if (const std::string fault = parseReportOptions(options, parsed); !fault.empty())
        return badOptions(fault, kReportUsage, err);
    const ReportSlice slice = sliceOf(parsed);
    std::vector<LevelReport> levels = readLevels(parsed, slice.levels);
    double seconds = 0;
    const std::vector<BotRun> runs = playAll(parsed, slice, levels, seconds, err);
    // A shard count other than 0 ends here with a partial file, so no table or plot is drawn from
    // part of the runs.
    if (parsed.shards != 0) return writeShard(parsed, slice, levels, runs, seconds, out, err);
    if (!writeFiles(parsed, levels, err)) return 1;
    writeSummary(parsed, levels, seconds, out);
    int faults = 0;
    for (const LevelReport& level : levels) faults += faultyRuns(level.runs);
    if (faults == 0) return 0;
    err << "glimmora-lab: " << faults << " runs were stuck or failed; the report lists them\n";
    return 1;
}

}  // namespace lab
