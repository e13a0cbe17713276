/*
 * Queues touches and key releases, then delivers them to listeners gathered by walking the scene
 * tree in reverse draw order. A new touch is offered from the top down, and those who claim it are
 * stored under the finger's id; later events for that finger go straight to them without another
 * walk. Key releases keep no such state. Handlers may alter the tree, the listeners or the queue,
 * so delivery works on copies and counted references and checks a listener's owner just before
 * calling it.
 */
#include "engine/core/input.h"

#include <algorithm>

#include "engine/core/node.h"

namespace engine {

TouchListener* TouchListener::create() { return createWith<TouchListener>(); }

TouchListener* TouchListener::createSwallowingAll() {
    TouchListener* listener = create();
    listener->setSwallowTouches(true);
    // Claiming is enough: the other handlers stay empty, and followUp skips empty ones.
    listener->onTouchBegan = [](Touch*) { return true; };
    return listener;
}

KeyListener* KeyListener::create() { return createWith<KeyListener>(); }

namespace {

// Appends `node`'s subtree in draw order: negative-z children, the node, the rest.
void collectDrawOrder(Node* node, bool visibleOnly, std::vector<Node*>& out) {
    // A hidden node takes its whole subtree out, including visible children.
    if (visibleOnly && !node->isVisible()) return;
    const std::vector<Node*>& children = node->getChildren();
    auto it = children.begin();
    // Relies on the children being sorted by ascending z. Children with z −1, 0 and 2 give the
    // order −1, node, 0, 2, which nodesTopmostFirst then reverses.
    for (; it != children.end() && (*it)->getLocalZOrder() < 0; ++it) collectDrawOrder(*it, visibleOnly, out);
    out.push_back(node);
    for (; it != children.end(); ++it) collectDrawOrder(*it, visibleOnly, out);
}

template <class Listener>
std::vector<RefPtr<Listener>> listenersTopmostFirst(Node* scene, bool visibleOnly,
                                                    const std::vector<RefPtr<Listener>>& (Node::*list)() const) {
    // Holds references, so a listener detached by an earlier handler still exists when its turn
    // comes; withOwner then skips it if its owner is gone.
    std::vector<RefPtr<Listener>> listeners;
    for (Node* node : nodesTopmostFirst(scene, visibleOnly))
        for (const RefPtr<Listener>& listener : (node->*list)()) listeners.push_back(listener);
    return listeners;
}

// Runs `call` with the listener's node kept alive; skips listeners whose node is gone.
template <class Listener, class Call>
void withOwner(const RefPtr<Listener>& listener, Call call) {
    Node* owner = listener->getOwner();
    if (!owner) return;
    const RefPtr<Node> hold(owner);
    call();
}

}  // namespace

std::vector<Node*> nodesTopmostFirst(Node* root, bool visibleOnly) {
    std::vector<Node*> order;
    if (root) collectDrawOrder(root, visibleOnly, order);
    std::reverse(order.begin(), order.end());
    return order;
}

// --- queue ---

void InputDispatcher::queueTouch(Phase phase, int id, Vec2 point) { queue_.push_back({false, phase, id, point}); }

// The key code travels in the id field; the phase is a filler that dispatchQueued doesn't read for
// keys.
void InputDispatcher::queueKeyReleased(int keyCode) { queue_.push_back({true, Phase::Ended, keyCode, {}}); }

void InputDispatcher::dispatchQueued(Node* scene) {
    std::vector<QueuedEvent> events;
    // Events queued by a handler land in the emptied queue and wait for the next dispatch, so the
    // loop's list never changes under it.
    events.swap(queue_);
    for (const QueuedEvent& event : events) {
        if (event.isKey) dispatchKeyReleased(scene, event.id);
        else dispatchTouch(scene, event.phase, event.id, event.point);
    }
}

// --- touches ---

void InputDispatcher::dispatchTouch(Node* scene, Phase phase, int id, Vec2 point) {
    if (phase == Phase::Began) {
        began(scene, id, point);
    } else {
        followUp(phase, id, point);
    }
}

void InputDispatcher::began(Node* scene, int id, Vec2 point) {
    // A second "down" for a finger that never went up ends the old gesture first.
    if (touches_.count(id)) followUp(Phase::Cancelled, id, point);
    if (!scene) return;

    // Stored before anyone is asked, so the handler gets a pointer to the touch in the map. Later
    // steps look the entry up by id again, since a handler may have erased it.
    Gesture& gesture = touches_[id];
    gesture.touch = Touch{id, point, point, point};
    const auto listeners = listenersTopmostFirst<TouchListener>(scene, true, &Node::getTouchListeners);
    for (const RefPtr<TouchListener>& listener : listeners) {
        if (!listener->isEnabled() || !listener->onTouchBegan) continue;
        bool claimed = false;
        const auto handler = listener->onTouchBegan;  // the handler may replace itself
        withOwner(listener, [&] { claimed = handler(&touches_[id].touch); });
        // A claim doesn't count if the handler led to its own node being cleaned up.
        if (!claimed || !listener->getOwner()) continue;
        touches_[id].claimers.push_back(listener);
        // Swallowing works only together with a claim: a swallowing listener that declines lets
        // the touch pass to those below.
        if (listener->isSwallowTouches()) break;
    }
    // With no claimer the finger is forgotten, and followUp ignores its later events.
    if (touches_[id].claimers.empty()) touches_.erase(id);
}

void InputDispatcher::followUp(Phase phase, int id, Vec2 point) {
    const auto found = touches_.find(id);
    if (found == touches_.end()) return;
    Touch& touch = found->second.touch;
    // Saved before the new location is written, so getDelta covers one event: from (10, 10) to
    // (14, 7) it is (4, −3).
    touch.previousLocation = touch.location;
    touch.location = point;
    // Handlers may start new gestures; work on copies that outlive the map entry.
    Touch delivered = touch;
    const std::vector<RefPtr<TouchListener>> claimers = found->second.claimers;
    // The gesture is removed before the handlers run, so one that begins a touch with the same id
    // starts afresh.
    if (phase != Phase::Moved) touches_.erase(found);

    // Enabled state and visibility aren't checked again: a claimer disabled or hidden mid-gesture
    // still gets its end or cancel.
    for (const RefPtr<TouchListener>& listener : claimers) {
        const auto handler = phase == Phase::Moved   ? listener->onTouchMoved
                             : phase == Phase::Ended ? listener->onTouchEnded
                                                     : listener->onTouchCancelled;
        if (!handler) continue;
        withOwner(listener, [&] { handler(&delivered); });
    }
}

// --- keys ---

void InputDispatcher::dispatchKeyReleased(Node* scene, int keyCode) {
    if (!scene) return;
    // Passing false includes hidden nodes, unlike for new touches. Nothing can claim or swallow a
    // key, so each listener with a handler and a living owner is called.
    const auto listeners = listenersTopmostFirst<KeyListener>(scene, false, &Node::getKeyListeners);
    for (const RefPtr<KeyListener>& listener : listeners) {
        const auto handler = listener->onKeyReleased;
        if (!handler) continue;
        withOwner(listener, [&] { handler(keyCode); });
    }
}

// Drops open gestures silently; their claimers get no cancelled event.
void InputDispatcher::reset() {
    queue_.clear();
    touches_.clear();
}

}  // namespace engine
