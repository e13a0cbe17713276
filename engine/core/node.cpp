/*
 * Keeps a tree of nodes with their place, look and stage state. A child comes in through addChild,
 * which retains it, sorts it in and, under a running parent, calls onEnter; detachChild takes
 * these steps back in reverse. Entering, leaving and clean-up walk down the tree over copies of
 * the child lists, while transforms, opacity and visibility are worked out on request from the
 * parents above. Timers and actions go to the scheduler and action manager of the shared Director,
 * which the destructor tells to forget the node.
 */
#include "engine/core/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/action.h"
#include "engine/core/director.h"
#include "engine/core/input.h"
#include "engine/services/log.h"

namespace engine {

namespace {

// One counter for the whole program, so siblings never tie on arrival and the draw order is
// strict.
std::uint64_t g_nextArrival = 1;

bool drawsBefore(const Node* a, const Node* b) {
    if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() < b->getLocalZOrder();
    return a->getOrderOfArrival() < b->getOrderOfArrival();
}

Director& director() { return Director::instance(); }

}  // namespace

Node::Node() = default;

Node::~Node() {
    unscheduleAllCallbacks();
    director().getActionManager()->removeAllActionsFromTarget(this);
    removeAllListeners();
    std::vector<Node*> children;
    // The list is emptied before the releases, and each child loses its parent pointer first: a
    // child that others still hold must not point to a dead parent.
    children.swap(children_);
    for (Node* child : children) {
        child->parent_ = nullptr;
        child->release();
    }
}

Node* Node::create() { return createWith<Node>(); }

bool Node::init() { return true; }

// --- children ---

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

void Node::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child ? child->tag_ : kInvalidTag); }

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) return;
    if (child->parent_ || child == this) {
        log("engine: addChild ignored, the node already has a parent");
        return;
    }
    // Tag and z are set before insertChild, which sorts by z; onEnter comes last, so the child
    // enters with its parent and place settled.
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->tag_ = tag;
    insertChild(child);
    if (running_) child->onEnter();
}

void Node::insertChild(Node* child) {
    // A fresh number is the highest so far, so the child lands behind siblings of equal z: with z
    // values 0, 0, 1 a new 0 goes to index 2.
    child->orderOfArrival_ = g_nextArrival++;
    const auto at = std::upper_bound(children_.begin(), children_.end(), child, drawsBefore);
    children_.insert(at, child);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // Looked up only now, because onExit and cleanup are virtual and may have changed the list.
    const auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    child->parent_ = nullptr;
    // The parent's reference goes to the pool: code that removed the node (or
    // an ancestor of it) from inside its own call may go on using it until the
    // frame ends.
    child->autorelease();
}

void Node::removeFromParent() {
    if (parent_) parent_->removeChild(this, true);
}

void Node::removeAllChildren() {
    // A copy, since removeChild erases from children_ during the loop.
    const std::vector<Node*> children = children_;
    for (Node* child : children) removeChild(child, true);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    // Setting the same z keeps the arrival number; a real change draws a new one through
    // insertChild.
    if (z == localZOrder_) return;
    localZOrder_ = z;
    if (parent_) parent_->reorderChild(this);
}

void Node::reorderChild(Node* child) {
    const auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    insertChild(child);
}

// --- geometry ---

void Node::setPosition(Vec2 position) { position_ = position; }

