#include "engine/core/action_manager.h"

#include <algorithm>

namespace engine {

ActionManager::TargetActions* ActionManager::find(const Node* target) const {
    const auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::dropIfEmpty(TargetActions& entry) {
    if (!entry.actions.empty() || entry.dropped) return;
    byTarget_.erase(entry.target);
    entry.dropped = sweepDue_ = true;
    sweep();
}

void ActionManager::sweep() {
    if (framesRunning_ > 0 || !sweepDue_) return;
    sweepDue_ = false;
    std::erase_if(order_, [](const auto& entry) { return entry->dropped; });
}

void ActionManager::addAction(Action* action, Node* target, std::uint64_t currentFrame) {
    if (!action || !target) return;
    TargetActions* entry = find(target);
    if (!entry) {
        auto fresh = std::make_unique<TargetActions>();
        fresh->target = target;
        entry = fresh.get();
        byTarget_[target] = entry;
        order_.push_back(std::move(fresh));
    }
    entry->actions.emplace_back(action);
    action->setStartFrame(currentFrame);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    TargetActions* const entry = find(action->getTarget());
    if (!entry) return;
    const auto it = std::find_if(entry->actions.begin(), entry->actions.end(),
                                 [action](const RefPtr<Action>& a) { return a.get() == action; });
    if (it == entry->actions.end()) return;
    const RefPtr<Action> hold = *it;
    entry->actions.erase(it);
    hold->stop();
    dropIfEmpty(*entry);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    TargetActions* const entry = find(target);
    if (!entry) return;
    std::vector<RefPtr<Action>> actions;
    actions.swap(entry->actions);
    dropIfEmpty(*entry);
    for (const RefPtr<Action>& action : actions) action->stop();
}

void ActionManager::removeActionByTag(int tag, Node* target) { removeAction(getActionByTag(tag, target)); }

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const TargetActions* const entry = find(target);
    if (!entry) return nullptr;
    for (const RefPtr<Action>& action : entry->actions)
        if (action->getTag() == tag) return action.get();
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const TargetActions* const entry = find(target);
    return entry ? entry->actions.size() : 0;
}

void ActionManager::pauseTarget(Node* target) {
    if (TargetActions* const entry = find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (TargetActions* const entry = find(target)) entry->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const TargetActions* const entry = find(target);
    return entry && entry->paused;
}

RetainList<Node> ActionManager::pauseAllRunningActions() {
    RetainList<Node> paused;
    for (const auto& entry : order_) {
        if (entry->dropped || entry->paused || entry->actions.empty() || !entry->target->isRunning()) continue;
        entry->paused = true;
        paused.pushBack(entry->target);
    }
    return paused;
}

void ActionManager::resumeTargets(const RetainList<Node>& targets) {
    for (Node* target : targets) resumeTarget(target);
}

void ActionManager::resumeTargets(const std::vector<Node*>& targets) {
    for (Node* target : targets) resumeTarget(target);
}

// Targets that get their first action during the frame sit past the first
// count; their actions would wait for the next frame anyway.
void ActionManager::update(double dt, std::uint64_t frame) {
    ++framesRunning_;
    const std::size_t count = order_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TargetActions& entry = *order_[i];
        if (entry.dropped || entry.actions.empty() || entry.paused || !entry.target->isRunning()) continue;
        if (entry.actions.size() == 1) {  // a lone waiting action is only counted
            Action* const only = entry.actions.front().get();
            if (only->getTarget() == entry.target && only->getStartFrame() != frame && only->restStep(dt)) continue;
        }
        stepTarget(entry, dt, frame);
    }
    --framesRunning_;
    sweep();
}

// The target's actions as they were when its turn came: a step may start or
// stop others on it.
void ActionManager::stepTarget(TargetActions& entry, double dt, std::uint64_t frame) {
    Node* const target = entry.target;
    const RefPtr<Node> holdTarget(target);
    if (entry.actions.size() == 1) {  // most nodes run one action: no list to copy
        const RefPtr<Action> action = entry.actions.front();
        if (action->getTarget() != target || action->getStartFrame() == frame) return;
        action->step(dt);
        if (action->getTarget() == target && action->isDone()) removeAction(action.get());
        return;
    }
    std::vector<RefPtr<Action>> nested;
    std::vector<RefPtr<Action>>& actions = framesRunning_ == 1 ? stepping_ : nested;
    actions.assign(entry.actions.begin(), entry.actions.end());
    for (const RefPtr<Action>& action : actions) {
        if (entry.paused) break;  // a callback paused this node
        if (action->getTarget() != target || action->getStartFrame() == frame || action->restStep(dt)) continue;
        action->step(dt);
        if (action->getTarget() == target && action->isDone()) removeAction(action.get());
    }
    actions.clear();
}

void ActionManager::removeAll() {
    std::vector<RefPtr<Action>> actions;
    for (const auto& entry : order_) {
        for (RefPtr<Action>& action : entry->actions) actions.push_back(std::move(action));
        entry->actions.clear();
        entry->dropped = sweepDue_ = true;
    }
    byTarget_.clear();
    sweep();
    for (const RefPtr<Action>& action : actions) action->stop();
}

}  // namespace engine
