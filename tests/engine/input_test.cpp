/*
 * Sends touches and key releases through the Director and checks which listeners hear them, and in
 * what order. listen() gives a node handlers that append to the shared events list, so one
 * comparison after step() covers both the receivers and their sequence. A touch's beginning is
 * offered from the topmost node down, a handler claims it by returning true, and a claimer that
 * swallows hides it from those below. Further tests remove nodes, hide them or replace the scene
 * while a gesture is under way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/actions.h"
#include "engine/core/input.h"
#include "engine_fixture.h"

namespace {

using namespace engine;
using enginetest::EngineTest;

// The handlers write to events through the captured fixture, which outlives TearDown and so the
// Director reset made there.
class Input : public EngineTest {
protected:
    // A listener on `node` that records "<name> <phase>" and claims when `claims`.
    TouchListener* listen(Node* node, bool claims, bool swallows) {
        TouchListener* listener = TouchListener::create();
        listener->setSwallowTouches(swallows);
        // The name is copied into the handlers, so they can record it without reading the node,
        // even after it has left the tree. A node must be named before it is passed to listen().
        const std::string name = node->getName();
        listener->onTouchBegan = [this, name, claims](Touch*) {
            events.push_back(name + " began");
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch*) { events.push_back(name + " moved"); };
        listener->onTouchEnded = [this, name](Touch*) { events.push_back(name + " ended"); };
        node->addTouchListener(listener);
        return listener;
    }

    // Injects a whole gesture before a single step, so all three phases are handled in one frame.
    // With the default position the finger goes from (10, 10) to (13, 10) and is lifted at (15,
    // 10).
    void tap(int id = 0, Vec2 at = Vec2(10, 10)) {
        director().injectTouchBegan(id, at);
        director().injectTouchMoved(id, at + Vec2(3, 0));
        director().injectTouchEnded(id, at + Vec2(5, 0));
        director().step();
    }

    std::vector<std::string> events;
};

// The board would claim and swallow too, but the dialog at z 20 is asked first, so the board does
// not even see the touch begin.
TEST_F(Input, SwallowingClaimerHidesTheTouchFromListenersBelow) {
    Node* board = addNode(nullptr, 1, "board");
    Node* dialog = addNode(nullptr, 20, "dialog");
    listen(board, true, true);
    listen(dialog, true, true);
    tap();
    EXPECT_EQ(events, (std::vector<std::string>{"dialog began", "dialog moved", "dialog ended"}));
}

// The icon is a child with z 0 and so lies above its grid. It claims without swallowing, so the
// grid is asked as well and both follow the gesture to its end.
TEST_F(Input, NonSwallowingClaimerLetsListenersBelowSeeTheSameTouch) {
    Node* grid = addNode(nullptr, 0, "grid");
    Node* icon = addNode(grid, 0, "icon");
    listen(grid, true, true);
    listen(icon, true, false);
    tap();
    // For one touch the icon's handlers run before the layer's, phase by phase.
    EXPECT_EQ(events, (std::vector<std::string>{"icon began", "grid began", "icon moved", "grid moved", "icon ended",
                                                "grid ended"}));
}

// The upper node is asked first and declines, so it hears nothing further. Declining also leaves
// the touch free for the node below.
TEST_F(Input, OnlyClaimersGetMovedAndEnded) {
    Node* low = addNode(nullptr, 0, "low");
    Node* high = addNode(nullptr, 1, "high");
    listen(low, true, false);
    listen(high, false, false);
    tap();
    EXPECT_EQ(events, (std::vector<std::string>{"high began", "low began", "low moved", "low ended"}));
}

// The expected order is the draw order backwards. Children with a negative z are drawn before
// their parent and the others after it, so a's branch is drawn a1, a, a2, a3 and asked a3, a2, a,
// a1. By the same rule the scene itself comes just before c. The invisible node keeps h1 from
// being asked too, although h1 is not hidden itself.
TEST_F(Input, TopmostFirstFollowsDrawOrder) {
    // scene
    //   a (z 0)           b (z 0, added later)     c (z -1)
    //     a1 (z -1) a2 (z 0) a3 (z 5)               hidden (invisible, z 100) -> h1
    Node* a = addNode(nullptr, 0, "a");
    Node* b = addNode(nullptr, 0, "b");
    Node* c = addNode(nullptr, -1, "c");
    Node* a1 = addNode(a, -1, "a1");
    Node* a3 = addNode(a, 5, "a3");
    Node* a2 = addNode(a, 0, "a2");
    Node* hidden = addNode(c, 100, "hidden");
    Node* h1 = addNode(hidden, 0, "h1");
    hidden->setVisible(false);
    for (Node* node : {a, b, c, a1, a2, a3, hidden, h1}) listen(node, false, false);
    listen(scene(), false, false);  // scene has an empty name

    director().injectTouchBegan(0, Vec2(1, 1));
    director().step();
    EXPECT_EQ(events,
              (std::vector<std::string>{"b began", "a3 began", "a2 began", "a began", "a1 began", " began", "c began"}));

    // Raising a node's z later moves it up; equal z keeps order of arrival.
    events.clear();
    // Both nodes end at z 3, and a arrives there second, so it lies above c although it was behind
    // b before. Its children move along with it, and c now comes before b and the scene.
    c->setLocalZOrder(3);
    a->setLocalZOrder(3);
    director().injectTouchBegan(1, Vec2(1, 1));
    director().step();
    EXPECT_EQ(events,
              (std::vector<std::string>{"a3 began", "a2 began", "a began", "a1 began", "c began", "b began", " began"}));
}

// The replaced handler on the upper node claims touches right of x 100. Finger 0 at x 10 is
// declined and passes to the left node; finger 1 at x 200 is claimed and swallowed, so the left
// node never hears of it. Each end goes to the claimer of that finger, in the order the ends were
// injected.
TEST_F(Input, SeparateFingersAreSeparateGestures) {
    Node* left = addNode(nullptr, 0, "left");
    Node* right = addNode(nullptr, 1, "right");
    TouchListener* leftListener = listen(left, true, true);
    TouchListener* rightListener = listen(right, false, true);
    rightListener->onTouchBegan = [this](Touch* touch) {
        events.push_back("right began " + std::to_string(touch->getId()));
        return touch->getLocation().x > 100;
    };
    (void)leftListener;
    director().injectTouchBegan(0, Vec2(10, 0));
    director().injectTouchBegan(1, Vec2(200, 0));
    director().injectTouchEnded(1, Vec2(210, 0));
    director().injectTouchEnded(0, Vec2(20, 0));
    director().step();
    EXPECT_EQ(events,
              (std::vector<std::string>{"right began 0", "left began", "right began 1", "right ended", "left ended"}));
    // Ended touches must not stay on the dispatcher's list.
    EXPECT_EQ(director().getInputDispatcher()->activeTouchCount(), 0u);
}

TEST_F(Input, TouchRemembersWhereItStartedAndWhereItWas) {
    Node* layer = addNode(nullptr, 0, "layer");
    TouchListener* listener = listen(layer, true, true);
    std::vector<Vec2> seen;
    // Each move overwrites the list, so the comparison sees the second move: begun at (1, 2),
    // previously at (5, 6), now at (9, 9).
    listener->onTouchMoved = [&](Touch* touch) {
        seen = {touch->getStartLocation(), touch->getPreviousLocation(), touch->getLocation()};
    };
    director().injectTouchBegan(3, Vec2(1, 2));
    director().injectTouchMoved(3, Vec2(5, 6));
    director().injectTouchMoved(3, Vec2(9, 9));
    director().step();
    EXPECT_EQ(seen, (std::vector<Vec2>{Vec2(1, 2), Vec2(5, 6), Vec2(9, 9)}));
}

TEST_F(Input, RemovingANodeDuringDispatchIsSafeAndSilencesItsListener) {
    // Taken before the nodes are made. The overlay, its copy and their two listeners must all be
    // freed by the end of the step, which leaves the two objects counted below.
    const std::size_t before = Ref::liveCount();
    Node* overlay = addNode(nullptr, 5, "overlay");
    Node* copy = addNode(overlay, 1, "copy");
    Node* below = addNode(nullptr, 0, "below");
    TouchListener* copyListener = listen(copy, true, false);
    listen(overlay, true, false);
    listen(below, true, false);
    // The copy's moved handler removes its own overlay, then reads its node.
    copyListener->onTouchMoved = [&](Touch*) {
        events.push_back("copy moved");
        // The copy leaves the tree along with the overlay while its own handler is still running,
        // so the dispatch has to keep both usable until it returns. Neither gets the rest of the
        // gesture, although both had claimed it.
        overlay->removeFromParent();
        events.push_back("copy still at " + std::to_string(int(copy->getPositionX())));
    };
    tap();
    EXPECT_EQ(events, (std::vector<std::string>{"copy began", "overlay began", "below began", "copy moved",
                                                "copy still at 0", "below moved", "below ended"}));
    EXPECT_EQ(Ref::liveCount(), before + 2);  // "below" and its listener remain
}

// Visibility counts when a touch begins. In the first half the hidden button is passed over and
// the layer gets the whole gesture; in the second the button has already claimed and swallowed the
// touch, so hiding it does not hand the end to the layer.
TEST_F(Input, HiddenNodesGetNoNewTouchesButKeepTheirClaim) {
    Node* button = addNode(nullptr, 1, "button");
    Node* layer = addNode(nullptr, 0, "layer");
    listen(button, true, true);
    listen(layer, true, true);
    button->setVisible(false);
    tap();
    EXPECT_EQ(events, (std::vector<std::string>{"layer began", "layer moved", "layer ended"}));

    events.clear();
    button->setVisible(true);
    director().injectTouchBegan(0, Vec2(1, 1));
    director().step();
    button->setVisible(false);  // hidden while held: the gesture still ends where it began
    director().injectTouchEnded(0, Vec2(1, 1));
    director().step();
    EXPECT_EQ(events, (std::vector<std::string>{"button began", "button ended"}));
}

// The lower node must still get its end from the old scene after the upper one has asked for the
// switch. The new scene is running once the step is over.
TEST_F(Input, ReplacingTheSceneInAHandlerTakesEffectAfterTheDispatch) {
    Node* layer = addNode(nullptr, 0, "layer");
    Node* under = addNode(nullptr, -1, "under");
    TouchListener* listener = listen(layer, true, false);
    listen(under, true, false);
    Scene* next = Scene::create();
    listener->onTouchEnded = [&](Touch*) {
        director().replaceScene(next);
        events.push_back(director().getRunningScene() == next ? "switched early" : "still old scene");
    };
    tap();
    EXPECT_EQ(events, (std::vector<std::string>{"layer began", "under began", "layer moved", "under moved",
                                                "still old scene", "under ended"}));
    EXPECT_EQ(director().getRunningScene(), next);
}

// Unlike touches, key releases also reach the hidden dialog. The callback returns nothing, so no
// listener can claim a key and keep it from the next.
TEST_F(Input, KeyReleasesReachEveryKeyListenerTopmostFirst) {
    std::vector<std::string> keys;
    Node* menu = addNode(nullptr, 0, "menu");
    Node* hiddenDialog = addNode(nullptr, 9, "dialog");
    hiddenDialog->setVisible(false);
    // The menu registers first, yet the dialog at z 9 is expected first, so the order comes from
    // the tree and not from registration.
    for (Node* node : {menu, hiddenDialog}) {
        KeyListener* listener = KeyListener::create();
        listener->onKeyReleased = [&keys, node](int code) {
            keys.push_back(node->getName() + " " + std::to_string(code));
        };
        node->addKeyListener(listener);
    }
    director().injectKeyReleased(Key::Back);
    EXPECT_TRUE(keys.empty());  // queued until the next frame
    director().step();
    EXPECT_EQ(keys,
              (std::vector<std::string>{"dialog " + std::to_string(Key::Back), "menu " + std::to_string(Key::Back)}));
}

}  // namespace
