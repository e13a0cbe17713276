#pragma once

#include <cstdint>

#include "engine/base/ref.h"
#include "engine/core/node.h"

namespace engine {

// Time slack for "the action has reached its duration": far below one frame,
// above the rounding of float durations and summed frame intervals.
inline constexpr double kTimeEpsilon = 1e-4;

// Something a node does over time. An action runs on one node at a time; the
// ActionManager steps it once per frame with the frame's dt.
class Action : public Ref {
public:
    // A fresh copy with the same settings, not yet started.
    virtual Action* clone() const = 0;

    // Binds the action to `target` and resets it to its beginning.
    virtual void startWithTarget(Node* target);
    // Ends the action where it is; the target pointer becomes null.
    virtual void stop();
    virtual void step(double dt) = 0;
    virtual bool isDone() const = 0;

    // A step through which the action only counts time: while its clock stays
    // within the rest it set, a step would call nothing and change nothing, so
    // the manager steps it here. True when the step was such a rest.
    bool restStep(double dt) {
        const double next = clock_ + dt;
        if (!(next <= restUntil_)) return false;
        clock_ = next;
        return true;
    }

    // A rest the manager counts itself while the action's target sleeps: the
    // clock it rests from, the rest's end, and the clock it hands back.
    double restClock() const { return clock_; }
    double restEnd() const { return restUntil_; }
    void restedTo(double clock) { clock_ = clock; }

    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

    // Frame in which the action was handed to the ActionManager; it gets its
    // first dt on the next frame.
    std::uint64_t getStartFrame() const { return startFrame_; }
    void setStartFrame(std::uint64_t frame) { startFrame_ = frame; }

protected:
    Action() = default;

    Node* target_ = nullptr;
    double clock_ = 0;       // time stepped since the start
    double restUntil_ = -1;  // steps up to this clock only count time (none before a first rest)

private:
    int tag_ = kInvalidTag;
    std::uint64_t startFrame_ = 0;
};

// An action with a duration (0 for instant ones). Progress t runs from 0 to 1
// and reaches exactly 1 on the frame the elapsed time reaches the duration.
class FiniteTimeAction : public Action {
public:
    FiniteTimeAction* clone() const override = 0;

    void startWithTarget(Node* target) override;
    void step(double dt) override;
    bool isDone() const override;

    // Applies progress t in [0, 1]; t = 1 leaves the end value exactly.
    virtual void update(float t) = 0;

    double getDuration() const { return duration_; }
    double getElapsed() const { return clock_; }

protected:
    explicit FiniteTimeAction(double duration = 0);
    void setDuration(double duration) { duration_ = duration; }
    // The progress a step passes to update() once `elapsed` seconds have run.
    float progressAt(double elapsed) const;

private:
    double duration_ = 0;
    bool stepped_ = false;
};

}  // namespace engine
