/*
 * Checks where nodes land, how children are ordered and found, when they enter and leave the
 * stage, and how opacity and layer sizes are worked out. The placement cases are a table run
 * through one parametrised test, while the others build small trees of their own, largely below
 * the fixture's running scene. Positions are compared through expectNear().
 */
#include <gtest/gtest.h>

#include "engine/core/layer.h"
#include "engine/core/sprite.h"
#include "engine_fixture.h"

namespace {

using namespace engine;
using enginetest::EngineTest;

class NodeTest : public EngineTest {};

// Scaling and rotating in floating point need not give exact results, so a thousandth of a unit is
// allowed.
void expectNear(Vec2 actual, Vec2 wanted) {
    EXPECT_NEAR(actual.x, wanted.x, 1e-3);
    EXPECT_NEAR(actual.y, wanted.y, 1e-3);
}

void expectNear(const Rect& actual, const Rect& wanted) {
    expectNear(actual.origin, wanted.origin);
    EXPECT_NEAR(actual.size.width, wanted.size.width, 1e-3);
    EXPECT_NEAR(actual.size.height, wanted.size.height, 1e-3);
}

// The cases fill the fields by position, so their order matters. The first becomes part of the
// test's name and must be unique and made of letters, digits or underscores. The rotation is in
// degrees.
struct PlacementCase {
    const char* what;
    Vec2 anchor;
    float scaleX, scaleY, rotation;
    Rect box;            // bounding box in the parent for a 40 × 20 node at (100, 50)
    Vec2 worldOfCorner;  // where the node's (0, 0) lands
};

// EngineTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface rather than TestWithParam, which would bring in a second Test base.
class Placement : public NodeTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(Placement, AnchorScaleAndRotationPlaceTheContent) {
    const PlacementCase c = GetParam();
    Node* node = addNode();
    node->setContentSize(Size(40, 20));
    node->setPosition(100, 50);
    node->setAnchorPoint(c.anchor);
    node->setScaleX(c.scaleX);
    node->setScaleY(c.scaleY);
    node->setRotation(c.rotation);
    expectNear(node->getBoundingBox(), c.box);
    expectNear(node->convertToWorldSpace(Vec2(0, 0)), c.worldOfCorner);
    expectNear(node->convertToNodeSpace(c.worldOfCorner), Vec2(0, 0));
    // The anchor point of the content sits at the position.
    expectNear(node->convertToWorldSpace(Vec2(c.anchor.x * 40, c.anchor.y * 20)), Vec2(100, 50));
}

// In MiddleTopScaled the 40 × 20 content becomes 80 × 10; the anchor takes off half the width and
// the full height, so the corner is at (100 - 40, 50 - 10) = (60, 40). In Turned90AboutMiddle the
// corner lies (-20, -10) from the anchor, which a clockwise quarter turn makes (-10, 20), so it
// lands at (90, 70).
INSTANTIATE_TEST_SUITE_P(
    Cases, Placement,
    ::testing::Values(PlacementCase{"Corner", Vec2(0, 0), 1, 1, 0, Rect(100, 50, 40, 20), Vec2(100, 50)},
                      PlacementCase{"Middle", Vec2(0.5f, 0.5f), 1, 1, 0, Rect(80, 40, 40, 20), Vec2(80, 40)},
                      PlacementCase{"MiddleTopScaled", Vec2(0.5f, 1), 2, 0.5f, 0, Rect(60, 40, 80, 10), Vec2(60, 40)},
                      // Clockwise with y up: the node's x axis turns to point down.
                      PlacementCase{"Turned90", Vec2(0, 0), 1, 1, 90, Rect(100, 10, 20, 40), Vec2(100, 50)},
                      PlacementCase{"Turned90AboutMiddle", Vec2(0.5f, 0.5f), 1, 1, 90, Rect(90, 30, 20, 40),
                                    Vec2(90, 70)}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(NodeTest, NestedConversionsGoThroughEveryAncestor) {
    Node* panel = addNode();
    panel->setContentSize(Size(200, 100));
    panel->setAnchorPoint(Vec2(0.5f, 0.5f));
    panel->setPosition(240, 400);
    panel->setScale(0.5f);
    Node* icon = addNode(panel);
    icon->setPosition(20, 10);
    // Half of the panel's scaled size, 50 and 25, is taken off its position, then the icon's (20,
    // 10) is added at half scale, which gives (200, 380). The way back undoes the scale, so the
    // panel's position maps to the middle of its unscaled content.
    expectNear(icon->convertToWorldSpace(Vec2(0, 0)), Vec2(240 - 50 + 10, 400 - 25 + 5));
    expectNear(panel->convertToNodeSpace(Vec2(240, 400)), Vec2(100, 50));
}

TEST_F(NodeTest, ChildrenKeepDrawOrderAndAreFoundByTagAndName) {
    Node* parent = addNode();
    Node* late = Node::create();
    Node* front = Node::create();
    Node* back = Node::create();
    late->setName("late");
    // The second argument is the z order and the third the tag. Two children share tag 7, to show
    // which of them a search returns.
    parent->addChild(late, 2, 7);
    parent->addChild(front, 5);
    parent->addChild(back, -1, 7);
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{back, late, front}));
    EXPECT_EQ(parent->getChildByTag(7), back);  // first in draw order
    EXPECT_EQ(parent->getChildByName("late"), late);
    EXPECT_EQ(parent->getChildByName("none"), nullptr);
    // An equal z puts the moved child after those already there, so it now follows "front"
    // although it was added first.
    late->setLocalZOrder(5);
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{back, front, late}));
    parent->removeChild(front);
    EXPECT_EQ(parent->getChildrenCount(), 2u);
    EXPECT_EQ(front->getParent(), nullptr);
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

