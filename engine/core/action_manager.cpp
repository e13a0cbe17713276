#include "engine/core/action_manager.h"

#include <algorithm>

namespace engine {

ActionManager::Entry ActionManager::find(const Node* target) const {
    const auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::dropIfEmpty(const Entry& entry) {
    if (!entry->actions.empty()) return;
    byTarget_.erase(entry->target);
    order_.erase(std::remove(order_.begin(), order_.end(), entry), order_.end());
}

void ActionManager::addAction(Action* action, Node* target, std::uint64_t currentFrame) {
    if (!action || !target) return;
    Entry entry = find(target);
    if (!entry) {
        entry = std::make_shared<TargetActions>();
        entry->target = target;
        byTarget_[target] = entry;
        order_.push_back(entry);
    }
    entry->actions.emplace_back(action);
    action->setStartFrame(currentFrame);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    const Entry entry = find(action->getTarget());
    if (!entry) return;
    const auto it = std::find_if(entry->actions.begin(), entry->actions.end(),
                                 [action](const RefPtr<Action>& a) { return a.get() == action; });
    if (it == entry->actions.end()) return;
    const RefPtr<Action> hold = *it;
    entry->actions.erase(it);
    hold->stop();
    dropIfEmpty(entry);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    const Entry entry = find(target);
    if (!entry) return;
    std::vector<RefPtr<Action>> actions;
    actions.swap(entry->actions);
    dropIfEmpty(entry);
    for (const RefPtr<Action>& action : actions) action->stop();
}

void ActionManager::removeActionByTag(int tag, Node* target) { removeAction(getActionByTag(tag, target)); }

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Entry entry = find(target);
    if (!entry) return nullptr;
    for (const RefPtr<Action>& action : entry->actions)
        if (action->getTag() == tag) return action.get();
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Entry entry = find(target);
    return entry ? entry->actions.size() : 0;
}

void ActionManager::pauseTarget(Node* target) {
    if (const Entry entry = find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (const Entry entry = find(target)) entry->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Entry entry = find(target);
    return entry && entry->paused;
}

RetainList<Node> ActionManager::pauseAllRunningActions() {
    RetainList<Node> paused;
    for (const Entry& entry : order_) {
        if (entry->paused || entry->actions.empty() || !entry->target->isRunning()) continue;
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

void ActionManager::update(double dt, std::uint64_t frame) {
    const std::vector<Entry> entries = order_;  // steps may add or drop targets
    for (const Entry& entry : entries) {
        if (entry->actions.empty() || entry->paused || !entry->target->isRunning()) continue;
        stepTarget(entry, dt, frame);
    }
}

void ActionManager::stepTarget(const Entry& entry, double dt, std::uint64_t frame) {
    Node* const target = entry->target;
    const RefPtr<Node> holdTarget(target);
    const std::vector<RefPtr<Action>> actions = entry->actions;
    for (const RefPtr<Action>& action : actions) {
        if (entry->paused) return;  // a callback paused this node
        if (action->getTarget() != target || action->getStartFrame() == frame) continue;
        action->step(dt);
        if (action->getTarget() == target && action->isDone()) removeAction(action.get());
    }
}

void ActionManager::removeAll() {
    const std::vector<Entry> entries = order_;
    order_.clear();
    byTarget_.clear();
    for (const Entry& entry : entries)
        for (const RefPtr<Action>& action : entry->actions) action->stop();
}

}  // namespace engine
