/*
 * Turns the bot's runs, grouped by level, into the Markdown text of a report. The section writers
 * share no state: each takes the same levels, works out its own figures from the raw runs through
 * `BotStatistics::of` or `countOf`, and appends to the stream, so the order of the calls is the
 * order on the page. Level rows and chapter rows go through the same formatting helpers, which
 * keeps their figures comparable. A level whose facts carry an error still gets its row.
 */
#include "lab/report_table.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "lab/bot_statistics.h"

namespace lab {

namespace {

// Rounds to the nearest whole, halves away from zero: 0.625 gives "63". A rate of 0.996 therefore
// shows as 100 although a run was not won.
std::string wholePercent(const double fraction) { return std::to_string(std::lround(fraction * 100)); }

// The precision is passed through the `*` of the format: a value of 1.5 with 2 digits gives
// "1.50".
std::string fixed(const double value, const int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

// Chapter 3, level 12 reads "3-12".
std::string levelName(const LevelFacts& facts) {
    return std::to_string(facts.chapter) + "-" + std::to_string(facts.level);
}

// Table cells hold no "|" of their own.
std::string cell(std::string text) {
    // The step of 2 passes over the backslash and the bar just written; a smaller one would find
    // the same bar again and never end. "a|b" becomes "a\|b" and the search goes on at the "b".
    for (std::size_t at = 0; (at = text.find('|', at)) != std::string::npos; at += 2) text.replace(at, 1, "\\|");
    return text;
}

int countOf(const std::vector<BotRun>& runs, const BotRun::Outcome outcome) {
    int count = 0;
    for (const BotRun& run : runs) count += run.outcome == outcome;
    return count;
}

// Stuck and failed runs are faults of the game or of its set-up, never a
// verdict on the level's difficulty: they are named in capitals.
std::string alarms(const std::vector<BotRun>& runs) {
    // Stays empty without faults, so the cell is blank; 2 stuck runs and 1 failed give "**2
    // STUCK** **1 FAILED**".
    std::string text;
    if (const int stuck = countOf(runs, BotRun::Outcome::Stuck)) text += "**" + std::to_string(stuck) + " STUCK**";
    if (const int failed = countOf(runs, BotRun::Outcome::Failed)) {
        text += std::string(text.empty() ? "" : " ") + "**" + std::to_string(failed) + " FAILED**";
    }
    return text;
}

void writeHeading(const ReportOptions& options, const std::vector<LevelReport>& levels, std::ostream& out) {
    // Summed from the runs actually present, not taken as levels times `options.runs`.
    int runs = 0;
    for (const LevelReport& level : levels) runs += static_cast<int>(level.runs.size());
    out << "# Bot report: chapter";
    if (options.lastChapter == options.firstChapter) out << " " << options.firstChapter;
    else out << "s " << options.firstChapter << "–" << options.lastChapter;
    // The last seed is included in the range, hence the minus 1: 20 runs from seed 100 read "100
    // to 119".
    out << "\n\n"
        << "Settings: `glimmora-lab report " << describe(options) << "`\n\n"
        << levels.size() << " levels, " << options.runs << " runs each on seeds " << options.seed << " to "
        << options.seed + static_cast<unsigned>(options.runs) - 1 << ", " << runs << " runs in all.\n\n";
}

void writeLevelRows(const std::vector<LevelReport>& levels, std::ostream& out) {
    out << "## Levels\n\n"
        << "| Level | Mode | Budget | Goals | Blockers | Bot win rate (95 % interval) | Mean stars | "
           "Mean moves left of won plays | Faults |\n"
        << "|---|---|---|---|---|---|---|---|---|\n";
    for (const LevelReport& level : levels) {
        const LevelFacts& facts = level.facts;
        const BotStatistics s = BotStatistics::of(level.runs);
        const std::optional<double> movesLeft = meanMovesLeftOfWins(level.runs);
        out << "| " << levelName(facts) << " | ";
        // Both branches must fill the same four columns, Mode to Blockers, or the row shifts
        // against its header. With an error, its text takes the Goals cell and the other three
        // show "?".
        if (facts.error.empty()) {
            out << modeName(facts) << " | " << budgetText(facts) << " | " << cell(goalsText(facts)) << " | "
                << cell(blockersText(facts));
        } else {
            out << "? | ? | " << cell(facts.error) << " | ?";
        }
        // The optional is tested for holding a value, not for being non-zero: wins that left no
        // moves print "0.0", and the dash is kept for no win at all.
        out << " | " << winRateText(level.runs) << " | " << fixed(s.meanStars, 2) << " | "
            << (movesLeft ? fixed(*movesLeft, 1) : "–") << " | " << alarms(level.runs) << " |\n";
    }
    out << "\nWin rate: the share of runs the bot won, with its 95 % Wilson interval; stuck and failed runs count "
           "as not won. Mean stars: over all runs, a lost run earning 0. Mean moves left of won plays: over the won runs only, "
           "the moves (on timed levels the seconds) left when the level was won, before the move bonus spends "
           "them; – when no run was won.\n\n";
}

// A line the game logs many times over shows once, with its count.
void writeLog(const std::vector<std::string>& lines, std::ostream& out) {
    // Only neighbouring equal lines are folded, so the log's order survives: A, A, B, A prints as
    // A (2 times), B, A. `same` starts at 1, so the loop always moves on.
    for (std::size_t i = 0; i < lines.size();) {
        std::size_t same = 1;
        while (i + same < lines.size() && lines[i + same] == lines[i]) ++same;
        out << lines[i];
        if (same > 1) out << "   (" << same << " times)";
        out << '\n';
        i += same;
    }
}

void writeFaults(const std::vector<LevelReport>& levels, std::ostream& out) {
    int faults = 0;
    // Counted ahead of the listing because the total stands above the details.
    for (const LevelReport& level : levels) faults += faultyRuns(level.runs);
    out << "## Stuck and failed runs\n\n";
    if (faults == 0) {
        out << "None: every run was won or lost.\n\n";
        return;
    }
    out << "**" << faults << " runs did not end in a win or a loss. A stuck run is a fault of the game: "
        << "play did not come to an end. A failed run could not be played at all.**\n\n";
    for (const LevelReport& level : levels) {
        for (const BotRun& run : level.runs) {
            // Lets through the same two outcomes that `faultyRuns` counts; the two must stay in
            // step, or the total above would not match the entries listed.
            if (run.outcome != BotRun::Outcome::Stuck && run.outcome != BotRun::Outcome::Failed) continue;
            out << "### " << (run.outcome == BotRun::Outcome::Stuck ? "STUCK" : "FAILED") << ": level "
                << levelName(level.facts) << ", seed " << run.seed << "\n\n"
                << run.error << "\n\n";
            // Without log lines the entry ends at its error text, rather than showing an empty
            // code block.
            if (run.lastLog.empty()) continue;
            out << "Last log lines:\n\n```\n";
            writeLog(run.lastLog, out);
            out << "```\n\n";
        }
    }
}

// Pools the runs themselves rather than the levels' rates, so each run weighs the same: 10 wins of
// 10 and 0 of 30 make 25 %, not the 50 % a mean of rates would give. `neverWon` and `alwaysWon`
// count levels, not runs.
struct ChapterSum {
    int levels = 0;
    std::vector<BotRun> runs;
    int neverWon = 0;
    int alwaysWon = 0;
};

void addLevel(ChapterSum& sum, const LevelReport& level) {
    const BotStatistics s = BotStatistics::of(level.runs);
    sum.levels += 1;
    sum.runs.insert(sum.runs.end(), level.runs.begin(), level.runs.end());
    sum.neverWon += s.wins == 0;
    // Without the test for runs, a level that had none would pass as always won, 0 wins being
    // equal to 0 runs.
    sum.alwaysWon += s.runs > 0 && s.wins == s.runs;
}

void writeChapterRow(const std::string& name, const ChapterSum& sum, std::ostream& out) {
    const BotStatistics s = BotStatistics::of(sum.runs);
    out << "| " << name << " | " << sum.levels << " | " << s.runs << " | " << s.wins << " | " << winRateText(sum.runs)
        << " | " << fixed(s.meanStars, 2) << " | " << sum.neverWon << " | " << sum.alwaysWon << " | "
        << countOf(sum.runs, BotRun::Outcome::Stuck) << " | " << countOf(sum.runs, BotRun::Outcome::Failed) << " |\n";
}

void writeChapters(const std::vector<LevelReport>& levels, std::ostream& out) {
    // Ordered by chapter number, so the rows rise whatever the order of the levels; a chapter's
    // sum is created empty when its first level comes up.
    std::map<int, ChapterSum> chapters;
    ChapterSum all;
    for (const LevelReport& level : levels) {
        addLevel(chapters[level.facts.chapter], level);
        addLevel(all, level);
    }
    out << "## Chapters\n\n"
        << "| Chapter | Levels | Runs | Wins | Win rate (95 % interval) | Mean stars | Levels never won | "
           "Levels always won | Stuck | Failed |\n"
        << "|---|---|---|---|---|---|---|---|---|---|\n";
    for (const auto& [chapter, sum] : chapters) writeChapterRow(std::to_string(chapter), sum, out);
    // With a single chapter this row would only repeat the one above it.
    if (chapters.size() > 1) writeChapterRow("all", all, out);
    out << "\nThe interval of a chapter treats its runs as one sample; levels differ, so read it as a guide.\n";
}

}  // namespace

// A run has one outcome, so no run is counted twice in the sum.
int faultyRuns(const std::vector<BotRun>& runs) {
    return countOf(runs, BotRun::Outcome::Stuck) + countOf(runs, BotRun::Outcome::Failed);
}

std::optional<double> meanMovesLeftOfWins(const std::vector<BotRun>& runs) {
    return BotStatistics::of(runs).meanMovesLeftOfWins;
}

std::string winRateText(const std::vector<BotRun>& runs) {
    const BotStatistics s = BotStatistics::of(runs);
    // No runs means no rate: a dash keeps this apart from "0 %", which says that runs were played
    // and none was won.
    if (s.runs == 0) return "–";
    return wholePercent(s.winRate) + " % (" + wholePercent(s.winRateLow) + "–" + wholePercent(s.winRateHigh) + ")";
}

void writeReportTable(const ReportOptions& options, const std::vector<LevelReport>& levels, std::ostream& out) {
    writeHeading(options, levels, out);
    writeLevelRows(levels, out);
    writeFaults(levels, out);
    writeChapters(levels, out);
}

}  // namespace lab
