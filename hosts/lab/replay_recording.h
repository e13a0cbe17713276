#pragma once

#include <memory>
#include <string>

#include "common/replay_recorder.h"
#include "lab/bot_runner.h"
#include "lab/level_session.h"

namespace lab {

// What a lab play's replay begins with: the seed, the level and the store as
// it is now, before the level opens. The frame is set once it has opened.
host::Replay levelBeginning(const LevelRequest& level);

// A recorder watching from the next frame on, once the level has opened;
// writes to `file` at every turn's end and when finished.
std::unique_ptr<host::ReplayRecorder> recordOpenedLevel(host::Replay beginning, const std::string& file);

// The bot's play as `bot` runs it, except that the run on `seed` is recorded
// into `file`. A run whose replay cannot be written fails with that as its error.
BotRunner::Play recordingBotPlay(const std::string& file, unsigned seed);

}  // namespace lab
