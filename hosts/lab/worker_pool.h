#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace lab {

// Runs numbered jobs in worker processes: the game keeps its state in
// statics, so two plays at once need two processes. Each job's answer is one
// line of text back over a pipe. Workers take the next job as soon as they are
// free, so long and short jobs mix without leaving a core idle. A worker that
// dies loses only the job it was on, and a fresh worker carries on. With one
// worker the jobs run in this process, one after the other, unless the caller
// needs a crash kept out of it.
class WorkerPool {
public:
    enum class Alone { InThisProcess, InAWorker };
    struct Answer {
        bool answered = false;
        std::string text;  // the answer, or why the job was lost
    };
    // Runs in a worker; the answer must not hold a line feed.
    using Work = std::function<std::string(std::size_t job)>;
    // Called in the parent, in the order the jobs finish.
    using Done = std::function<void(std::size_t job, const Answer& answer)>;

    explicit WorkerPool(int workers, Alone alone = Alone::InThisProcess);

    // An answer per job, in job order.
    std::vector<Answer> run(std::size_t jobs, const Work& work, const Done& done) const;

private:
    const int workers_;
    const Alone alone_;
};

}  // namespace lab
