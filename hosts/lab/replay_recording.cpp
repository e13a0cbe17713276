/*
 * Sets up the recording of a lab play in two steps around the opening of its level: the start is
 * noted before, the frame size and the watching follow after. The bot's play keeps to that order,
 * and only a job on the chosen seed is recorded; the others go straight to the plain play.
 */
#include "lab/replay_recording.h"

#include <sstream>

#include "engine/core/director.h"
#include "lab/bot.h"

namespace lab {

host::Replay levelBeginning(const LevelRequest& level) {
    host::Replay replay;
    replay.seed = level.seed;
    replay.start = {host::ReplayStart::Where::Play, "", level.chapter, level.level};
    replay.store = host::storedProgress();
    return replay;
}

std::unique_ptr<host::ReplayRecorder> recordOpenedLevel(host::Replay beginning, const std::string& file) {
    beginning.frame = engine::Director::instance().getFrameSize();
    auto recorder = std::make_unique<host::ReplayRecorder>(std::move(beginning), file);
    recorder->attach();
    return recorder;
}

BotRunner::Play recordingBotPlay(const std::string& file, const unsigned seed) {
    const BotRunner::Play plain = BotRunner::botPlay(Bot::kFrameBound);
    return [plain, file, seed](const LevelRequest& job) {
        if (job.seed != seed) return plain(job);
        std::ostringstream quiet;
        host::Replay beginning = levelBeginning(job);
        LevelSession session(job, quiet);
        BotRun run;
        // Set by hand for a failed open, which returns this run; otherwise the bot's own run
        // replaces it.
        run.seed = job.seed;
        if (!session.open(run.error)) return run;
        const std::unique_ptr<host::ReplayRecorder> recorder = recordOpenedLevel(std::move(beginning), file);
        run = Bot(job.seed).playOpened(Bot::kFrameBound);
        // A finished run turns into a failed one here, whatever the bot's outcome was.
        if (!recorder->finish()) {
            run.outcome = BotRun::Outcome::Failed;
            run.error = "cannot write the replay " + file;
        }
        return run;
    };
}

}  // namespace lab
