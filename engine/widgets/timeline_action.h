#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/action.h"
#include "engine/widgets/timeline_data.h"

namespace engine {

// The first node named `name` in `root`'s subtree (depth first, `root` itself
// excluded), or null.
Node* findNodeByName(Node* root, const std::string& name);

// Plays a timeline on the nodes it names inside its target's subtree. It is
// an ordinary action of the target, so pausing the target's actions freezes
// it and cleaning the target up stops it; it stays on the target between
// plays, so it is never "done".
//
// Frames advance by dt × fps. The frame a play starts at is shown at once;
// the last frame shows on the step that reaches it, and that step calls the
// last-frame function once per pass. A play whose start is already the last
// frame (an empty timeline included) ends on its first step, never inside
// `play` itself, so a caller can always rely on the call-back coming.
class TimelineAction : public Action {
public:
    static TimelineAction* create(std::shared_ptr<const TimelineData> data);
    bool init(std::shared_ptr<const TimelineData> data);

    TimelineAction* clone() const override;  // same timeline and call-back, not playing
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(double dt) override;
    bool isDone() const override { return false; }

    // Starts at `startFrame` (clamped to the timeline); a looping play goes
    // back to it after each pass.
    void play(int startFrame, bool loop);
    // Shows `frame` and stops playing, without any call-back.
    void gotoFrameAndPause(int frame);
    void setLastFrameCallFunc(std::function<void()> callback) { lastFrameCall_ = std::move(callback); }
    void clearLastFrameCallFunc() { lastFrameCall_ = nullptr; }

    int getCurrentFrame() const;
    int getFrameCount() const { return data_->frameCount; }
    int getLastFrame() const { return data_->lastFrame(); }
    double getFrameRate() const { return data_->fps; }
    bool isPlaying() const { return playing_; }
    bool isLooping() const { return loop_; }

private:
    void reachLastFrame();
    void apply(double frame);
    void applyTo(std::size_t index, const TimelineNodeSample& sample);
    int clampFrame(int frame) const;

    std::shared_ptr<const TimelineData> data_;
    std::vector<RefPtr<Node>> bound_;      // per node definition; null when the target lacks it
    std::vector<std::string> shownFrame_;  // sprite frame last applied per node definition
    std::function<void()> lastFrameCall_;
    double position_ = 0;  // the current frame, with its fraction
    int start_ = 0;
    bool loop_ = false;
    bool playing_ = false;
};

}  // namespace engine
