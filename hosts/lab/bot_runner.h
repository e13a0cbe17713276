#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "lab/bot.h"
#include "lab/level_session.h"

namespace lab {

// Plays a list of bot jobs, each a level and a seed (the request's seed seeds
// the bot too), in a pool of worker processes (lab::WorkerPool). A worker
// that dies takes only its current job with it: that run comes back Failed.
class BotRunner {
public:
    // Called in the parent, in the order the runs finish.
    using Done = std::function<void(std::size_t job, const BotRun& run)>;
    // One job's play; the bot's by default.
    using Play = std::function<BotRun(const LevelRequest& job)>;

    explicit BotRunner(int workers, Play play = botPlay(Bot::kFrameBound, Bot::Until::LevelOver));

    // The bot playing a job until it ends (or its end is decided, as `until`
    // says) or `frameBound` frames have passed.
    static Play botPlay(long frameBound, Bot::Until until = Bot::Until::LevelOver);

    // One run per job, in job order.
    std::vector<BotRun> run(const std::vector<LevelRequest>& jobs, const Done& done) const;

private:
    const int workers_;
    const Play play_;
};

// A run as one line of text and back, for the pipe from a worker.
std::string encodeRun(const BotRun& run);
bool decodeRun(const std::string& line, BotRun& run);

}  // namespace lab
