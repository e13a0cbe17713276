/*
 * Plays many level and seed pairs in worker processes and reports those that fail, crash or hang.
 * `runSoak` numbers the plays, and that job number ties together the request, the replay's path
 * and the level's count of plays left. A worker runs the player, which is given a scratch path for
 * its replay, and sends back an encoded verdict; the parent decodes it, or rebuilds one from the
 * replay when the answer is lost. Replays of failed plays must leave the scratch folder before it
 * is removed at the end of the soak.
 */
#include "lab/soak_command.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <optional>

#include "common/replay_file.h"
#include "lab/lab.h"
#include "lab/report_progress.h"
#include "lab/soak_options.h"
#include "lab/soak_play.h"
#include "lab/worker_pool.h"

namespace lab {

namespace {

namespace fs = std::filesystem;

// Level by level, seeds S .. S+N-1 for each.
std::vector<LevelRequest> jobsOf(const ReportOptions& options) {
    // `runSoak` relies on this order: dividing a job's number by the runs per level gives the
    // level's place in the list. With 20 runs, job 45 is the third level on seed S + 5.
    std::vector<LevelRequest> jobs;
    for (int chapter = options.firstChapter; chapter <= options.lastChapter; ++chapter) {
        for (int level = options.firstLevel; level <= options.lastLevel; ++level) {
            for (int i = 0; i < options.runs; ++i) {
                jobs.push_back(LevelRequest{options.assets, chapter, level, options.seed + static_cast<unsigned>(i)});
            }
        }
    }
    return jobs;
}

std::string levelName(const LevelRequest& job) { return std::to_string(job.chapter) + "-" + std::to_string(job.level); }

// Differs for each job, so plays running side by side do not write to one file, and the parent
// finds a dead worker's replay from the job alone.
std::string replayName(const LevelRequest& job) {
    return levelName(job) + "-seed-" + std::to_string(job.seed) + ".replay";
}

// A crash's verdict, from what the play's replay had written by then: its end
// when the play had ended and the worker died tearing it down, else its last
// touch or turn.
SoakVerdict crashOf(const std::string& why, const fs::path& file) {
    SoakVerdict verdict;
    verdict.kind = SoakVerdict::Kind::Crashed;
    verdict.what = "crashed: " + why;
    std::string text, error;
    // With no readable replay the verdict still says that the play crashed, only without a frame.
    if (!host::readTextFile(file.string(), text)) return verdict;
    const std::optional<host::Replay> replay = host::parseReplay(text, error);
    if (!replay) return verdict;
    // Takes the later of the two lists' last entries: a touch at frame 310 and a turn at 295 give
    // 310. A recorded end overrides both.
    std::uint64_t frame = 0;
    if (!replay->inputs.empty()) frame = std::max(frame, replay->inputs.back().frame);
    if (!replay->turns.empty()) frame = std::max(frame, replay->turns.back().frame);
    if (replay->end) {
        frame = replay->end->frames;
        verdict.what = "crashed once the play had ended (" + replay->end->outcome + "): " + why;
    }
    // `frames` is set too, so that a lost play still adds to the soak's total of frames.
    verdict.frame = verdict.frames = static_cast<long>(frame);
    return verdict;
}

// The verdict the parent takes from a worker's answer; a lost answer is a
// crash, or a hang when the worker's alarm stopped it.
SoakVerdict verdictOf(const WorkerPool::Answer& answer, const fs::path& replay, const unsigned playSeconds) {
    SoakVerdict verdict;
    if (answer.answered && decodeVerdict(answer.text, verdict)) return verdict;
    // Replaces the whole verdict, so nothing a failed decoding may have left in it remains.
    verdict = crashOf(answer.answered ? "a worker's answer could not be read" : answer.text, replay);
    // The blank after the number keeps a longer one from matching, as 14 would match in 140. Only
    // the text changes: a hang keeps the kind `Crashed`.
    if (!answer.answered && answer.text.find("signal " + std::to_string(SIGALRM) + " ") != std::string::npos) {
        verdict.what = "hung: the play was still in a frame after " + std::to_string(playSeconds) + " s";
    }
    return verdict;
}

// Moves a failed play's replay into the replays' folder; "" when it could not.
std::string keepReplay(const fs::path& from, const fs::path& folder) {
    std::error_code fault;
    // A play can die before its replay exists.
    if (!fs::exists(from, fault)) return {};
    fs::create_directories(folder, fault);
    const fs::path to = folder / from.filename();
    // A fault in making the folder is not tested above, since the move into it then fails and so
    // does the copy.
    fs::rename(from, to, fault);
    if (fault) {  // another file system: copy it over
        fault.clear();
        // Overwrites a replay of the same name left by an earlier soak, as the rename does.
        fs::copy_file(from, to, fs::copy_options::overwrite_existing, fault);
        if (fault) return {};
        fs::remove(from, fault);
    }
    return to.string();
}

// A crash reads "after frame" because its number is the last one the replay recorded, not the
// frame in which the worker died.
std::string failureLine(const LevelRequest& job, const SoakVerdict& verdict, const std::string& replay) {
    std::string line = "FAIL " + levelName(job) + " seed " + std::to_string(job.seed) +
                       (verdict.kind == SoakVerdict::Kind::Crashed ? " after frame " : " frame ") +
                       std::to_string(verdict.frame) + ": " + verdict.what;
    return line + (replay.empty() ? "; no replay could be kept" : "; replay " + replay);
}

std::string counted(const long count, const std::string& noun) {
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

// A folder of its own for the replays being written, removed at the end.
class ScratchFolder {
public:
    // The process id keeps soaks running at the same time out of each other's folders.
    ScratchFolder() : path_(fs::temp_directory_path() / ("glimmora-soak-" + std::to_string(::getpid()))) {
        std::error_code fault;
        fs::create_directories(path_, fault);
        ok_ = !fault;
    }
    ~ScratchFolder() {
        std::error_code fault;
        // Takes an error code because a destructor must not throw; a folder that cannot be removed
        // is left behind.
        fs::remove_all(path_, fault);
    }
    // A copy's destructor would remove the folder while the other object still used it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    bool ok() const { return ok_; }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
    bool ok_ = false;
};

}  // namespace

std::string soakOptionHelp() { return optionHelpOf(soakOptionTable); }

int soakCommand(const std::vector<std::string>& options, std::ostream& out, std::ostream& err) {
    SoakOptions parsed;
    if (const std::string fault = parseSoakOptions(options, parsed); !fault.empty())
        return badOptions(fault, kSoakUsage, err);
    return runSoak(parsed, soakPlay, out, err);
}

// The player is a parameter, so the pool, verdicts and summary work with any function that plays a
// job.
int runSoak(const SoakOptions& options, const SoakPlayer& player, std::ostream& out, std::ostream& err) {
    const ScratchFolder scratch;
    if (!scratch.ok()) {
        err << "glimmora-lab: cannot make the folder " << scratch.path().string() << '\n';
        return 1;
    }
    const ReportOptions& plays = options.plays;
    const std::vector<LevelRequest> jobs = jobsOf(plays);
    const auto replayOf = [&](const std::size_t job) { return scratch.path() / replayName(jobs[job]); };

    long frames = 0, failures = 0;
    int levelsDone = 0, playsDone = 0;
    // One counter per level, since side by side plays can end in any order and a level is done
    // only when its last play is.
    std::vector<int> playsLeft(static_cast<std::size_t>(plays.levelCount()), plays.runs);
    double seconds = 0;
    {
        ReportProgress progress(plays.levelCount(), static_cast<int>(jobs.size()), err, "plays");
        // Runs in the worker. The alarm's default action ends the process, which the parent sees
        // as a lost answer; cancelling it after the play keeps it from striking later work.
        const auto work = [&](const std::size_t job) {
            ::alarm(options.playSeconds);
            const SoakVerdict verdict = player(jobs[job], options.frameBound, replayOf(job).string());
            ::alarm(0);
            return encodeVerdict(verdict);
        };
        const auto done = [&](const std::size_t job, const WorkerPool::Answer& answer) {
            const SoakVerdict verdict = verdictOf(answer, replayOf(job), options.playSeconds);
            frames += verdict.frames;
            if (verdict.failed()) {
                ++failures;
                // Moved before the line is printed, as the line names the replay's final place.
                const std::string kept = keepReplay(replayOf(job), plays.out);
                // Takes the progress display away first, so the failure gets a line to itself;
                // `std::endl` then flushes it at once, not at the end of a long soak.
                progress.clear();
                out << failureLine(jobs[job], verdict, kept) << std::endl;
            }
            // Adds 1 only when this play was its level's last: with 20 runs, job 45 lowers counter
            // 2, and the twentieth such play brings it to 0.
            levelsDone += --playsLeft[job / static_cast<std::size_t>(plays.runs)] == 0;
            progress.update(levelsDone, ++playsDone);
        };
        // Alone or not, plays run in workers: a crash costs its play, not the soak.
        WorkerPool(plays.jobs, WorkerPool::Alone::InAWorker).run(jobs.size(), work, done);
        seconds = progress.seconds();
    }
    out << "soak: " << counted(plays.levelCount(), "level") << ", " << counted(static_cast<long>(jobs.size()), "play")
        << ", " << frames << " frames checked, " << counted(failures, "failure") << " in " << std::lround(seconds)
        << " s\n";
    return failures == 0 ? 0 : 1;
}

}  // namespace lab
