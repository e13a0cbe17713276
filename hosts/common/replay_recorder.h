#pragma once

#include <cstdio>
#include <string>

#include "common/replay_file.h"
#include "common/turn_watcher.h"
#include "engine/core/frame_observer.h"

namespace host {

// Records a game as it runs: every touch and key on the frame that delivers
// it, and the board at each turn's end. With a file it appends each line as it
// happens and hands it to the system at once, so a game that crashes leaves a
// replay holding every input up to the crash.
class ReplayRecorder : public engine::FrameObserver {
public:
    // `beginning` holds the seed, frame, start and store; `path` "" keeps it in memory.
    ReplayRecorder(Replay beginning, std::string path);
    ~ReplayRecorder() override;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // Starts the file with the beginning and watches the Director's frames from the next one on.
    void attach();
    // Notes the end, the frames run and the final board, stops watching and
    // ends the file. False when the file could not be written whole.
    bool finish();

    void inputDelivered(std::uint64_t frame, const engine::InputDispatcher::QueuedEvent& event) override;
    void frameEnded(std::uint64_t frame) override;

    const Replay& replay() const { return replay_; }
    const std::string& path() const { return path_; }

private:
    void startFile();
    void append(const std::string& text);
    void detach();

    Replay replay_;
    const std::string path_;
    TurnWatcher watcher_;
    bool attached_ = false;
    std::FILE* file_ = nullptr;
    bool started_ = false;
    bool failed_ = false;  // a line could not be written; logged once
    bool finished_ = false;
};

// Every value in the engine's store, for a replay's beginning.
std::vector<std::pair<std::string, engine::Settings::Value>> storedProgress();
// Puts `store` into the engine's store, which the caller has opened.
void restoreProgress(const std::vector<std::pair<std::string, engine::Settings::Value>>& store);

}  // namespace host
