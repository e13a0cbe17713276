#pragma once

#include <cstdint>
#include <memory>
#include <queue>
#include <unordered_map>
#include <vector>

#include "engine/base/awake_set.h"
#include "engine/base/retain_list.h"
#include "engine/core/action.h"

namespace engine {

// Steps every action of every node, targets in the order they got their first
// action. A node's actions run while the node is on stage and not paused here.
class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, std::uint64_t currentFrame);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);  // null or a target with nothing paused: no-op
    bool isTargetPaused(const Node* target) const;
    // Pauses every on-stage node that has unpaused actions right now and
    // returns exactly those nodes; actions started later run normally.
    RetainList<Node> pauseAllRunningActions();
    void resumeTargets(const RetainList<Node>& targets);
    void resumeTargets(const std::vector<Node*>& targets);

    // One frame: actions handed over during `frame` itself wait for the next.
    // A target all of whose actions rest through waits sleeps: the frames pass
    // it by until the first rest ends, and the time they owe its actions is
    // added, frame by frame, when it wakes (also before anything touches its
    // actions, it pauses, resumes, enters or leaves the stage, or the frame
    // interval changes).
    void update(double dt, std::uint64_t frame);
    void removeAll();

    // The target is about to start or stop running.
    void wakeTarget(const Node* target);

private:
    struct TargetActions {
        Node* target = nullptr;
        std::vector<RefPtr<Action>> actions;
        bool paused = false;
        bool dropped = false;  // out of the lookup; swept from the order after the frame
        bool asleep = false;
        std::size_t index = 0;      // its place in the order
        std::uint64_t sleptAt = 0;  // the walk it fell asleep in, its own step counted
        double sleepDt = 0;         // the dt of every walk since
    };

    TargetActions* find(const Node* target) const;
    TargetActions* findAwake(const Node* target) const;  // woken, with its time counted
    void sleep(TargetActions& entry, double dt);
    void wake(TargetActions& entry) const;
    void dropIfEmpty(TargetActions& entry);
    void stepTarget(TargetActions& entry, double dt, std::uint64_t frame);
    void sweep();

    // Entries live on the heap and leave `order_` only between frames, so the
    // frame walks it by index instead of copying it.
    std::vector<std::unique_ptr<TargetActions>> order_;
    std::unordered_map<const Node*, TargetActions*> byTarget_;
    std::vector<RefPtr<Action>> stepping_;  // the target being stepped; reused every frame
    int framesRunning_ = 0;
    bool sweepDue_ = false;  // a target was dropped since the last sweep

    mutable AwakeSet awake_;  // by place in the order
    // Sleepers by the walk they must wake before: (walk, target), soonest first.
    using Alarm = std::pair<std::uint64_t, const Node*>;
    std::priority_queue<Alarm, std::vector<Alarm>, std::greater<>> alarms_;
    WalkCount walk_;
    double walkDt_ = 0;  // the dt of the last walk
    mutable std::size_t sleepers_ = 0;
};

}  // namespace engine
