/*
 * Plays one level with the bot over a range of seeds and reports how it fared. The options are
 * expanded into one request per run, a runner plays them while a bar counts the finished ones, and
 * the returned runs are condensed into statistics. Results go to `out` as text or JSON; progress,
 * errors and, beside JSON, the speed go to `err`, so a reader of `out` meets nothing but results.
 * Playing is timed on its own, before any reporting, and the outcomes of the runs decide the exit
 * code.
 */
#include "lab/bot_command.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>

#include "lab/bot.h"
#include "lab/bot_runner.h"
#include "lab/bot_statistics.h"
#include "lab/json.h"
#include "lab/lab.h"
#include "lab/level_session.h"
#include "lab/replay_recording.h"

namespace lab {

namespace {

struct BotOptions {
    LevelRequest level;
    int runs = 1;
    int jobs = 1;
    bool json = false;
    std::string recordFile;  // the first run's replay
};

host::OptionTable optionTable(BotOptions& parsed) {
    host::OptionTable table;
    addLevelOptions(table, parsed.level, "the first run's seed, from 0 (default 0); run i plays seed S + i");
    // The lower bound of 1 means a parsed command has at least one run and one job.
    table.number("--runs", "N", parsed.runs, 1, host::kMaxRuns, "how many plays, 1..1000000 (default 1)")
        .number("--jobs", "J", parsed.jobs, 1, host::kMaxJobs, "worker processes, 1..256 (default 1)")
        .flag("--json", parsed.json, "one JSON document in place of the text")
        .text("--record", "FILE", parsed.recordFile, "write the first run as a replay");
    return table;
}

std::string parseOptions(const std::vector<std::string>& options, BotOptions& parsed) {
    host::OptionTable table = optionTable(parsed);
    if (std::string fault = table.read(options); !fault.empty()) return fault;
    // Without --assets the build's art and the source tree's levels are used.
    return table.needs({"--chapter", "--level"});
}

// --- progress ---

class Progress {
public:
    Progress(int total, std::ostream& err) : total_(total), err_(err), start_(std::chrono::steady_clock::now()) {}
    // The bar is redrawn in place without a line end, so the newline is owed once it has been
    // shown; a bar that never appeared leaves no blank line.
    ~Progress() {
        if (shown_) err_ << '\n';
    }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    void done(int count) {
        // Nothing is drawn in the first second, so a quick command stays quiet.
        if (seconds() < 1.0) return;
        constexpr int kWidth = 30;
        // Whole-number division rounds down: 7 of 20 runs fill 30 * 7 / 20 = 10 places. `count`
        // must not exceed the total, or the padding below would turn negative and become a huge
        // size_t.
        const int filled = kWidth * count / std::max(1, total_);
        // The carriage return writes each bar over the last one. As the count only grows, a new
        // line is never shorter than the old and leaves no remains.
        err_ << "\r[" << std::string(static_cast<size_t>(filled), '#')
             << std::string(static_cast<size_t>(kWidth - filled), ' ') << "] " << count << '/' << total_ << std::flush;
        shown_ = true;
    }
    double seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count(); }

private:
    const int total_;
    std::ostream& err_;
    const std::chrono::steady_clock::time_point start_;
    bool shown_ = false;
};

// --- playing ---

std::vector<LevelRequest> seedsOf(const BotOptions& options) {
    std::vector<LevelRequest> jobs;
    for (int i = 0; i < options.runs; ++i) {
        LevelRequest request = options.level;
        request.seed = options.level.seed + static_cast<unsigned>(i);
        jobs.push_back(request);
    }
    return jobs;
}

// --- reporting ---

std::string percent(double fraction) {
    // Takes a fraction, not a percentage: 0.125 becomes "12.5 %".
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %%", fraction * 100);
    return text;
}

std::string fixed(double value, int digits) {
    char text[64];
    // snprintf cuts a text that is too long for the buffer instead of writing past it. With 0
    // digits no decimal point is printed, as the frame rate uses it.
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

void writeText(const std::vector<BotRun>& runs, const BotStatistics& s, double seconds, std::ostream& out) {
    for (const BotRun& run : runs) {
        out << "seed " << run.seed << ": " << outcomeName(run.outcome) << ", " << run.stars << " stars, score "
            << run.score << ", " << run.movesLeft << " moves left, " << run.frames << " frames";
        if (!run.error.empty()) out << " (" << run.error << ")";
        out << '\n';
        for (const std::string& line : run.lastLog) out << "    " << line << '\n';
    }
    // The mean of moves left is missing when there is nothing to average, and a dash stands in for
    // it. The seconds have a tiny floor, so the frame rate never divides by zero.
    out << "win rate " << percent(s.winRate) << " (95 % interval " << percent(s.winRateLow) << " to "
        << percent(s.winRateHigh) << ") over " << s.runs << " runs";
    if (s.stuck > 0) out << ", " << s.stuck << " stuck";
    out << "\nstars: 0: " << s.starCounts[0] << ", 1: " << s.starCounts[1] << ", 2: " << s.starCounts[2]
        << ", 3: " << s.starCounts[3] << "\nmean stars " << fixed(s.meanStars, 2) << ", mean score "
        << fixed(s.meanScore, 1) << ", mean moves left of won plays "
        << (s.meanMovesLeftOfWins ? fixed(*s.meanMovesLeftOfWins, 2) : "–") << '\n'
        << "frames simulated " << s.frames << ", frames per second " << fixed(s.frames / std::max(seconds, 1e-9), 0)
        << '\n';
}

// The JSON holds only what the seeds decide, so equal seeds give equal text;
// the speed goes to standard error.
void writeJson(const BotOptions& options, const std::vector<BotRun>& runs, const BotStatistics& s, const int failed,
               std::ostream& out) {
    JsonWriter json;
    json.beginObject();
    json.key("chapter").number(options.level.chapter).key("level").number(options.level.level);
    json.key("runs").beginArray();
    for (const BotRun& run : runs) {
        json.beginObject().key("seed").number(static_cast<long>(run.seed)).key("outcome").string(outcomeName(run.outcome));
        json.key("stars").number(run.stars).key("score").number(run.score).key("moves_left").number(run.movesLeft);
        json.key("frames").number(run.frames);
        // The error and log keys appear just for runs with an error, so a reader must treat both
        // as optional; the log may be an empty array.
        if (!run.error.empty()) {
            json.key("error").string(run.error).key("log").beginArray();
            for (const std::string& line : run.lastLog) json.string(line);
            json.endArray();
        }
        json.endObject();
    }
    json.endArray();
    json.key("wins").number(s.wins).key("stuck").number(s.stuck).key("failed").number(failed);
    json.key("win_rate").decimal(s.winRate, 4).key("win_rate_low").decimal(s.winRateLow, 4);
    json.key("win_rate_high").decimal(s.winRateHigh, 4);
    json.key("stars").numbers({s.starCounts.begin(), s.starCounts.end()});
    json.key("mean_stars").decimal(s.meanStars, 4).key("mean_score").decimal(s.meanScore, 2);
    json.key("mean_moves_left").decimal(s.meanMovesLeft, 4);
    // The key is written first and exactly one value must follow on either branch; null keeps "no
    // mean" apart from a mean of 0.
    json.key("mean_moves_left_of_wins");
    if (s.meanMovesLeftOfWins) json.decimal(*s.meanMovesLeftOfWins, 4);
    else json.null();
    json.key("frames").number(s.frames);
    json.endObject();
    out << json.text() << '\n';
}

}  // namespace

std::string botOptionHelp() { return optionHelpOf(optionTable); }

int botCommand(const std::vector<std::string>& options, std::ostream& out, std::ostream& err) {
    BotOptions parsed;
    if (const std::string fault = parseOptions(options, parsed); !fault.empty()) return badOptions(fault, kBotUsage, err);
    std::vector<BotRun> runs;
    double seconds = 0;
    {
        // The inner scope ends the bar, and so writes its newline, before any error message below
        // reaches the same stream. The elapsed time has to be taken before the scope closes.
        Progress progress(parsed.runs, err);
        int finished = 0;
        // Recording swaps in another play function, given the first seed so that it can tell which
        // run to write.
        const BotRunner runner = parsed.recordFile.empty()
                                     ? BotRunner(parsed.jobs)
                                     : BotRunner(parsed.jobs, recordingBotPlay(parsed.recordFile, parsed.level.seed));
        // Counts completions and ignores which run finished, so the bar is right in whatever order
        // the runs end.
        runs = runner.run(seedsOf(parsed), [&](std::size_t, const BotRun&) { progress.done(++finished); });
        seconds = progress.seconds();
    }
    // A failed run (a level that cannot be played, a worker that died) fails
    // the command, but only after the results are out: JSON readers always get
    // a whole document, with the failed runs and their seeds in it.
    int failed = 0;
    for (const BotRun& run : runs) {
        if (run.outcome != BotRun::Outcome::Failed) continue;
        // Every failed run is counted, but just the first one's error is printed, so a level that
        // fails for all seeds gives one line and not thousands.
        if (++failed == 1) err << "glimmora-lab: " << run.error << '\n';
    }
    const BotStatistics statistics = BotStatistics::of(runs);
    // JSON is written whether or not runs failed; the text report is left out as soon as one did,
    // leaving the error line alone.
    if (parsed.json) {
        writeJson(parsed, runs, statistics, failed, out);
        err << "frames simulated " << statistics.frames << ", frames per second "
            << fixed(statistics.frames / std::max(seconds, 1e-9), 0) << '\n';
    } else if (failed == 0) {
        writeText(runs, statistics, seconds, out);
    }
    // A stuck or lost run is a result, not a failure, and still returns 0.
    return failed == 0 ? 0 : 1;
}

}  // namespace lab
