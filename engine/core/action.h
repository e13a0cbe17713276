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

    // For a manager that counts a rest itself while the action's target
    // sleeps: how many steps of `dt` in a row would rest, up to `most`, and
    // the time of `steps` such steps, added as the steps would add it.
    std::uint64_t restsAhead(double dt, std::uint64_t most) const {
        std::uint64_t rests = 0;
        for (double clock = clock_; rests < most && clock + dt <= restUntil_; clock += dt) ++rests;
        return rests;
    }
    void restThrough(std::uint64_t steps, double dt) {
        for (; steps > 0; --steps) clock_ += dt;
    }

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
