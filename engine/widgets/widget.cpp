/*
 * Touches reach the widget through its own listener, whose call-backs lead to the private touch
 * methods. These update the highlight, calling `onStateChanged` when it changes, and then pass the
 * phase to the subclass through `onTouchEvent`. Hit tests use the content size, which `fitTo`
 * takes from a picture, so a widget without a size can't be pressed.
 */
#include "engine/widgets/widget.h"

#include "engine/services/log.h"

namespace engine {

Widget::Widget() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

bool Widget::init() {
    if (!Node::init()) return false;
    listener_ = RefPtr<TouchListener>(TouchListener::create());
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* touch) { return touchBegan(touch); };
    listener_->onTouchMoved = [this](Touch* touch) { touchMoved(touch); };
    listener_->onTouchEnded = [this](Touch* touch) { touchEnded(touch); };
    listener_->onTouchCancelled = [this](Touch*) { touchCancelled(); };
    addTouchListener(listener_.get());
    return true;
}

void Widget::onEnter() {
    Node::onEnter();
    // Clean-up detaches listeners; a widget put back on stage listens again.
    if (listener_ && listener_->getOwner() != this) addTouchListener(listener_.get());
}

void Widget::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Cleared directly instead of through `setHighlighted`, so that the subclass gets one
    // `onStateChanged` for both changes.
    if (!enabled) highlighted_ = false;
    onStateChanged();
}

void Widget::setSwallowTouches(bool swallow) { listener_->setSwallowTouches(swallow); }

bool Widget::isSwallowTouches() const { return listener_->isSwallowTouches(); }

bool Widget::hitTest(Vec2 worldPoint) const {
    const Size& size = getContentSize();
    if (size.width <= 0 || size.height <= 0) return false;
    return Rect(0, 0, size.width, size.height).containsPoint(convertToNodeSpace(worldPoint));
}

// --- touch phases ---

bool Widget::touchBegan(Touch* touch) {
    // `touchEnabled_` is tested only here, so switching it off doesn't interrupt a touch already
    // claimed; `enabled_` is tested again in the later phases.
    if (!enabled_ || !touchEnabled_ || !isVisibleInTree() || !hitTest(touch->getLocation())) return false;
    setHighlighted(true);
    onTouchEvent(TouchEventType::Began);
    return true;
}

void Widget::touchMoved(Touch* touch) {
    // Sliding off the widget drops the highlight and sliding back restores it, all within the same
    // touch.
    setHighlighted(enabled_ && hitTest(touch->getLocation()));
    onTouchEvent(TouchEventType::Moved);
}

void Widget::touchEnded(Touch* touch) {
    // Decided before the subclass hooks run, so nothing they change can alter the outcome. A
    // release outside, or on a widget disabled meanwhile, is reported as Canceled.
    const bool tapped = enabled_ && hitTest(touch->getLocation());
    setHighlighted(false);
    onTouchEvent(tapped ? TouchEventType::Ended : TouchEventType::Canceled);
}

void Widget::touchCancelled() {
    setHighlighted(false);
    onTouchEvent(TouchEventType::Canceled);
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    onStateChanged();
}

// --- pictures ---

Sprite* Widget::addPicture(const std::string& file, int z) {
    if (file.empty()) return nullptr;
    Sprite* picture = Sprite::create(file);
    if (!picture) {
        log("engine: widget picture %s is missing", file.c_str());
        return nullptr;
    }
    addChild(picture, z);
    return picture;
}

void Widget::fitTo(Sprite* picture) {
    const Size size = picture ? picture->getContentSize() : Size();
    setContentSize(size);
    // Moves every child, not only those made by `addPicture`. With a null picture the size is zero
    // and they all go to the origin.
    for (Node* child : getChildren()) child->setPosition(size.width / 2, size.height / 2);
}

}  // namespace engine
