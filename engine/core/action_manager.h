#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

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
    void update(double dt, std::uint64_t frame);
    void removeAll();

private:
    struct TargetActions {
        Node* target = nullptr;
        std::vector<RefPtr<Action>> actions;
        bool paused = false;
        bool dropped = false;  // out of the lookup; swept from the order after the frame
    };

    TargetActions* find(const Node* target) const;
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
};

}  // namespace engine