// The parent is read before the step, because nothing needs to hold the dialog once that frame has
// ended.
TEST_F(NodeTest, RemovingANodeWithoutParentIsHarmless) {
    Node* dialog = addNode();
    dialog->removeFromParent();
    dialog->removeFromParent();  // the second slide-out callback
    EXPECT_EQ(dialog->getParent(), nullptr);
    director().step();
}

TEST_F(NodeTest, EnterAndExitReachTheWholeSubtree) {
    // Held by the test, so the branch and its leaves can still be asked after the scene lets go of
    // them.
    const RefPtr<Node> branch(Node::create());
    Node* leaf = addNode(branch.get());
    EXPECT_FALSE(leaf->isRunning());
    scene()->addChild(branch.get());
    EXPECT_TRUE(leaf->isRunning());
    Node* lateLeaf = addNode(branch.get());  // added to a running parent: enters at once
    EXPECT_TRUE(lateLeaf->isRunning());
    scene()->removeChild(branch.get());
    EXPECT_FALSE(leaf->isRunning());
    EXPECT_FALSE(lateLeaf->isRunning());
}

// Opacities multiply on a scale of 255: 128 × 128 / 255 is about 64. Were the dimmer's 150 passed
// on in the same way, the panel would show 150 instead of 255.
TEST_F(NodeTest, OpacityCascadesExceptThroughColourLayers) {
    Node* label = addNode();
    Node* text = addNode(label);
    label->setOpacity(128);
    text->setOpacity(128);
    EXPECT_EQ(text->getDisplayedOpacity(), 64);

    // A dimmer's alpha is its fill only: the dialog on it stays opaque.
    LayerColor* dimmer = LayerColor::create(Color4B{0, 0, 0, 150});
    scene()->addChild(dimmer);
    Node* panel = addNode(dimmer);
    EXPECT_EQ(panel->getDisplayedOpacity(), 255);
    EXPECT_EQ(dimmer->getFillColor(), (Color4B{0, 0, 0, 150}));
}

// A fixed width of 480 on a 1080 wide frame gives a scale of 2.25, so the height becomes 1920 /
// 2.25 = 853.33 rather than the 800 asked for. A layer created without a size takes these
// measures.
TEST_F(NodeTest, LayersFillTheWindowFromTheOrigin) {
    director().setFrameSize(1080, 1920);
    director().setDesignResolutionSize(480, 800, ResolutionPolicy::FixedWidth);
    Layer* layer = Layer::create();
    LayerColor* clear = LayerColor::create();
    LayerColor* panel = LayerColor::create(Color4B{255, 85, 0, 0}, 300, 120);
    EXPECT_EQ(layer->getAnchorPoint(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(layer->getContentSize().height, 853.33333f);
    EXPECT_EQ(clear->getContentSize(), layer->getContentSize());
    EXPECT_EQ(clear->getOpacity(), 0);
    EXPECT_EQ(panel->getContentSize(), Size(300, 120));
    // A panel anchored at its middle is centred on its position.
    panel->setAnchorPoint(Vec2(0.5f, 0.5f));
    panel->setPosition(240, 400);
    // The corner is half the size away from the position: 240 - 150 = 90 and 400 - 60 = 340.
    expectNear(panel->getBoundingBox(), Rect(90, 340, 300, 120));
    EXPECT_EQ(Sprite::create()->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

}  // namespace
