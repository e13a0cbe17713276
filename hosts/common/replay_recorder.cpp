/*
 * Turns the Director's frame callbacks into a replay held in memory and, when a path is given, in
 * a file that grows with it. attach() writes the beginning and registers the recorder;
 * inputDelivered() and frameEnded() then add items to both places, and finish() unregisters and
 * adds the end. The free functions carry the settings store into a replay and back.
 */
#include "common/replay_recorder.h"

#include "common/board_grid.h"
#include "engine/core/director.h"
#include "engine/services/log.h"

namespace host {

ReplayRecorder::ReplayRecorder(Replay beginning, std::string path)
    : replay_(std::move(beginning)), path_(std::move(path)) {
    // A replay that has already been played can serve as `beginning`: only its seed, frame, start
    // and store are kept.
    replay_.inputs.clear();
    replay_.turns.clear();
    replay_.end.reset();
}

ReplayRecorder::~ReplayRecorder() {
    // The Director holds a plain pointer to this object, so it must be cleared first.
    detach();
    if (file_) std::fclose(file_);
}

void ReplayRecorder::attach() {
    startFile();
    engine::Director::instance().setFrameObserver(this);
    attached_ = true;
}

// The file begins with what is recorded so far (only the beginning, when attached at the start).
void ReplayRecorder::startFile() {
    // finish() calls this too, for a recorder that was never attached. started_ is set before the
    // open, so a failed open is not tried again.
    if (path_.empty() || started_) return;
    started_ = true;
    file_ = std::fopen(path_.c_str(), "wb");
    if (!file_) {
        failed_ = true;
        engine::log("replay: cannot write %s", path_.c_str());
        return;
    }
    Replay sofar = replay_;
    sofar.end.reset();
    append(writeReplay(sofar));
}

// Each line goes to the system as it is made: a crash in the next frame keeps it.
void ReplayRecorder::append(const std::string& text) {
    if (!file_ || failed_) return;
    const bool written = std::fwrite(text.data(), 1, text.size(), file_) == text.size() && std::fflush(file_) == 0;
    if (written) return;
    // After one failure nothing more is appended, so no later line follows a gap.
    failed_ = true;
    engine::log("replay: cannot write %s", path_.c_str());
}

void ReplayRecorder::detach() {
    if (!attached_) return;
    engine::Director::instance().setFrameObserver(nullptr);
    attached_ = false;
}

bool ReplayRecorder::finish() {
    detach();
    // A second call only repeats the first result.
    if (finished_) return !failed_;
    finished_ = true;
    startFile();
    const std::uint64_t frames = engine::Director::instance().getTotalFrames();
    replay_.end = ReplayEnd{TurnWatcher::outcomeName(watcher_.outcome()), frames, oneLineBoard(boardGrid())};
    append(replayEndText(*replay_.end));
    if (file_ && std::fclose(file_) != 0 && !failed_) {
        failed_ = true;
        engine::log("replay: cannot write %s", path_.c_str());
    }
    file_ = nullptr;
    return !failed_;
}

void ReplayRecorder::inputDelivered(const std::uint64_t frame, const engine::InputDispatcher::QueuedEvent& event) {
    replay_.inputs.push_back({frame, event});
    append(replayInputLine(replay_.inputs.back()));
}

void ReplayRecorder::frameEnded(const std::uint64_t frame) {
    if (!watcher_.frameEnded()) return;
    // The watcher has already counted this turn, so the first is numbered 1 - 1 = 0.
    replay_.turns.push_back({watcher_.turns() - 1, frame, oneLineBoard(boardGrid())});
    append(replayTurnLine(replay_.turns.back()));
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
