/*
 * Gathers a game's inputs and turn boards while the Director runs its frames. Once attach() has
 * made the recorder the frame observer, inputDelivered() appends events and frameEnded() asks the
 * watcher whether a turn is over, saving the whole replay each time one is. finish() detaches,
 * adds the end and saves once more.
 */
#include "common/replay_recorder.h"

#include "common/board_grid.h"
#include "engine/core/director.h"
#include "engine/services/log.h"

namespace host {

ReplayRecorder::ReplayRecorder(Replay beginning, std::string path)
    : replay_(std::move(beginning)), path_(std::move(path)) {
    // `beginning` may be a full replay; its old events must go, or new turns would not count from
    // 0.
    replay_.inputs.clear();
    replay_.turns.clear();
    replay_.end.reset();
}

ReplayRecorder::~ReplayRecorder() { detach(); }

void ReplayRecorder::attach() {
    engine::Director::instance().setFrameObserver(this);
    attached_ = true;
}

void ReplayRecorder::detach() {
    // Once detached, the destructor leaves alone any observer set since.
    if (!attached_) return;
    engine::Director::instance().setFrameObserver(nullptr);
    attached_ = false;
}

bool ReplayRecorder::finish() {
    detach();
    const std::uint64_t frames = engine::Director::instance().getTotalFrames();
    replay_.end = ReplayEnd{TurnWatcher::outcomeName(watcher_.outcome()), frames, oneLineBoard(boardGrid())};
    return save();
}

void ReplayRecorder::inputDelivered(const std::uint64_t frame, const engine::InputDispatcher::QueuedEvent& event) {
    replay_.inputs.push_back({frame, event});
}

void ReplayRecorder::frameEnded(const std::uint64_t frame) {
    if (!watcher_.frameEnded()) return;
    // The watcher has already counted this turn, so the first is stored as 0, as readTurn()
    // expects.
    replay_.turns.push_back({watcher_.turns() - 1, frame, oneLineBoard(boardGrid())});
    save();
}

bool ReplayRecorder::save() const {
    if (path_.empty()) return true;
    if (writeTextFile(path_, writeReplay(replay_))) return true;
    engine::log("replay: cannot write %s", path_.c_str());
    return false;
}

std::vector<std::pair<std::string, engine::Settings::Value>> storedProgress() {
    return engine::Settings::instance().entries();
}

void restoreProgress(const std::vector<std::pair<std::string, engine::Settings::Value>>& store) {
    engine::Settings& settings = engine::Settings::instance();
    for (const auto& [key, value] : store) {
        if (const auto* number = std::get_if<long long>(&value)) settings.setInt(key, static_cast<int>(*number));
        else settings.setString(key, std::get<std::string>(value));
    }
}

}  // namespace host
