#pragma once

#include <map>
#include <string>
#include <vector>

#include "common/level_player.h"
#include "engine/services/log.h"
#include "lab/level_session.h"

namespace engine {
class RecordingAudio;
}

namespace lab {

// The game's effects by sound id, recorded as they are played from its
// construction on. The ids are learnt once by playing every id into a
// recorder of its own.
class SoundLog {
public:
    SoundLog();
    ~SoundLog();
    SoundLog(const SoundLog&) = delete;
    SoundLog& operator=(const SoundLog&) = delete;

    // Ids of the effects played so far, in order; -1 for a file no id plays.
    std::vector<int> ids() const;

private:
    void learnIds();

    std::map<std::string, int> idOfFile_;
    engine::RecordingAudio* recorder_ = nullptr;
};

// A level whose end was decided, as it stood then.
struct LevelEnd {
    int chapter = 0;
    int level = 0;
    int stars = 0;  // 1..3 for a win, 0 for a loss
};

// What a played level came to, as `play` prints it: the board's fields, then
// "state", "mode" ("move" or "time"), "moves_left" ("seconds_left" too on a
// timed level), "score", "progress", "stars" (won levels), "ended",
// "sounds" and, given a log, "log". One line of JSON. Given `end`, the stars
// are that end's, and "ended_chapter" and "ended_level" follow "ended" when
// it is not the level on the board.
std::string playResultJson(const LevelRequest& level, host::LevelPlayer::Ended ended, const SoundLog& sounds,
                           const engine::LogCapture* log, const LevelEnd* end = nullptr);

}  // namespace lab
