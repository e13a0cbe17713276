/*
 * Runs the jobs through a worker pool and brings each result back as one line of text. encodeRun()
 * writes that line after a play and decodeRun() reads it again, so the two must agree on field
 * order and separators. run() files each result under its job's index, whatever order the answers
 * come in.
 */
#include "lab/bot_runner.h"

#include <algorithm>
#include <sstream>

#include "lab/worker_pool.h"

namespace lab {

namespace {

// Tab, newline and \x1f structure the line, so inside free text they become spaces; otherwise an
// error holding a \x1f would be read back as an error and a log entry.
std::string flattened(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\x1f'; }, ' ');
    return text;
}

}  // namespace

std::string encodeRun(const BotRun& run) {
    std::ostringstream line;
    line << run.seed << '\t' << static_cast<int>(run.outcome) << '\t' << run.stars << '\t' << run.score << '\t'
         << run.movesLeft << '\t' << run.frames << '\t' << flattened(run.error);
    for (const std::string& log : run.lastLog) line << '\x1f' << flattened(log);
    return line.str();
}

// On false, `run` may already be partly filled.
bool decodeRun(const std::string& line, BotRun& run) {
    std::istringstream in(line);
    int outcome = 0;
    if (!(in >> run.seed >> outcome >> run.stars >> run.score >> run.movesLeft >> run.frames)) return false;
    // Checked before the cast; an outcome numbered above Failed would be rejected here.
    if (outcome < 0 || outcome > static_cast<int>(BotRun::Outcome::Failed)) return false;
    run.outcome = static_cast<BotRun::Outcome>(outcome);
    std::string rest;
    std::getline(in, rest);
    // Reading the numbers stops at the tab before the error text, so just that one is removed.
    if (!rest.empty() && rest.front() == '\t') rest.erase(0, 1);
    std::istringstream pieces(rest);
    run.error.clear();
    run.lastLog.clear();
    std::getline(pieces, run.error, '\x1f');
    for (std::string log; std::getline(pieces, log, '\x1f');) run.lastLog.push_back(log);
    return true;
}

// A count of zero or less still gives one worker.
BotRunner::BotRunner(const int workers, Play play) : workers_(std::max(1, workers)), play_(std::move(play)) {}

BotRunner::Play BotRunner::botPlay(const long frameBound, const Bot::Until until) {
    return [frameBound, until](const LevelRequest& job) {
        std::ostringstream quiet;
        return Bot(job.seed, LookAhead::kDepth, until).play(job, quiet, frameBound);
    };
}

std::vector<BotRun> BotRunner::run(const std::vector<LevelRequest>& jobs, const Done& done) const {
    std::vector<BotRun> runs(jobs.size());
    // A lost or unreadable answer is a failed run of the job's seed.
    const auto runOf = [&](const std::size_t job, const WorkerPool::Answer& answer) {
        BotRun run;
        if (!answer.answered || !decodeRun(answer.text, run)) {
            // Starts afresh, since a failed decodeRun() can leave some fields set.
            run = BotRun{};
            run.seed = jobs[job].seed;
            run.error = answer.answered ? "a worker's answer could not be read" : answer.text;
        }
        return run;
    };
    WorkerPool(workers_).run(
        jobs.size(), [&](const std::size_t job) { return encodeRun(play_(jobs[job])); },
        [&](const std::size_t job, const WorkerPool::Answer& answer) {
            runs[job] = runOf(job, answer);
            if (done) done(job, runs[job]);
        });
    return runs;
}

}  // namespace lab
