/*
 * Slides a container node behind a fixed window, driven by touches, percent calls or a timed
 * scroll. The scroll position is the container's y; the percentage and the bar's rectangle are
 * derived from it and the two heights. A drag or a jump cancels the timed scroll that update
 * advances, and releasing a stretched view starts one back to the nearest end. init must have run
 * first, because most methods use the container unchecked.
 */
#include "engine/widgets/scroll_view.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float clampPercent(float percent) { return std::isnan(percent) ? 0.0f : std::clamp(percent, 0.0f, 100.0f); }

// Fast at first, gently into the end.
double easeOut(double t) { return 1 - (1 - t) * (1 - t) * (1 - t); }

}  // namespace

ScrollView* ScrollView::create() { return createWith<ScrollView>(); }

bool ScrollView::init() {
    if (!Node::init()) return false;
    container_ = RefPtr<Node>(Node::create());
    // Qualified because this class's own addChild would put the container inside itself.
    Node::addChild(container_.get());
    listener_ = RefPtr<TouchListener>(TouchListener::create());
    listener_->setSwallowTouches(false);
    listener_->onTouchBegan = [this](Touch* touch) { return touchBegan(touch); };
    listener_->onTouchMoved = [this](Touch* touch) { touchMoved(touch); };
    listener_->onTouchEnded = [this](Touch*) { touchEnded(); };
    listener_->onTouchCancelled = [this](Touch*) { touchEnded(); };
    addTouchListener(listener_.get());
    return true;
}

void ScrollView::onEnter() {
    Node::onEnter();
    // Clean-up detaches listeners and updates; a view put back on stage works again.
    if (listener_->getOwner() != this) addTouchListener(listener_.get());
    scheduleUpdate();
}

// --- sizes and position ---

void ScrollView::setContentSize(const Size& viewSize) {
    Node::setContentSize(viewSize);
    // Passing the container its own size again grows it if the view now exceeds it, stops a timed
    // scroll and returns to the top end. Before init there is no container to resize.
    if (container_) setInnerContainerSize(container_->getContentSize());
}

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    // Being at least as tall as the view keeps lowestY at or below 0, the order of bounds that
    // std::clamp in clampY requires.
    container_->setContentSize(Size(std::max(size.width, view.width), std::max(size.height, view.height)));
    autoScrolling_ = false;
    setContainerY(lowestY());
}

const Size& ScrollView::getInnerContainerSize() const { return container_->getContentSize(); }

void ScrollView::setInnerContainerPosition(Vec2 position) { container_->setPosition(position); }

Vec2 ScrollView::getInnerContainerPosition() const { return container_->getPosition(); }

float ScrollView::lowestY() const { return getContentSize().height - container_->getContentSize().height; }

float ScrollView::clampY(float y) const { return std::clamp(y, lowestY(), 0.0f); }

// With a lowest y of -300, a wanted 20 becomes 10 and a wanted -340 becomes -320.
float ScrollView::stretchY(float y) const {
    const float inside = clampY(y);
    return inside + (y - inside) / 2;
}

void ScrollView::setContainerY(float y) { container_->setPosition(container_->getPositionX(), y); }

// --- children go to the container ---

void ScrollView::addChild(Node* child) { container_->addChild(child); }

void ScrollView::addChild(Node* child, int localZOrder) { container_->addChild(child, localZOrder); }

void ScrollView::addChild(Node* child, int localZOrder, int tag) { container_->addChild(child, localZOrder, tag); }

void ScrollView::removeChild(Node* child, bool cleanup) { container_->removeChild(child, cleanup); }

void ScrollView::removeAllChildren() { container_->removeAllChildren(); }

// --- scrolling by percent ---

