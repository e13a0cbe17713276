/*
 * Checks a vertical scroll view through the y of its inner container, the one value that jumps,
 * timed scrolls and drags all change. Most tests set a position or send touches, let time run
 * where the movement needs it, and compare y with the two ends of its range. Children are added
 * through the view but live in the container, so they move with it and still get their own
 * touches. Bouncing is off by default here, which makes the ends hard limits; one test turns it
 * on.
 */
#include <gtest/gtest.h>

#include "engine/core/input.h"
#include "engine/widgets/scroll_view.h"
#include "widgets_fixture.h"

namespace {

using namespace engine;
using enginetest::WidgetTest;

// The chapter map's shape: a window of 480 x 800 onto content 1200 high, so
// the container's y runs from -400 (top end in view) to 0 (bottom end).
class ScrollViewTest : public WidgetTest {
protected:
    // The base set-up comes first, before scene() is used. With bouncing off, a drag past an end
    // stops exactly at -400 or 0.
    void SetUp() override {
        WidgetTest::SetUp();
        view_ = ScrollView::create();
        view_->setContentSize(Size(480, 800));
        view_->setInnerContainerSize(Size(480, 1200));
        view_->setBounceEnabled(false);
        scene()->addChild(view_);
    }

    float y() const { return view_->getInnerContainerPosition().y; }

    // A 100 x 100 node inside the content with its own non-swallowing listener.
    struct Tappable {
        Node* node = nullptr;
        int began = 0;
        int ended = 0;
    };
    // The listener keeps a reference to t, so the Tappable must outlive every touch sent while its
    // node is on stage. A touch counts as begun only if it falls inside the node's own 100 x 100
    // square, measured in node space so that scrolling is taken into account.
    void addTappable(Tappable& t, Vec2 position) {
        t.node = Node::create();
        t.node->setContentSize(Size(100, 100));
        t.node->setAnchorPoint(Vec2(0.5f, 0.5f));
        t.node->setPosition(position);
        TouchListener* listener = TouchListener::create();
        Node* node = t.node;
        listener->onTouchBegan = [&t, node](Touch* touch) {
            const Vec2 local = node->convertToNodeSpace(touch->getLocation());
            const bool inside = Rect(0, 0, 100, 100).containsPoint(local);
            t.began += inside;
            return inside;
        };
        listener->onTouchEnded = [&t](Touch*) { ++t.ended; };
        t.node->addTouchListener(listener);
        view_->addChild(t.node);
    }

