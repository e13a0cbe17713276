#pragma once

#include "engine/core/input.h"
#include "engine/core/node.h"

namespace engine {

// A vertical scroll view: a window (its content size) onto a taller inner
// container. Children added to the view go into the container, placed from
// its bottom-left corner. The container's y runs from view height − content
// height (the content's top end shows) up to 0 (its bottom end shows).
//
// Dragging: the view listens without swallowing, so children with their own
// listeners see the same touches. A touch that moves less than the drag
// threshold vertically is a tap and scrolls nothing; past it the content
// follows the finger, clamped to its ends (with bounce: stretched past them
// and eased back on release). A renderer clips the container to the view.
class ScrollView : public Node {
public:
    static constexpr float kDragThreshold = 5;
    static constexpr double kBounceBackSeconds = 0.3;

    static ScrollView* create();
    bool init() override;
    void onEnter() override;
    void update(float dt) override;

    // The view's size; the container grows to at least this size.
    void setContentSize(const Size& viewSize) override;
    void setInnerContainerSize(const Size& size);  // keeps the content's top end in view
    const Size& getInnerContainerSize() const;
    Node* getInnerContainer() const { return container_.get(); }
    void setInnerContainerPosition(Vec2 position);  // as given, unclamped
    Vec2 getInnerContainerPosition() const;

    // Through a ScrollView these go to the inner container.
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void removeChild(Node* child, bool cleanup = true);
    void removeAllChildren();

    // 0 shows the content's top end, 100 its bottom end; clamped to 0..100.
    void jumpToPercentVertical(float percent);
    // The same over `seconds` (at once when not positive); `attenuated`
    // slows down towards the end. A drag interrupts it.
    void scrollToPercentVertical(float percent, float seconds, bool attenuated);
    bool isAutoScrolling() const { return autoScrolling_; }
    // Where the container's y stands between its ends: 0 top end .. 100 bottom end.
    float getScrolledPercentVertical() const;

    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    bool isBounceEnabled() const { return bounce_; }
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    bool isDragging() const { return dragging_; }

    void setScrollBarEnabled(bool enabled) { barEnabled_ = enabled; }
    bool isScrollBarEnabled() const { return barEnabled_; }
    void setScrollBarWidth(float width) { barWidth_ = width; }
    float getScrollBarWidth() const { return barWidth_; }
    // Gap from the view's right and top/bottom edges to the bar.
    void setScrollBarPositionFromCorner(Vec2 gap) { barGap_ = gap; }
    Vec2 getScrollBarPositionFromCorner() const { return barGap_; }
    void setScrollBarColor(const Color3B& color) { barColor_ = color; }
    const Color3B& getScrollBarColor() const { return barColor_; }
    // The bar in the view's space; empty when it is off, has no width or
    // there is nothing to scroll.
    Rect getScrollBarRect() const;

private:
    float lowestY() const;  // the container's y when its top end shows
    float clampY(float y) const;
    float stretchY(float y) const;  // past an end, half the finger's travel
    void setContainerY(float y);
    void startAutoScroll(float targetY, double seconds, bool attenuated);
    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded();

    RefPtr<Node> container_;
    RefPtr<TouchListener> listener_;
    bool bounce_ = true;
    bool touchEnabled_ = true;

    bool dragging_ = false;
    float dragStartY_ = 0;  // the container's y when the touch began

    bool autoScrolling_ = false;
    bool attenuated_ = false;
    float autoFromY_ = 0;
    float autoToY_ = 0;
    double autoSeconds_ = 0;
    double autoElapsed_ = 0;

    bool barEnabled_ = true;
    float barWidth_ = 4;
    Vec2 barGap_{2, 2};
    Color3B barColor_{52, 65, 87};
};

}  // namespace engine
