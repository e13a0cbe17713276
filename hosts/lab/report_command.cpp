/*
 * Runs the whole report: reads the options, sets up each level once for its facts, lets the bot
 * play all runs, then writes the table and the plot and prints a summary line. The vector of level
 * reports ties the steps together: jobs are laid out from it level by level, so a job's index
 * divided by the runs per level finds its level again. Faulty runs are counted only after both
 * files are written, so they change the exit code but not the report.
 */
#include "lab/report_command.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "lab/bot_runner.h"
#include "lab/bot_statistics.h"
#include "lab/report_level.h"
#include "lab/report_options.h"
#include "lab/report_plot.h"
#include "lab/report_progress.h"
#include "lab/report_table.h"
#include "lab/worker_pool.h"

namespace lab {

namespace {

// Every level is set up once, in the workers, to read its facts.
std::vector<LevelReport> readLevels(const ReportOptions& options) {
    std::vector<LevelRequest> requests;
    for (int chapter = options.firstChapter; chapter <= options.lastChapter; ++chapter) {
        for (int level = options.firstLevel; level <= options.lastLevel; ++level) {
            requests.push_back(LevelRequest{options.assets, chapter, level, options.seed});
        }
    }
    // A worker's answer is text, so the facts are encoded there and decoded below.
    const auto read = [&](const std::size_t job) {
        std::ostringstream quiet;
        return encodeFacts(readLevelFacts(requests[job], quiet));
    };
    const std::vector<WorkerPool::Answer> answers = WorkerPool(options.jobs).run(requests.size(), read, nullptr);
    std::vector<LevelReport> levels(requests.size());
    for (std::size_t i = 0; i < requests.size(); ++i) {
        LevelFacts& facts = levels[i].facts;
        if (answers[i].answered && decodeFacts(answers[i].text, facts)) continue;
        // A failed decode may have filled some fields already, so the facts start blank again.
        // Chapter and level come from the request, since jobsOf builds the level's runs from them
        // even when its facts are missing.
        facts = LevelFacts{};
        facts.chapter = requests[i].chapter;
        facts.level = requests[i].level;
        facts.error = answers[i].answered ? "the level's facts could not be read back" : answers[i].text;
    }
    return levels;
}

// Runs level by level, seeds S .. S+N-1 for each.
std::vector<LevelRequest> jobsOf(const ReportOptions& options, const std::vector<LevelReport>& levels) {
    // playAll depends on this order. With 3 runs from seed 7, jobs 0 to 2 belong to the first
    // level and 3 to 5 to the second, each on seeds 7, 8 and 9.
    std::vector<LevelRequest> jobs;
    for (const LevelReport& level : levels) {
        for (int i = 0; i < options.runs; ++i) {
            jobs.push_back(LevelRequest{options.assets, level.facts.chapter, level.facts.level,
                                        options.seed + static_cast<unsigned>(i)});
        }
    }
    return jobs;
}

double playAll(const ReportOptions& options, std::vector<LevelReport>& levels, std::ostream& err) {
    const std::vector<LevelRequest> jobs = jobsOf(options, levels);
    ReportProgress progress(static_cast<int>(levels.size()), static_cast<int>(jobs.size()), err);
    std::vector<int> runsLeft(levels.size(), options.runs);
    int levelsDone = 0, runsDone = 0;
    const std::vector<BotRun> runs = BotRunner(options.jobs).run(jobs, [&](std::size_t job, const BotRun&) {
        // The option parser lets no run count below 1 through, so the division never meets a zero.
        const std::size_t level = job / static_cast<std::size_t>(options.runs);
        // Adds 1 only when the level's last outstanding run comes in: with 3 runs the counter goes
        // 2, 1, 0 and the third call counts the level. The job's index picks the counter, so runs
        // of different levels may end in mixed order.
        levelsDone += --runsLeft[level] == 0;
        progress.update(levelsDone, ++runsDone);
    });
    // Relies on the results standing in job order: with 3 runs, job 4 goes to level index 4 / 3 =
    // 1.
    for (std::size_t job = 0; job < runs.size(); ++job) {
        levels[job / static_cast<std::size_t>(options.runs)].runs.push_back(runs[job]);
    }
    return progress.seconds();
}

std::string plotTitle(const ReportOptions& options) {
    std::string title = "Bot win rate by level, chapter";
    // The "s" completes the word before it: "chapter 3" for one, "chapters 1–4" for a range.
    title += options.firstChapter == options.lastChapter
                 ? " " + std::to_string(options.firstChapter)
                 : "s " + std::to_string(options.firstChapter) + "–" + std::to_string(options.lastChapter);
    return title + ", " + std::to_string(options.runs) + (options.runs == 1 ? " run" : " runs") + " per level";
}

bool writeFiles(const ReportOptions& options, const std::vector<LevelReport>& levels, std::ostream& err) {
    const std::filesystem::path folder(options.out);
    std::error_code made;
    // The error code is not looked at, as a folder that could not be made shows up as a failed
    // write below.
    std::filesystem::create_directories(folder, made);
    const std::filesystem::path table = folder / "report.md";
    std::ofstream file(table);
    writeReportTable(options, levels, file);
    file.close();
    // Tested after the close, so a failure to open, to write or to flush the last buffered text is
    // caught by this one check.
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
    // All runs are pooled, so the win rate is over runs and not an average of the levels' rates.
    for (const LevelReport& level : levels) all.insert(all.end(), level.runs.begin(), level.runs.end());
    const BotStatistics s = BotStatistics::of(all);
    out << "wrote " << (std::filesystem::path(options.out) / "report.md").string() << " and "
        << (std::filesystem::path(options.out) / "win_rate.png").string() << ": " << counted(levels.size(), "level")
        << ", " << counted(static_cast<std::size_t>(s.runs), "run") << " in " << std::lround(seconds) << " s, win rate " << winRateText(all) << '\n';
}

}  // namespace

int reportCommand(const std::vector<std::string>& options, std::ostream& out, std::ostream& err) {
    ReportOptions parsed;
    if (const std::string fault = parseReportOptions(options, parsed); !fault.empty()) {
        err << "glimmora-lab: " << fault << '\n' << kReportUsage << '\n';
        return 2;
    }
    std::vector<LevelReport> levels = readLevels(parsed);
    const double seconds = playAll(parsed, levels, err);
    if (!writeFiles(parsed, levels, err)) return 1;
    writeSummary(parsed, levels, seconds, out);
    int faults = 0;
    for (const LevelReport& level : levels) faults += faultyRuns(level.runs);
    if (faults == 0) return 0;
    err << "glimmora-lab: " << faults << " runs were stuck or failed; the report lists them\n";
    return 1;
}

}  // namespace lab
