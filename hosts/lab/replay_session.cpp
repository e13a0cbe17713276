/*
 * Sets a recorded game up again and steps the engine through it one frame at a time, noting the
 * turns' boards and the level's end as they come. The constructor saves the search paths and the
 * game's statics and loads the recorded progress; `open` then starts either a level session or an
 * app delegate, `play` injects the inputs and steps, and the destructor puts the saved state back.
 * The game lives in process-wide singletons and statics, so `open` must come before `play`, and
 * results read from those statics must be taken while the session stands.
 */
#include "lab/replay_session.h"

#include <algorithm>
#include <cstdlib>

#include "app/app_delegate.h"
#include "app/hello_world.h"
#include "common/asset_folders.h"
#include "common/board_grid.h"
#include "common/replay_recorder.h"
#include "common/scene_catalog.h"
#include "engine/core/director.h"
#include "engine/services/files.h"
#include "engine/services/settings.h"
#include "lab/lab.h"
#include "play/game_scene.h"
#include "services/data_level.h"
#include "state/flag.h"

namespace lab {

namespace {

using Phase = engine::InputDispatcher::Phase;

engine::Director& director() { return engine::Director::instance(); }

// The screen the recorded game opened first.
AppDelegate::SceneFactory firstScene(const host::ReplayStart& start) {
    if (start.where == host::ReplayStart::Where::Title) return [] { return HelloWorld::createScene(); };
    const host::SceneEntry* entry = host::findScene(start.scene);
    // A null factory stands for a scene that is unknown or not available; `openFirstScene` turns
    // it into the refusal text. The entry pointer and the request are captured by value, so the
    // factory does not depend on `start`.
    if (!entry || !entry->isAvailable()) return nullptr;
    const host::SceneRequest request{start.chapter, start.level};
    return [entry, request] { return entry->make(request); };
}

}  // namespace

ReplaySession::ReplaySession(const host::Replay& replay, const std::string& assets, std::ostream& err)
    : replay_(replay),
      assets_(assets),
      err_(err),
      searchPaths_(engine::Files::instance().searchPaths()),
      chapter_(GameScene::GAME_CHARPTER),
      level_(GameScene::GAME_LEVEL) {
    // The recorded progress, and nothing of the player's own store.
    engine::Settings::instance().close();
    host::restoreProgress(replay_.store);
}

ReplaySession::~ReplaySession() {
    if (delegate_) {
        GameScene::clearBoard();
        director().reset();
        delegate_.reset();
    }
    // Reset by hand because members are destroyed after this body: the level must be torn down
    // before the sink, the store and the statics below are put back, or its teardown would run on
    // the restored state.
    levelSession_.reset();
    if (sinkSet_) engine::setLogSink(std::move(previousSink_));
    engine::Settings::instance().close();
    GameScene::GAME_LEVEL = level_;
    GameScene::GAME_CHARPTER = chapter_;
    engine::Files::instance().setSearchPaths(searchPaths_);
}

bool ReplaySession::open(std::string& error) {
    const bool opened = replay_.start.where == host::ReplayStart::Where::Play ? openLevel(error) : openFirstScene(error);
    if (!opened) return false;
    // `play` looks for inputs from the next frame on and waits at the first one that does not
    // match. With 1 frame made, an input on frame 2 is the earliest that can go in; one on frame 1
    // would hold back those behind it. Checking the front is enough as long as the inputs are in
    // frame order.
    if (!replay_.inputs.empty() && replay_.inputs.front().frame <= director().getTotalFrames()) {
        error = "an input on frame " + std::to_string(replay_.inputs.front().frame) +
                ", before the start was made (frame " + std::to_string(director().getTotalFrames()) + ")";
        return false;
    }
    return true;
}

// As `play` opens a level: its own frame size, then one frame for the set-up.
bool ReplaySession::openLevel(std::string& error) {
    const LevelRequest request{assets_, replay_.start.chapter, replay_.start.level, replay_.seed};
    levelSession_.emplace(request, err_);
    if (!levelSession_->open(error)) return false;
    // `inject` passes the recorded touch points on unscaled, so they need a frame of the recorded
    // size.
    if (director().getFrameSize() != replay_.frame) {
        error = "a play's replay must have the lab's frame, " + std::to_string(int(director().getFrameSize().width)) +
                " x " + std::to_string(int(director().getFrameSize().height));
        return false;
    }
    return true;
}

// As the window starts the game: the stored switches read, the frame set, the
// C generator seeded, then the launch with the first screen.
bool ReplaySession::openFirstScene(std::string& error) {
    const AppDelegate::SceneFactory first = firstScene(replay_.start);
    if (!first) {
        error = host::refusal(replay_.start.scene);
        return false;
    }
    previousSink_ = engine::setLogSink(gameLogSink(err_));
    sinkSet_ = true;
    engine::Files::instance().setSearchPaths(host::levelAssetFolders(assets_));
    director().reset();
    DataLevel::getEnMusic();
    DataLevel::getEnSound();
    director().setFrameSize(replay_.frame.width, replay_.frame.height);
    // Seeded as the last step before the launch: a draw from the C generator in between would
    // shift the numbers the first screen gets.
    std::srand(replay_.seed);
    bool made = false;
    // The factory writes to the local `made`, so it must run before this function returns. `made`
    // stays false both when the factory gives null and when the launch does not call it.
    delegate_ = std::make_unique<AppDelegate>([&made, first] {
        engine::Scene* scene = first();
        made = scene != nullptr;
        return scene;
    });
    delegate_->applicationDidFinishLaunching();
    if (!made) error = "the first screen of the replay could not be made";
    return made;
}

std::uint64_t ReplaySession::lastFrame() const {
    // A recorded end wins. Without one, a last input on frame 900 and a last turn on frame 940
    // give 940 + 3600 = 4540.
    if (replay_.end) return replay_.end->frames;
    std::uint64_t last = 0;
    if (!replay_.inputs.empty()) last = replay_.inputs.back().frame;
    if (!replay_.turns.empty()) last = std::max(last, replay_.turns.back().frame);
    return last + kTailFrames;
}

bool ReplaySession::play(const std::function<bool(std::uint64_t, std::string&)>& afterFrame, std::string& error) {
    const std::uint64_t last = lastFrame();
    // Checked before the first step, so a wrong frame count in the file fails at once instead of
    // running for hours. The limit works out at 864000 frames.
    if (last > kMostFrames) {
        error = "the replay runs " + std::to_string(last) + " frames, more than the " + std::to_string(kMostFrames) +
                " a replay may";
        return false;
    }
    std::size_t next = 0;
    while (director().getTotalFrames() < last) {
        const std::uint64_t frame = director().getTotalFrames() + 1;
        // Inputs go in before the step that delivers them, in recorded order: with 41 frames made,
        // those of frame 42 are injected and then frame 42 is stepped.
        for (; next < replay_.inputs.size() && replay_.inputs[next].frame == frame; ++next)
            inject(replay_.inputs[next].event);
        director().step(1);
        // The loop ends on the director's own count, so a step that leaves it unchanged would
        // otherwise repeat without end.
        if (director().getTotalFrames() != frame) {
            error = "the game stopped its frames at frame " + std::to_string(frame - 1);
            return false;
        }
        if (watcher_.frameEnded()) turns_.push_back({watcher_.turns() - 1, frame, host::oneLineBoard(host::boardGrid())});
        // Taken as the end is decided: the move bonus is spent by then, so these are the stars the win books.
        if (watcher_.endDecided()) {
            // A later end overwrites an earlier one, and a loss books 0 stars.
            const bool won = watcher_.outcome() == host::TurnWatcher::Outcome::Won;
            levelEnd_ = LevelEnd{GameScene::GAME_CHARPTER, GameScene::GAME_LEVEL, won ? Flag::getStarRate() : 0};
        }
        if (afterFrame && !afterFrame(frame, error)) return false;
    }
    return true;
}

void ReplaySession::inject(const engine::InputDispatcher::QueuedEvent& event) const {
    // A key has a single event here, its release, so the phase is not looked at.
    if (event.isKey) {
        director().injectKeyReleased(event.id);
        return;
    }
    switch (event.phase) {
        case Phase::Began: director().injectTouchBegan(event.id, event.point); break;
        case Phase::Moved: director().injectTouchMoved(event.id, event.point); break;
        case Phase::Ended: director().injectTouchEnded(event.id, event.point); break;
        case Phase::Cancelled: director().injectTouchCancelled(event.id, event.point); break;
    }
}

host::LevelPlayer::Ended ReplaySession::ended() const {
    switch (watcher_.outcome()) {
        case host::TurnWatcher::Outcome::Won: return host::LevelPlayer::Ended::Won;
        case host::TurnWatcher::Outcome::Lost: return host::LevelPlayer::Ended::Lost;
        default: return host::LevelPlayer::Ended::No;
    }
}

// Read from the game's statics, which the destructor sets back, so ask before the session goes.
LevelRequest ReplaySession::level() const {
    return LevelRequest{assets_, GameScene::GAME_CHARPTER, GameScene::GAME_LEVEL, replay_.seed};
}

}  // namespace lab
