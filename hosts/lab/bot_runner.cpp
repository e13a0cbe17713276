#include "lab/bot_runner.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <optional>
#include <sstream>

namespace lab {

namespace {

// --- runs as lines ---

std::string flattened(std::string text) {
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\x1f'; }, ' ');
    return text;
}

bool writeAll(const int fd, const void* data, const std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    for (std::size_t written = 0; written < size;) {
        const ssize_t n = ::write(fd, bytes + written, size - written);
        if (n <= 0) return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

bool readAll(const int fd, void* data, const std::size_t size) {
    char* bytes = static_cast<char*>(data);
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = ::read(fd, bytes + done, size - done);
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A worker reads job numbers until its order pipe closes and answers each
// with one line.
[[noreturn]] void work(const std::vector<LevelRequest>& jobs, const BotRunner::Play& play, const int orders,
                       const int answers) {
    for (std::uint32_t job = 0; readAll(orders, &job, sizeof job);) {
        if (job >= jobs.size()) _exit(1);
        const std::string line = encodeRun(play(jobs[job])) + "\n";
        if (!writeAll(answers, line.data(), line.size())) _exit(1);
    }
    _exit(0);
}

std::string endOf(const int status) {
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        return "signal " + std::to_string(signal) + " (" + ::strsignal(signal) + ")";
    }
    return "exit status " + std::to_string(WEXITSTATUS(status));
}

// Writing to a worker that has just died must fail, not end the parent.
class PipeSignalIgnored {
public:
    PipeSignalIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGPIPE, &ignore, &previous_);
    }
    ~PipeSignalIgnored() { ::sigaction(SIGPIPE, &previous_, nullptr); }
    PipeSignalIgnored(const PipeSignalIgnored&) = delete;
    PipeSignalIgnored& operator=(const PipeSignalIgnored&) = delete;

private:
    struct sigaction previous_ {};
};

constexpr std::size_t kNoJob = static_cast<std::size_t>(-1);

struct Worker {
    pid_t pid = -1;
    int orders = -1;   // parent writes job numbers
    int answers = -1;  // parent reads result lines
    std::size_t job = kNoJob;
    std::string pending;
};

// The parent's side: hands out jobs, collects lines, replaces dead workers.
class Pool {
public:
    Pool(const std::vector<LevelRequest>& jobs, const int workers, const BotRunner::Play& play, const BotRunner::Done& done)
        : jobs_(jobs), workerCount_(workers), play_(play), done_(done), runs_(jobs.size()), queue_(jobs.size()) {
        for (std::size_t i = 0; i < jobs.size(); ++i) queue_[i] = i;
    }

    std::vector<BotRun> run() {
        for (int w = 0; w < workerCount_ && !queue_.empty(); ++w) {
            if (!spawn()) break;
        }
        failUnplayed(workers_.empty() ? "no worker process could be started" : "");
        while (!workers_.empty()) {
            waitForAnswers();
            failUnplayed(workers_.empty() ? "no worker process could be started" : "");
        }
        return std::move(runs_);
    }

private:
    bool spawn() {
        int orders[2], answers[2];
        if (::pipe(orders) != 0) return false;
        if (::pipe(answers) != 0) {
            ::close(orders[0]);
            ::close(orders[1]);
            return false;
        }
        const pid_t pid = ::fork();
        if (pid == 0) {
            for (const Worker& other : workers_) {
                ::close(other.orders);
                ::close(other.answers);
            }
            ::close(orders[1]);
            ::close(answers[0]);
            work(jobs_, play_, orders[0], answers[1]);
        }
        ::close(orders[0]);
        ::close(answers[1]);
        if (pid < 0) {
            ::close(orders[1]);
            ::close(answers[0]);
            return false;
        }
        workers_.push_back(Worker{pid, orders[1], answers[0], kNoJob, {}});
        giveWork(workers_.back());
        return true;
    }

    // The next job, or the end of the orders when none is left.
    void giveWork(Worker& worker) {
        if (queue_.empty()) {
            closeOrders(worker);
            return;
        }
        const std::size_t job = queue_.front();
        const std::uint32_t number = static_cast<std::uint32_t>(job);
        if (!writeAll(worker.orders, &number, sizeof number)) {
            closeOrders(worker);  // it has died; its end shows on its answers
            return;
        }
        queue_.pop_front();
        worker.job = job;
    }

    static void closeOrders(Worker& worker) {
        if (worker.orders >= 0) ::close(worker.orders);
        worker.orders = -1;
    }

