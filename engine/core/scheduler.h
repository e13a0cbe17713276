#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/awake_set.h"
#include "engine/core/gate.h"

namespace engine {

class Node;

// Per-frame updates and interval timers of nodes. A target's callbacks run
// while it is on stage and not paused here; scheduling earlier is fine.
//
// Catch-up rule: a timer of interval i fires once for every whole i of time
// its target has spent running (the k-th call once that time reaches k·i, with
// a sub-microsecond slack), each call told i. So a 0.001 s timer fires 1300
// times in 78 frames of 1/60 s and its 1301st call comes on frame 79. An
// interval within float rounding of whole microseconds is taken as exactly
// that, so 0.001f means one millisecond and 100 s hold 100000 ticks.
class Scheduler {
public:
    using Callback = std::function<void(float)>;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // With a gate, the update is not called while the gate is down (it must
    // live as long as the target), as for a timer's gate below.
    void scheduleUpdate(Node* target, std::uint64_t currentFrame, const Gate* gate = nullptr);
    void unscheduleUpdate(Node* target);
    bool isUpdateScheduled(const Node* target) const;

    // Every `interval` seconds (0: every frame, told the frame's dt); scheduling
    // an existing key again replaces its callback, interval and gate.
    // A gate is a flag the callback first looks at and does nothing without:
    // while it is down the timer keeps its time, tick for tick, but is not
    // called. The gate must live as long as the target.
    //
    // Found down, a gated update or timer is left asleep: the frames pass it
    // by until its gate rises. A sleeping timer's running time is counted
    // when it wakes (the frames' dt, added one by one as a walk would have),
    // and it wakes too before its target pauses, resumes, enters or leaves
    // the stage, or the frame interval changes.
    void schedule(Callback callback, Node* target, double interval, const std::string& key, std::uint64_t currentFrame,
                  const Gate* gate = nullptr);
    // Once, after `delay` seconds.
    void scheduleOnce(Callback callback, Node* target, double delay, const std::string& key, std::uint64_t currentFrame);
    void unschedule(const std::string& key, Node* target);
    bool isScheduled(const std::string& key, const Node* target) const;
    void unscheduleAllForTarget(Node* target);  // timers and update

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;
    bool hasPausedTargets() const { return !paused_.empty(); }

    // One frame: updates in the order they were scheduled, then timers.
    // Anything scheduled during `frame` itself starts on the next frame.
    void update(double dt, std::uint64_t frame);
    void removeAll();

    std::size_t updateCount() const;
    std::size_t timerCount() const;

    // The target's sleeping timers wake with their time counted: it is about
    // to start or stop running.
    void wakeTarget(const Node* target);

private:
    struct UpdateEntry {
        Node* target = nullptr;
        const Gate* gate = nullptr;  // no calls while it is down
        std::uint64_t startFrame = 0;
        bool cancelled = false;
        bool asleep = false;  // found with its gate down; passed by until it rises
    };
    // What every frame reads of a timer comes first, in one cache line: most
    // timers are gated and down, and the frame only adds to their time.
    struct Timer {
        Node* target = nullptr;
        const Gate* gate = nullptr;  // no calls while it is down
        std::uint64_t startFrame = 0;
        double elapsed = 0;  // running time since scheduled
        double interval = 0;
        double fired = 0;     // calls so far, a whole number (exact far beyond any run)
        double nextTick = 0;  // running time of call fired + 1: (fired + 1) · interval
        bool cancelled = false;
        bool once = false;
        bool calling = false;
        bool asleep = false;        // found with its gate down; its time is counted on waking
        std::uint64_t sleptAt = 0;  // the walk it fell asleep in, its own step counted
        double sleepDt = 0;         // the dt of every walk since
        Callback callback;
        Callback replacement;  // set by a reschedule from inside its own call
        std::string key;
    };

    // An update or timer asleep on a gate, by its place in its list.
    struct Sleeper {
        const Gate* gate = nullptr;
        const Node* target = nullptr;
        std::uint32_t index = 0;
        bool timer = false;
    };
    friend class Gate;
    static std::vector<Scheduler*>& live();  // every scheduler a rising gate may concern
    void gateRose(const Gate& gate);
    void sleepUpdate(std::size_t index);
    void sleepTimer(std::size_t index, double dt);
    void wakeTimer(std::size_t index);
    void wakeAllTimers();
    void rebuildAwake();

    bool isActive(const Node* target) const;
    void runUpdates(double dt, std::uint64_t frame);
    void runTimers(double dt, std::uint64_t frame);
    void fireTimer(Timer& timer, double dt);
    static void countTicks(Timer& timer);
    static void call(Timer& timer, float dt);
    static bool isOpen(const Timer& timer) { return !timer.gate || *timer.gate; }
    Timer* findTimer(const std::string& key, const Node* target) const;
    void compact();

    // Cancelled entries stay in place until the frame is over, so the frame
    // walks the lists by index without copying them; a timer lives on the heap
    // so that one scheduled from a callback cannot move the one being called.
    std::vector<UpdateEntry> updates_;
    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<const Node*> paused_;
    int framesRunning_ = 0;
    bool sweepDue_ = false;  // something was cancelled since the last sweep

    // Who is awake, one bit per place in the lists; the frame walks only them.
    AwakeSet awakeUpdates_;
    AwakeSet awakeTimers_;
    std::vector<Sleeper> sleepers_;
    WalkCount timerWalk_;
    double walkDt_ = 0;  // the dt of the last timer walk
};

}  // namespace engine
