// levelgen-measure: lets the lab's bot play every level's proposal and keeps
// what it saw, from which levelgen sets each budget. A maintainer's command
// (make levels), not a test: a full measure is some 80 000 plays.
//
//   levelgen-measure [--jobs J] [--measurements FILE]
//
// Proposals already on record (same draft, same text) are not played again.
// Each round plays every level still unsettled; a level whose budget cannot
// bring it into its band is drawn again for the next round.
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "lab/bot_runner.h"
#include "lab/report_progress.h"
#include "measurement.h"
#include "syllabus.h"

namespace {

namespace fs = std::filesystem;
using levelgen::kChapters;
using levelgen::kLevelsPerChapter;

// Reads the bytes as they are. A file that cannot be opened gives an empty string and no error, so
// measure asks fs::exists first.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces whatever the file held. A failed open leaves the stream in a failed state, so the
// single check at the end covers opening as well as writing.
bool writeFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

// Moves a won play took, or on a timed level the seconds gone when its
// winning swap was made with the one then running: a budget of that many or
// more wins the play.
int usedBy(const lab::BotRun& run, const levelgen::Proposal& p) {
    // The book writes -1 as "-", and chooseBudget counts such a play among all plays but never
    // among the won ones.
    if (run.outcome != lab::BotRun::Outcome::Won) return -1;
    // With a measuring budget of 90 moves and 70 left, the play used 20. On a timed level
    // movesLeft holds seconds: 360 given and 300 left makes 61, because the second then running
    // must also be in the budget.
    return p.measuringBudget - run.movesLeft + (p.moveMode ? 0 : 1);
}

struct Options {
    int jobs = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
    std::string measurements = LEVELGEN_MEASUREMENTS;
};

bool readOptions(const std::vector<std::string>& args, Options& options) {
    // Walks the words as pairs of name and value. An unpaired last word is not looked at here; the
    // parity test at the end refuses it. No words at all is fine and leaves the defaults.
    for (std::size_t i = 0; i + 1 < args.size(); i += 2) {
        if (args[i] == "--jobs") {
            // atoi gives 0 for a word that is not a number, so the range test below refuses that
            // too.
            options.jobs = std::atoi(args[i + 1].c_str());
            if (options.jobs < 1 || options.jobs > 256) return false;
        } else if (args[i] == "--measurements") {
            options.measurements = args[i + 1];
        } else {
            return false;
        }
    }
    return args.size() % 2 == 0;
}

// Keeps only the measurements the loop looks at now.
levelgen::MeasurementBook pruned(const levelgen::MeasurementBook& book) {
    levelgen::MeasurementBook kept;
    for (int chapter = 1; chapter <= kChapters; ++chapter) {
        for (int level = 1; level <= kLevelsPerChapter; ++level) {
            // A level takes only the draws loopStep had to look at. If draw 0 now lands in its
            // band, old records of draws 1 to 3 are dropped. A level that still needs plays would
            // lose its records, so call this only once every level is settled.
            const levelgen::LoopStep step = levelgen::loopStep(chapter, level, book);
            if (!step.settled) continue;
            for (const int draw : step.settled->drawsMeasured) {
                kept.add(book.entries().at({chapter, level, draw}));
            }
        }
    }
    return kept;
}

// Asks loopStep about each level, plays what is needed, adds the results to the book and asks
// again. A level moves on by at most one draw a round, so as long as proposalFor repeats its texts
// there are at most kMostDraws rounds with plays.
int measure(const Options& options) {
    levelgen::MeasurementBook book;
    std::string error;
    // A missing file just means an empty book. One that cannot be read ends the run here, before
    // anything is written over it.
    if (fs::exists(options.measurements) && !book.read(readFile(options.measurements), error)) {
        std::cerr << "levelgen-measure: " << options.measurements << ": " << error << "\n";
        return 1;
    }
    // mkdtemp writes the final name into this array, so it must be a writable array and not a
    // pointer to a literal.
    char folder[] = "/tmp/levelgen-measure-XXXXXX";
    if (!mkdtemp(folder)) {
        std::cerr << "levelgen-measure: cannot make a scratch folder\n";
        return 1;
    }
    const fs::path scratch = folder;
    int troubled = 0;
    for (int round = 1;; ++round) {
        std::vector<levelgen::Proposal> needed;
        for (int chapter = 1; chapter <= kChapters; ++chapter) {
            fs::create_directories(scratch / ("data" + std::to_string(chapter)));
            for (int level = 1; level <= kLevelsPerChapter; ++level) {
                // One proposal per level and round at most. The scratch file is named by chapter
                // and level alone, so two draws of one level in the same round would overwrite
                // each other.
                const levelgen::LoopStep step = levelgen::loopStep(chapter, level, book);
                if (step.needs) needed.push_back(*step.needs);
            }
        }
        if (needed.empty()) break;
        std::vector<lab::LevelRequest> jobs;
        for (const levelgen::Proposal& p : needed) {
            const fs::path file = scratch / ("data" + std::to_string(p.chapter)) /
                                  ("data" + std::to_string(p.level) + ".txt");
            if (!writeFile(file, p.text)) {
                std::cerr << "levelgen-measure: cannot write " << file << "\n";
                return 1;
            }
            // Jobs lie in blocks of kMeasuredPlays, one block per proposal, and both the callback
            // and the collecting loop below rely on that. Job 450 is play 50 of proposal 2. Every
            // proposal gets the same seeds, 700001 to 700200.
            for (int play = 0; play < levelgen::kMeasuredPlays; ++play) {
                jobs.push_back(
                    {scratch.string(), p.chapter, p.level, levelgen::kMeasuredSeed + static_cast<unsigned>(play)});
            }
        }
        std::cerr << "levelgen-measure: round " << round << ", " << needed.size() << " proposals, " << jobs.size()
                  << " plays on " << options.jobs << " workers\n";
        // Counted down per proposal, so a level is done when its last play reports, in whatever
        // order the plays come in.
        std::vector<int> playsLeft(needed.size(), levelgen::kMeasuredPlays);
        int levelsDone = 0, playsDone = 0;
        lab::ReportProgress progress(static_cast<int>(needed.size()), static_cast<int>(jobs.size()), std::cerr, "plays");
        const lab::BotRunner runner(options.jobs,
                                    lab::BotRunner::botPlay(lab::Bot::kFrameBound, lab::Bot::Until::EndDecided));
        // The counters captured here are plain ints without a lock, so this callback must not run
        // on two threads at once.
        const std::vector<lab::BotRun> runs = runner.run(jobs, [&](const std::size_t job, const lab::BotRun& run) {
            ++playsDone;
            if (--playsLeft[job / levelgen::kMeasuredPlays] == 0) ++levelsDone;
            if (run.outcome == lab::BotRun::Outcome::Stuck || run.outcome == lab::BotRun::Outcome::Failed) {
                progress.clear();
                std::cerr << "levelgen-measure: " << jobs[job].chapter << "-" << jobs[job].level << " seed " << run.seed
                          << " " << lab::outcomeName(run.outcome) << ": " << run.error << "\n";
                // A stuck or failed play does not stop the run: usedBy records it as not won, and
                // the count turns the exit status to 1 at the end.
                ++troubled;
            }
            progress.update(levelsDone, playsDone);
        });
        progress.clear();
        for (std::size_t i = 0; i < needed.size(); ++i) {
            const levelgen::Proposal& p = needed[i];
            levelgen::Measurement m;
            m.chapter = p.chapter;
            m.level = p.level;
            m.draw = p.draw;
            // The hash covers the text with the measuring budget in it, the same text find hashes
            // in the next round. The seed keeps its default, which find also compares.
            m.hash = levelgen::textHash(p.text);
            for (int play = 0; play < levelgen::kMeasuredPlays; ++play) {
                m.used.push_back(usedBy(runs[i * levelgen::kMeasuredPlays + static_cast<std::size_t>(play)], p));
            }
            book.add(m);
        }
        // Kept after every round, so a long measure stopped half-way keeps its plays.
        if (!writeFile(options.measurements, book.write())) {
            std::cerr << "levelgen-measure: cannot write " << options.measurements << "\n";
            return 1;
        }
        std::cerr << "levelgen-measure: round " << round << " took " << static_cast<int>(progress.seconds()) << " s\n";
    }
    fs::remove_all(scratch);
    // Rounds only add records, so stale ones are cleared out here, after the loop has seen that no
    // level needs plays.
    book = pruned(book);
    if (!writeFile(options.measurements, book.write())) {
        std::cerr << "levelgen-measure: cannot write " << options.measurements << "\n";
        return 1;
    }
    int outside = 0;
    for (int chapter = 1; chapter <= kChapters; ++chapter) {
        for (int level = 1; level <= kLevelsPerChapter; ++level) {
            // Dereferenced without a test because loopStep returns either a settled level or a
            // need, and the loop above ended with no needs. Pruning kept each draw that answer
            // rests on.
            const levelgen::Settled settled = *levelgen::loopStep(chapter, level, book).settled;
            if (settled.choice.inBand) continue;
            ++outside;
            std::cerr << "levelgen-measure: " << chapter << "-" << level << " stays outside its band after "
                      << settled.drawsMeasured.size() << " drafts: budget " << settled.choice.budget << ", bot "
                      << static_cast<int>(std::lround(settled.choice.winRate * 100)) << " %, won plays leave "
                      << static_cast<int>(std::lround(settled.choice.leftMedian * 100)) << " %\n";
        }
    }
    std::cerr << "levelgen-measure: " << options.measurements << " written; " << outside << " levels outside their bands, "
              << troubled << " plays stuck or failed\n";
    // Levels outside their bands are reported but do not fail the command; only troubled plays do,
    // even though the file has been written.
    return troubled > 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!readOptions(std::vector<std::string>(argv + 1, argv + argc), options)) {
        std::cerr << "usage: levelgen-measure [--jobs J] [--measurements FILE]\n";
        return 2;
    }
    // A level without any draft arrives here as an exception from loopStep, as do file system
    // errors. They exit with 1, while wrong arguments exit with 2.
    try {
        return measure(options);
    } catch (const std::exception& e) {
        std::cerr << "levelgen-measure: " << e.what() << "\n";
        return 1;
    }
}