    void waitForAnswers() {
        std::vector<pollfd> fds;
        for (const Worker& worker : workers_) fds.push_back(pollfd{worker.answers, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0) return;  // interrupted: poll again
        std::vector<Worker> alive;
        for (std::size_t i = 0; i < workers_.size(); ++i) {
            Worker& worker = workers_[i];
            if (fds[i].revents == 0 || readAnswers(worker)) {
                alive.push_back(std::move(worker));
            } else {
                bury(worker);
            }
        }
        workers_ = std::move(alive);
        while (static_cast<int>(workers_.size()) < workerCount_ && !queue_.empty() && spawn()) {
        }
    }

    // False at the end of the worker's answers.
    bool readAnswers(Worker& worker) {
        char buffer[4096];
        const ssize_t n = ::read(worker.answers, buffer, sizeof buffer);
        if (n <= 0) return false;
        worker.pending.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t end; (end = worker.pending.find('\n')) != std::string::npos; worker.pending.erase(0, end + 1)) {
            BotRun run;
            if (worker.job == kNoJob) continue;
            if (!decodeRun(worker.pending.substr(0, end), run)) {
                run.seed = jobs_[worker.job].seed;
                run.error = "a worker's answer could not be read";
            }
            finish(worker.job, run);
            worker.job = kNoJob;
            giveWork(worker);
        }
        return true;
    }

    void bury(Worker& worker) {
        closeOrders(worker);
        ::close(worker.answers);
        int status = 0;
        ::waitpid(worker.pid, &status, 0);
        if (worker.job == kNoJob) return;
        BotRun run;
        run.seed = jobs_[worker.job].seed;
        run.error = "the worker playing it ended with " + endOf(status);
        finish(worker.job, run);
    }

    void finish(const std::size_t job, const BotRun& run) {
        runs_[job] = run;
        if (done_) done_(job, run);
    }

    // Jobs no worker is left to play fail with `why`.
    void failUnplayed(const std::string& why) {
        if (why.empty()) return;
        for (; !queue_.empty(); queue_.pop_front()) {
            BotRun run;
            run.seed = jobs_[queue_.front()].seed;
            run.error = why;
            finish(queue_.front(), run);
        }
    }

    const std::vector<LevelRequest>& jobs_;
    const int workerCount_;
    const BotRunner::Play& play_;
    const BotRunner::Done& done_;
    std::vector<BotRun> runs_;
    std::deque<std::size_t> queue_;
    std::vector<Worker> workers_;
};

}  // namespace

std::string encodeRun(const BotRun& run) {
    std::ostringstream line;
    line << run.seed << '\t' << static_cast<int>(run.outcome) << '\t' << run.stars << '\t' << run.score << '\t'
         << run.movesLeft << '\t' << run.frames << '\t' << flattened(run.error);
    for (const std::string& log : run.lastLog) line << '\x1f' << flattened(log);
    return line.str();
}

bool decodeRun(const std::string& line, BotRun& run) {
    std::istringstream in(line);
    int outcome = 0;
    if (!(in >> run.seed >> outcome >> run.stars >> run.score >> run.movesLeft >> run.frames)) return false;
    if (outcome < 0 || outcome > static_cast<int>(BotRun::Outcome::Failed)) return false;
    run.outcome = static_cast<BotRun::Outcome>(outcome);
    std::string rest;
    std::getline(in, rest);
    if (!rest.empty() && rest.front() == '\t') rest.erase(0, 1);
    std::istringstream pieces(rest);
    run.error.clear();
    run.lastLog.clear();
    std::getline(pieces, run.error, '\x1f');
    for (std::string log; std::getline(pieces, log, '\x1f');) run.lastLog.push_back(log);
    return true;
}

BotRunner::BotRunner(const int workers, Play play) : workers_(std::max(1, workers)), play_(std::move(play)) {}

BotRunner::Play BotRunner::botPlay(const long frameBound) {
    return [frameBound](const LevelRequest& job) {
        std::ostringstream quiet;
        return Bot(job.seed).play(job, quiet, frameBound);
    };
}

std::vector<BotRun> BotRunner::run(const std::vector<LevelRequest>& jobs, const Done& done) const {
    return workers_ == 1 ? runHere(jobs, done) : runInWorkers(jobs, done);
}

std::vector<BotRun> BotRunner::runHere(const std::vector<LevelRequest>& jobs, const Done& done) const {
    std::vector<BotRun> runs;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        runs.push_back(play_(jobs[i]));
        if (done) done(i, runs.back());
    }
    return runs;
}

std::vector<BotRun> BotRunner::runInWorkers(const std::vector<LevelRequest>& jobs, const Done& done) const {
    const PipeSignalIgnored guard;
    Pool pool(jobs, workers_, play_, done);
    return pool.run();
}

}  // namespace lab