AffineTransform Node::getNodeToParentTransform() const {
    const double radians = double(rotation_) * std::numbers::pi / 180.0;
    const float cosine = float(std::cos(radians));
    const float sine = float(std::sin(radians));
    const Vec2 anchorInPoints(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
    // Clockwise rotation with y up, then scale, placing the anchor at the position.
    AffineTransform m{scaleX_ * cosine, -scaleX_ * sine, scaleY_ * sine, scaleY_ * cosine, 0, 0};
    // The translation is still zero here, so this is where the anchor would land. Size 100 x 50,
    // anchor (0.5, 0.5), scale 2 and no rotation give (100, 50); at position (200, 100) the
    // translation becomes (100, 50).
    const Vec2 anchorOffset = m.apply(anchorInPoints);
    m.tx = position_.x - anchorOffset.x;
    m.ty = position_.y - anchorOffset.y;
    return m;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform m = getNodeToParentTransform();
    // Ancestors multiply from the left, so the node's own transform applies first and the root's
    // last.
    for (const Node* up = parent_; up; up = up->parent_) m = up->getNodeToParentTransform() * m;
    return m;
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const { return getNodeToWorldTransform().inverse().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

// --- appearance ---

std::uint8_t Node::getDisplayedOpacity() const {
    // The recursion stops at the first parent that does not cascade. Opacity 128 under a displayed
    // 128 gives 16384 / 255, cut to 64.
    const int inherited = (parent_ && parent_->cascadeOpacity_) ? parent_->getDisplayedOpacity() : 255;
    return std::uint8_t(opacity_ * inherited / 255);
}

bool Node::isVisibleInTree() const {
    for (const Node* node = this; node; node = node->parent_)
        if (!node->visible_) return false;
    return true;
}

// --- stage ---

void Node::wakeSleepers() {
    if (timersAsleep_) director().getScheduler()->wakeTarget(this);
    if (actionsAsleep_) director().getActionManager()->wakeTarget(this);
    timersAsleep_ = actionsAsleep_ = false;
}

void Node::onEnter() {
    // Sleeping timers are credited with the walks they missed as running time, so this must be
    // settled before running_ changes.
    wakeSleepers();
    running_ = true;
    // The references keep children alive while handlers run. A child added by a handler has
    // already entered through addChild, as running_ is set, and the test below skips those removed
    // or already running.
    const std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
    for (const RefPtr<Node>& child : children)
        if (child->parent_ == this && !child->running_) child->onEnter();
}

void Node::onExit() {
    const std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
    // Children leave first, while this node still counts as running.
    for (const RefPtr<Node>& child : children)
        if (child->parent_ == this && child->running_) child->onExit();
    wakeSleepers();
    running_ = false;
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    removeAllListeners();
    const std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
    for (const RefPtr<Node>& child : children) child->cleanup();
}

// --- scheduling ---

void Node::update(float) {}

void Node::scheduleUpdate(const Gate* gate) {
    everScheduled_ = true;
    // The scheduler skips an entry in the frame it was scheduled in, hence the frame number.
    director().getScheduler()->scheduleUpdate(this, director().getTotalFrames(), gate);
}

void Node::unscheduleUpdate() { director().getScheduler()->unscheduleUpdate(this); }

void Node::schedule(std::function<void(float)> callback, double interval, const std::string& key, const Gate* gate) {
    everScheduled_ = true;
    // A key already in use on this node does not add a second timer: its callback and interval are
    // replaced and its time restarts.
    director().getScheduler()->schedule(std::move(callback), this, interval, key, director().getTotalFrames(), gate);
}

void Node::scheduleOnce(std::function<void(float)> callback, double delay, const std::string& key) {
    everScheduled_ = true;
    // Shares its keys with schedule. The callback receives the time really elapsed: delay 0.5 with
    // frames of 0.2 fires on the third with 0.6.
    director().getScheduler()->scheduleOnce(std::move(callback), this, delay, key, director().getTotalFrames());
}

void Node::unschedule(const std::string& key) { director().getScheduler()->unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const { return director().getScheduler()->isScheduled(key, this); }

void Node::unscheduleAllCallbacks() {
    Scheduler* const scheduler = director().getScheduler();
    // The call searches every entry, so nodes that never scheduled skip it, unless some target is
    // paused: a node can be on the paused list without timers and must come off it.
    if (everScheduled_ || scheduler->hasPausedTargets()) scheduler->unscheduleAllForTarget(this);
}

// --- actions ---

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // An action already busy on some node runs here as a fresh copy.
    Action* toRun = action->getTarget() ? action->clone() : action;
    director().getActionManager()->addAction(toRun, this, director().getTotalFrames());
    // May be the copy, so callers should keep this pointer for stopAction.
    return toRun;
}

void Node::stopAllActions() { director().getActionManager()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) {
    if (action && action->getTarget() == this) director().getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) { director().getActionManager()->removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return director().getActionManager()->getActionByTag(tag, this); }

std::size_t Node::getNumberOfRunningActions() const {
    return director().getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// --- input ---

void Node::addTouchListener(TouchListener* listener) {
    // A listener has one owner at a time; adding an owned one changes nothing.
    if (!listener || listener->getOwner()) return;
    listener->setOwner(this);
    touchListeners_.emplace_back(listener);
}

void Node::addKeyListener(KeyListener* listener) {
    if (!listener || listener->getOwner()) return;
    listener->setOwner(this);
    keyListeners_.emplace_back(listener);
}

void Node::removeAllListeners() {
    // Others may still hold a listener, so its owner is cleared before the reference goes; it can
    // then be added again.
    for (const RefPtr<TouchListener>& listener : touchListeners_) listener->setOwner(nullptr);
    for (const RefPtr<KeyListener>& listener : keyListeners_) listener->setOwner(nullptr);
    touchListeners_.clear();
    keyListeners_.clear();
}

}  // namespace engine
