/*
 * Spreads numbered jobs over forked child processes and gathers one text line per job. The parent
 * gives a worker one job at a time down its order pipe, polls the answer pipes, and sends the next
 * number once a full line is back. When the queue is empty it closes the order pipe; the worker
 * then exits, its answer pipe ends, and the parent reaps it. The same end of answers reveals a
 * crash, told apart by whether a job was still outstanding.
 */
#include "lab/worker_pool.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>

namespace lab {

namespace {

// A pipe may take fewer bytes than asked, so the rest is offered again until all are written.
bool writeAll(const int fd, const void* data, const std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    for (std::size_t written = 0; written < size;) {
        const ssize_t n = ::write(fd, bytes + written, size - written);
        if (n <= 0) return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// False also at the end of the pipe, which is how a worker learns that no more orders will come.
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
[[noreturn]] void serve(const std::size_t jobs, const WorkerPool::Work& work, const int orders, const int answers) {
    for (std::uint32_t job = 0; readAll(orders, &job, sizeof job);) {
        if (job >= jobs) _exit(1);
        std::string line = work(job);
        // A line feed inside the answer would end it early, and the remainder could pass for the
        // next job's answer: "a\nb" goes out as "a b".
        std::replace(line.begin(), line.end(), '\n', ' ');
        line += '\n';
        if (!writeAll(answers, line.data(), line.size())) _exit(1);
    }
    // _exit skips the exit handlers and buffered output inherited from the parent, which would
    // otherwise run or be flushed a second time.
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
    // Workers forked while this lives inherit the ignored signal, so their writes to a vanished
    // parent fail too.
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
    int answers = -1;  // parent reads answer lines
    // The job handed out and not yet answered; if the worker ends now, this is the one lost.
    std::size_t job = kNoJob;
    // Bytes read so far of a line whose end has not arrived.
    std::string pending;
};

// The parent's side: hands out jobs, collects lines, replaces dead workers.
class Pool {
public:
    Pool(const std::size_t jobs, const int workers, const WorkerPool::Work& work, const WorkerPool::Done& done)
        : jobs_(jobs), workerCount_(workers), work_(work), done_(done), answers_(jobs), queue_(jobs) {
        for (std::size_t i = 0; i < jobs; ++i) queue_[i] = i;
    }

    std::vector<WorkerPool::Answer> run() {
        // Each job handed out shortens the queue, so 3 jobs with 8 workers allowed start only 3
        // processes.
        for (int w = 0; w < workerCount_ && !queue_.empty(); ++w) {
            if (!spawn()) break;
        }
        while (!workers_.empty()) waitForAnswers();
        // Jobs are left here only when no worker remains and another could not be started; each
        // still gets an answer.
        for (; !queue_.empty(); queue_.pop_front()) finish(queue_.front(), {false, "no worker process could be started"});
        return std::move(answers_);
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
            // Only the parent may hold the other workers' pipes, or they never see their end.
            for (const Worker& other : workers_) {
                ::close(other.orders);
                ::close(other.answers);
            }
            ::close(orders[1]);
            ::close(answers[0]);
            // Never returns, so the child cannot run on into the parent's code below.
            serve(jobs_, work_, orders[0], answers[1]);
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
        const std::uint32_t number = static_cast<std::uint32_t>(queue_.front());
        // The job leaves the queue only after its number is written, so a failed write keeps it at
        // the front for another worker.
        if (!writeAll(worker.orders, &number, sizeof number)) {
            closeOrders(worker);  // it has died; its end shows on its answers
            return;
        }
        worker.job = queue_.front();
        queue_.pop_front();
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
            // A closed pipe also sets revents, so a dead worker is read and found at its end.
            // Entry i of fds belongs to worker i, hence workers_ is left unchanged until the loop
            // is over.
            if (fds[i].revents == 0 || readAnswers(worker)) {
                alive.push_back(std::move(worker));
            } else {
                bury(worker);
            }
        }
        workers_ = std::move(alive);
        // Replaces the buried workers while jobs wait; with an empty queue the pool just shrinks
        // until run() ends.
        while (static_cast<int>(workers_.size()) < workerCount_ && !queue_.empty() && spawn()) {
        }
    }

    // False at the end of the worker's answers.
    bool readAnswers(Worker& worker) {
        char buffer[4096];
        // One read per poll, so a worker with only half a line ready cannot block the parent: "do"
        // waits in pending until "ne\n" completes it.
        const ssize_t n = ::read(worker.answers, buffer, sizeof buffer);
        if (n <= 0) return false;
        worker.pending.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t end; (end = worker.pending.find('\n')) != std::string::npos; worker.pending.erase(0, end + 1)) {
            if (worker.job == kNoJob) continue;
            finish(worker.job, {true, worker.pending.substr(0, end)});
            // Cleared before giveWork, which may set no new job; otherwise bury would overwrite
            // this finished answer with a lost one.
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
        // The lost job is reported, not queued again, so a job that kills its worker cannot kill
        // the replacements as well.
        if (worker.job != kNoJob) finish(worker.job, {false, "the worker on it ended with " + endOf(status)});
    }

    void finish(const std::size_t job, const WorkerPool::Answer& answer) {
        // Stored by job number, so the result stays in job order although jobs finish in any
        // order.
        answers_[job] = answer;
        if (done_) done_(job, answer);
    }

    const std::size_t jobs_;
    const int workerCount_;
    // Held by reference, like done_: the caller's functions must outlive the pool's run.
    const WorkerPool::Work& work_;
    const WorkerPool::Done& done_;
    std::vector<WorkerPool::Answer> answers_;
    std::deque<std::size_t> queue_;
    std::vector<Worker> workers_;
};

}  // namespace

// Zero or a negative count becomes one worker.
WorkerPool::WorkerPool(const int workers, const Alone alone) : workers_(std::max(1, workers)), alone_(alone) {}

std::vector<WorkerPool::Answer> WorkerPool::run(const std::size_t jobs, const Work& work, const Done& done) const {
    if (workers_ == 1 && alone_ == Alone::InThisProcess) {
        std::vector<Answer> answers;
        for (std::size_t job = 0; job < jobs; ++job) {
            answers.push_back({true, work(job)});
            if (done) done(job, answers.back());
        }
        return answers;
    }
    // Must be in place before the first fork and last until the pool is done; the previous signal
    // handling returns afterwards.
    const PipeSignalIgnored guard;
    return Pool(jobs, workers_, work, done).run();
}

}  // namespace lab