    ScrollView* view_ = nullptr;
};

TEST_F(ScrollViewTest, StartsWithTheTopEndInViewAndJumpsToPercentages) {
    EXPECT_EQ(y(), -400);
    // y is -400 + 400 * percent / 100, with the percentage held to 0..100: 25 gives -300, while
    // 150 ends at 0 like 100 does.
    const std::pair<float, float> cases[] = {{0, -400}, {100, 0}, {50, -200}, {25, -300}, {150, 0}, {-10, -400}};
    for (const auto& [percent, expected] : cases) {
        view_->jumpToPercentVertical(percent);
        EXPECT_FLOAT_EQ(y(), expected) << percent;
    }
    // The game's back key reads the percentage back from the container's y.
    view_->jumpToPercentVertical(30);
    const float contentOverView = 1200 - 800;
    // 30 percent puts y at -280, and 1 - 280 / 400 = 0.3 leads back to 30.
    EXPECT_NEAR((1 - std::abs(y() / contentOverView)) * 100, 30, 1e-3);
    EXPECT_NEAR(view_->getScrolledPercentVertical(), 30, 1e-3);
}

TEST_F(ScrollViewTest, ChildrenGoIntoTheContentFromItsBottomLeft) {
    Node* child = Node::create();
    view_->addChild(child, 2);
    child->setPosition(240, 1100);
    EXPECT_EQ(child->getParent(), view_->getInnerContainer());
    EXPECT_EQ(child->getLocalZOrder(), 2);
    // The view sits at the origin, so the world y is the child's 1100 plus the container's -400.
    EXPECT_EQ(child->convertToWorldSpace(Vec2()), Vec2(240, 700));
    view_->jumpToPercentVertical(100);
    EXPECT_EQ(child->convertToWorldSpace(Vec2()), Vec2(240, 1100));
    view_->removeChild(child);
    EXPECT_EQ(view_->getInnerContainer()->getChildrenCount(), 0u);
}

TEST_F(ScrollViewTest, ScrollsToAPercentageOverTime) {
    view_->scrollToPercentVertical(100, 0.5f, false);
    EXPECT_TRUE(view_->isAutoScrolling());
    runFor(0.25);
    // Without slowing down, half the time covers half the way from -400 to 0.
    EXPECT_NEAR(y(), -200, 1e-3);
    runFor(0.25);
    EXPECT_FLOAT_EQ(y(), 0);
    EXPECT_FALSE(view_->isAutoScrolling());

    view_->scrollToPercentVertical(0, 0.5f, true);  // slowing towards the end: well past halfway at half time
    runFor(0.25);
    EXPECT_LT(y(), -300);
    runFor(0.25);
    EXPECT_FLOAT_EQ(y(), -400);
}

TEST_F(ScrollViewTest, ATapReachesTheChildAndScrollsNothing) {
    Tappable button;
    addTappable(button, Vec2(240, 1100));  // shows at (240, 700)
    touchDown(Vec2(240, 700));
    touchMove(Vec2(240, 703));  // below the drag threshold
    touchUp(Vec2(240, 703));
    EXPECT_EQ(button.began, 1);
    EXPECT_EQ(button.ended, 1);
    EXPECT_EQ(y(), -400);
    EXPECT_FALSE(view_->isDragging());
}

TEST_F(ScrollViewTest, DraggingMovesTheContentWithTheFingerClampedToItsEnds) {
    Tappable button;
    addTappable(button, Vec2(240, 1100));
    touchDown(Vec2(240, 700));
    touchMove(Vec2(240, 800));  // finger up: the content follows
    EXPECT_TRUE(view_->isDragging());
    // The full 100 units count, including the stretch that was needed to pass the drag threshold.
    EXPECT_FLOAT_EQ(y(), -300);
    touchMove(Vec2(240, 900));
    EXPECT_FLOAT_EQ(y(), -200);
    touchMove(Vec2(240, 2000));  // past the bottom end
    EXPECT_FLOAT_EQ(y(), 0);
    touchUp(Vec2(240, 2000));
    EXPECT_EQ(button.began, 1);  // the child still saw its touch; telling taps apart is its business
    EXPECT_FALSE(view_->isDragging());

    touchDown(Vec2(240, 400));
    // A move of -1000 from y = 0 would lead to -1000; the clamp holds it at -400.
    touchMove(Vec2(240, -600));  // finger down past the top end
    EXPECT_FLOAT_EQ(y(), -400);
    touchUp(Vec2(240, -600));
    runFor(0.5);
    EXPECT_FLOAT_EQ(y(), -400);  // no bounce to settle
}

TEST_F(ScrollViewTest, WithBounceTheContentStretchesAndEasesBack) {
    view_->setBounceEnabled(true);
    touchDown(Vec2(240, 400));
    touchMove(Vec2(240, 300));  // 100 past the top end
    // Past an end the content follows at half the finger's distance: 100 units of drag move it 50,
    // from -400 to -450.
    EXPECT_FLOAT_EQ(y(), -450);
    touchUp(Vec2(240, 300));
    runFor(ScrollView::kBounceBackSeconds);
    EXPECT_FLOAT_EQ(y(), -400);
}

TEST_F(ScrollViewTest, ADragThatStartsOutsideTheViewScrollsNothing) {
    // The view now covers only y 0..400, so the touch at 600 begins above it.
    view_->setContentSize(Size(480, 400));
    view_->setInnerContainerSize(Size(480, 1200));
    const float top = y();
    touchDown(Vec2(240, 600));
    touchMove(Vec2(240, 700));
    touchUp(Vec2(240, 700));
    EXPECT_EQ(y(), top);
}

TEST_F(ScrollViewTest, TheScrollBarFollowsTheContentAndCanBeTurnedOff) {
    view_->setScrollBarWidth(4);
    view_->setScrollBarPositionFromCorner(Vec2(2, 2));
    view_->setScrollBarColor(Color3B{255, 255, 255});
    const Rect atTop = view_->getScrollBarRect();
    // The bar's right edge is 480 - 2 = 478, and its width of 4 puts the left edge at 474. The
    // margins leave a track of 800 - 2 * 2 = 796, of which the bar takes the visible share 800 /
    // 1200, about 530.67.
    EXPECT_FLOAT_EQ(atTop.minX(), 474);
    EXPECT_FLOAT_EQ(atTop.maxY(), 798);
    EXPECT_NEAR(atTop.size.height, 796.0f * 800 / 1200, 1e-3);
    view_->jumpToPercentVertical(100);
    EXPECT_FLOAT_EQ(view_->getScrollBarRect().minY(), 2);
    view_->setScrollBarWidth(0);
    EXPECT_EQ(view_->getScrollBarRect(), Rect());
    // The width goes back to 4 first, so the empty rectangle below can only come from the bar
    // being disabled.
    view_->setScrollBarWidth(4);
    view_->setScrollBarEnabled(false);
    EXPECT_EQ(view_->getScrollBarRect(), Rect());
}

}  // namespace
