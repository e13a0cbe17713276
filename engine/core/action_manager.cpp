#include "engine/core/action_manager.h"

#include <algorithm>

namespace engine {

ActionManager::TargetActions* ActionManager::find(const Node* target) const {
    const auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

ActionManager::TargetActions* ActionManager::findAwake(const Node* target) const {
    TargetActions* const entry = find(target);
    if (entry) wake(*entry);
    return entry;
}

// Only a target all of whose actions just rested through this walk's step.
// It sleeps for as many walks as steps with this dt would all still rest,
// counted as the steps would count them.
void ActionManager::sleep(TargetActions& entry, double dt) {
    if (!(dt > 0)) return;
    std::uint64_t rests = ~std::uint64_t(0);
    for (const RefPtr<Action>& action : entry.actions) {
        rests = action->restsAhead(dt, rests);
        if (rests == 0) return;
    }
    entry.asleep = true;
    entry.sleptAt = walk_.walks();
    entry.sleepDt = dt;
    awake_.set(entry.index, false);
    alarms_.emplace(walk_.walks() + rests + 1, entry.target);
    entry.target->actionsAsleep_ = true;
    ++sleepers_;
}

// The walks that passed the target since it fell asleep each add their dt to
// its actions' clocks; the walk running now counts when it is past its place.
void ActionManager::wake(TargetActions& entry) const {
    if (!entry.asleep) return;
    entry.asleep = false;
    --sleepers_;
    awake_.set(entry.index, true);
    const std::uint64_t passes = walk_.passedSince(entry.sleptAt, entry.index);
    for (const RefPtr<Action>& action : entry.actions) action->restThrough(passes, entry.sleepDt);
}

void ActionManager::wakeTarget(const Node* target) { findAwake(target); }

// Outside a frame the sweep frees `entry` at once, so callers must not touch it afterwards. The
// pause flag goes with it: a node that later gets a new action starts unpaused, at the end of the
// order.
void ActionManager::dropIfEmpty(TargetActions& entry) {
    if (!entry.actions.empty() || entry.dropped) return;
    byTarget_.erase(entry.target);
    entry.dropped = sweepDue_ = true;
    sweep();
}

void ActionManager::sweep() {
    if (framesRunning_ > 0 || !sweepDue_) return;
    sweepDue_ = false;
    const auto dropped = [](const auto& entry) { return entry->dropped; };
    const auto first = std::find_if(order_.begin(), order_.end(), dropped);
    const std::size_t from = std::size_t(first - order_.begin());
    order_.erase(std::remove_if(first, order_.end(), dropped), order_.end());
    // Those after the first dropped one moved up (the bits past the end are never read).
    for (std::size_t i = from; i < order_.size(); ++i) {
        order_[i]->index = i;
        awake_.set(i, !order_[i]->asleep);
    }
}

void ActionManager::addAction(Action* action, Node* target, std::uint64_t currentFrame) {
    if (!action || !target) return;
    TargetActions* entry = findAwake(target);
    if (!entry) {
        auto fresh = std::make_unique<TargetActions>();
        fresh->target = target;
        fresh->index = order_.size();
        entry = fresh.get();
        byTarget_[target] = entry;
        order_.push_back(std::move(fresh));
        awake_.set(entry->index, true);
    }
    entry->actions.emplace_back(action);
    action->setStartFrame(currentFrame);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    TargetActions* const entry = findAwake(action->getTarget());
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
    TargetActions* const entry = findAwake(target);
    if (!entry) return;
    std::vector<RefPtr<Action>> actions;
    actions.swap(entry->actions);
    dropIfEmpty(*entry);
    for (const RefPtr<Action>& action : actions) action->stop();
}

// Stops one action at most: the earliest added with that tag.
void ActionManager::removeActionByTag(int tag, Node* target) { removeAction(getActionByTag(tag, target)); }

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const TargetActions* const entry = findAwake(target);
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
    if (TargetActions* const entry = findAwake(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (TargetActions* const entry = findAwake(target)) entry->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const TargetActions* const entry = find(target);
    return entry && entry->paused;
}

RetainList<Node> ActionManager::pauseAllRunningActions() {
    RetainList<Node> paused;
    for (const auto& entry : order_) {
        if (entry->dropped || entry->paused || entry->actions.empty() || !entry->target->isRunning()) continue;
        wake(*entry);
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
    if (dt != walkDt_ && sleepers_ > 0)  // sleepers count every walk with the same dt
        for (const auto& entry : order_) wake(*entry);
    walkDt_ = dt;
    while (!alarms_.empty() && alarms_.top().first <= walk_.walks() + 1) {
        const Node* const target = alarms_.top().second;  // a stale alarm only wakes early
        alarms_.pop();
        findAwake(target);
    }
    walk_.begin();
    ++framesRunning_;
    const std::size_t count = order_.size();
    for (std::size_t i = awake_.next(0, count); i < count; i = awake_.next(i + 1, count)) {
        walk_.at(i);
        TargetActions& entry = *order_[i];
        if (entry.dropped || entry.actions.empty() || entry.paused || !entry.target->isRunning()) continue;
        if (entry.actions.size() == 1) {  // a lone waiting action is only counted
            Action* const only = entry.actions.front().get();
            if (only->getTarget() == entry.target && only->getStartFrame() != frame && only->restStep(dt)) {
                sleep(entry, dt);
                continue;
            }
        }
        stepTarget(entry, dt, frame);
    }
    walk_.end();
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
    bool allRested = true;  // then nothing else ran, and the list is as it was
    for (const RefPtr<Action>& action : actions) {
        if (entry.paused) {  // a callback paused this node
            allRested = false;
            break;
        }
        if (action->getTarget() != target || action->getStartFrame() == frame) {
            allRested = false;
            continue;
        }
        if (action->restStep(dt)) continue;
        allRested = false;
        action->step(dt);
        if (action->getTarget() == target && action->isDone()) removeAction(action.get());
    }
    actions.clear();
    if (allRested) sleep(entry, dt);
}

void ActionManager::removeAll() {
    std::vector<RefPtr<Action>> actions;
    for (const auto& entry : order_) {
        wake(*entry);
        for (RefPtr<Action>& action : entry->actions) actions.push_back(std::move(action));
        entry->actions.clear();
        entry->dropped = sweepDue_ = true;
    }
    byTarget_.clear();
    sweep();
    for (const RefPtr<Action>& action : actions) action->stop();
}

}  // namespace engine
