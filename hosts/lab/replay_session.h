#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "common/level_player.h"
#include "common/replay_file.h"
#include "common/turn_watcher.h"
#include "engine/services/log.h"
#include "lab/level_session.h"
#include "lab/play_result.h"

class AppDelegate;

namespace lab {

// A recorded game set up again headless as it began (seed, frame, stored
// progress, first screen) and played frame for frame, each touch and key put
// in on the frame that delivered it. Lives for one lab command; after it the
// engine, the store and the game's statics are put back as a fresh run has them.
class ReplaySession {
public:
    // The most frames a replay may run: four hours of play.
    static constexpr std::uint64_t kMostFrames = 60ull * 60 * 60 * 4;
    // Without a recorded end, the frames run on this far past the last input or turn
    // (a minute: time for the last turn's cascades, bonus and end).
    static constexpr std::uint64_t kTailFrames = 60 * 60;

    ReplaySession(const host::Replay& replay, const std::string& assets, std::ostream& err);
    ~ReplaySession();
    ReplaySession(const ReplaySession&) = delete;
    ReplaySession& operator=(const ReplaySession&) = delete;

    // The start as recorded. False with `error` when it cannot be made or an
    // input falls on a frame before it.
    bool open(std::string& error);
    // Steps to the recorded end; `afterFrame` is told each frame's number.
    // False with `error` when the frames stop advancing.
    bool play(const std::function<bool(std::uint64_t frame, std::string& error)>& afterFrame, std::string& error);

    // The last frame `play` runs to.
    std::uint64_t lastFrame() const;
    const std::vector<host::ReplayTurn>& turns() const { return turns_; }
    host::TurnWatcher::Outcome outcome() const { return watcher_.outcome(); }
    host::LevelPlayer::Ended ended() const;
    // The level on the board at the end, as the play JSON names it.
    LevelRequest level() const;
    // The level the last decided end belongs to: after a win the game may have
    // gone on to the map or the next level, whose board then stands at the end.
    const std::optional<LevelEnd>& levelEnd() const { return levelEnd_; }

private:
    bool openLevel(std::string& error);
    bool openFirstScene(std::string& error);
    void inject(const engine::InputDispatcher::QueuedEvent& event) const;

    const host::Replay replay_;
    const std::string assets_;
    std::ostream& err_;
    const std::vector<std::string> searchPaths_;
    const int chapter_;
    const int level_;
    std::optional<LevelSession> levelSession_;
    std::unique_ptr<AppDelegate> delegate_;
    engine::LogSink previousSink_;
    bool sinkSet_ = false;
    host::TurnWatcher watcher_;
    std::vector<host::ReplayTurn> turns_;
    std::optional<LevelEnd> levelEnd_;
};

}  // namespace lab