void ScrollView::jumpToPercentVertical(float percent) {
    autoScrolling_ = false;
    // With a lowest y of -300, 0 percent gives -300, 25 gives -225 and 100 gives 0.
    setContainerY(lowestY() * (1 - clampPercent(percent) / 100));
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
    const float target = lowestY() * (1 - clampPercent(percent) / 100);
    // Written as a negation so NaN also jumps at once; update divides by this duration.
    if (!(seconds > 0)) {
        jumpToPercentVertical(percent);
        return;
    }
    startAutoScroll(target, seconds, attenuated);
}

float ScrollView::getScrolledPercentVertical() const {
    const float lowest = lowestY();
    // Nothing to scroll, and a zero here would be a divisor below.
    if (lowest >= 0) return 0;
    return clampPercent((1 - container_->getPositionY() / lowest) * 100);
}

void ScrollView::startAutoScroll(float targetY, double seconds, bool attenuated) {
    autoScrolling_ = true;
    attenuated_ = attenuated;
    autoFromY_ = container_->getPositionY();
    autoToY_ = targetY;
    autoSeconds_ = seconds;
    autoElapsed_ = 0;
}

void ScrollView::update(float dt) {
    if (!autoScrolling_) return;
    autoElapsed_ += dt;
    const double t = std::min(1.0, autoElapsed_ / autoSeconds_);
    const double progress = attenuated_ ? easeOut(t) : t;
    const bool done = autoElapsed_ >= autoSeconds_ - 1e-6;
    // Halfway through an attenuated scroll from -300 to 0, progress is 0.875 and y is -37.5. The
    // last step assigns the target itself, so rounding cannot leave the container short of it.
    setContainerY(done ? autoToY_ : autoFromY_ + float((autoToY_ - autoFromY_) * progress));
    if (done) autoScrolling_ = false;
}

// --- dragging ---

bool ScrollView::touchBegan(Touch* touch) {
    if (!touchEnabled_ || !isVisibleInTree()) return false;
    const Size& view = getContentSize();
    if (!Rect(0, 0, view.width, view.height).containsPoint(convertToNodeSpace(touch->getLocation()))) return false;
    dragging_ = false;
    dragStartY_ = container_->getPositionY();
    return true;
}

void ScrollView::touchMoved(Touch* touch) {
    // The finger's travel in the container's parent space (this view's space).
    const float travel = convertToNodeSpace(touch->getLocation()).y - convertToNodeSpace(touch->getStartLocation()).y;
    // The threshold applies until the drag begins; after that the finger may come back close to
    // its start and the content still follows.
    if (!dragging_ && std::abs(travel) <= kDragThreshold) return;
    if (!dragging_) {
        dragging_ = true;
        autoScrolling_ = false;
    }
    // Measured from where the touch began, not step by step, so travel past an end is given back
    // exactly when the finger returns.
    const float wanted = dragStartY_ + travel;
    setContainerY(bounce_ ? stretchY(wanted) : clampY(wanted));
}

void ScrollView::touchEnded() {
    dragging_ = false;
    const float y = container_->getPositionY();
    // True only outside the two ends, so a tap or a drag released within range leaves the position
    // and any timed scroll alone.
    if (y != clampY(y)) startAutoScroll(clampY(y), kBounceBackSeconds, true);
}

// --- scroll bar ---

Rect ScrollView::getScrollBarRect() const {
    const Size& view = getContentSize();
    const float content = container_->getContentSize().height;
    if (!barEnabled_ || barWidth_ <= 0 || content <= view.height) return Rect();
    const float track = std::max(0.0f, view.height - 2 * barGap_.y);
    const float length = track * view.height / content;
    const float raised = 1 - getScrolledPercentVertical() / 100;  // 1 while the top end shows
    // For view height 100, content 400 and gap 2, the track is 96 and the bar 24 long. Its bottom
    // is at 74 for the top end and at 2 for the bottom end.
    const float bottom = barGap_.y + raised * (track - length);
    return Rect(view.width - barGap_.x - barWidth_, bottom, barWidth_, length);
}

}  // namespace engine
