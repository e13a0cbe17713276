#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/sprite.h"
#include "engine/widgets/progress_timer.h"
#include "widgets_fixture.h"

namespace {

using namespace engine;
using enginetest::WidgetTest;

class ProgressTimerTest : public WidgetTest {
protected:
    // Uses EXPECT_NE because GoogleTest's fatal assertions need a function returning void. If the
    // picture gives no sprite, the failure is recorded and create(nullptr) hands back null, as the
    // first test pins down.
    ProgressTimer* timerOver(const char* picture) {
        Sprite* sprite = Sprite::create(picture);
        EXPECT_NE(sprite, nullptr);
        return ProgressTimer::create(sprite);
    }
};

// Shoelace area of a fan or any simple polygon.
float area(const std::vector<Vec2>& polygon) {
    // Summing the cross products of neighbouring corners gives twice the signed area; the modulo
    // closes the outline from the last corner back to the first. The absolute value makes the
    // winding irrelevant, and an empty polygon gives 0.
    double twice = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 a = polygon[i];
        const Vec2 b = polygon[(i + 1) % polygon.size()];
        twice += double(a.x) * b.y - double(b.x) * a.y;
    }
    return float(std::abs(twice) / 2);
}

void expectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-3);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-3);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3);
}

TEST_F(ProgressTimerTest, TakesTheSpritesSizeAndIsANodeLikeAnyOther) {
    ProgressTimer* bar = timerOver("ui/bar.png");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getContentSize(), Size(100, 10));
    bar->setPosition(200, 100);
    bar->setScaleY(0.8f);
    // The position marks the node's centre: x is 200 - 100 / 2 = 150, and with the height scaled
    // to 8, y is 100 - 8 / 2 = 96.
    EXPECT_EQ(bar->getBoundingBox(), Rect(150, 96, 100, 8));
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
}

TEST_F(ProgressTimerTest, PercentageIsClampedToZeroToHundred) {
    ProgressTimer* bar = timerOver("ui/bar.png");
    const std::pair<float, float> cases[] = {
        {-5, 0},
        {0, 0},
        {37.5f, 37.5f},
        {100, 100},
        {250, 100},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::infinity(), 100},
    };
    for (const auto& [given, kept] : cases) {
        bar->setPercentage(given);
        EXPECT_EQ(bar->getPercentage(), kept) << "given " << given;
    }
}

// On each axis the visible share is 1 - rate + rate * percentage / 100, and the midpoint says how
// much of the hidden rest lies before it. With midpoint 1, rate 1 and 25 percent, the width is 25
// and x is 1 * (100 - 25) = 75.
struct BarCase {
    Vec2 midpoint;
    Vec2 rate;
    float percentage;
    Rect visible;
};

TEST_F(ProgressTimerTest, BarShowsThePartTheMidpointAndChangeRateSay) {
    const BarCase cases[] = {
        {{0, 0.5f}, {1, 0}, 0, {0, 0, 0, 10}},  // grows from the left edge
        {{0, 0.5f}, {1, 0}, 25, {0, 0, 25, 10}},     {{0, 0.5f}, {1, 0}, 100, {0, 0, 100, 10}},
        {{1, 0.5f}, {1, 0}, 25, {75, 0, 25, 10}},     // from the right edge
        {{0.5f, 0.5f}, {1, 0}, 50, {25, 0, 50, 10}},  // from the middle out
        {{0, 0}, {0, 1}, 40, {0, 0, 100, 4}},         // upwards
        {{0, 0}, {1, 1}, 50, {0, 0, 50, 5}},          // both ways
        {{0, 0}, {0.5f, 0}, 0, {0, 0, 50, 10}},       // half the width follows
        {{-3, 0.5f}, {7, 0}, 30, {0, 0, 30, 10}},     // clamped settings
    };
    ProgressTimer* bar = timerOver("ui/bar.png");
    bar->setType(ProgressTimer::Type::Bar);
    for (const BarCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.midpoint.x << "," << c.midpoint.y << " rate " << c.rate.x << "," << c.rate.y
                                        << " at " << c.percentage);
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percentage);
        expectNear(bar->visibleRect(), c.visible);
    }
}

TEST_F(ProgressTimerTest, RadialFanCoversTheSweptShareOfASquare) {
    ProgressTimer* dial = timerOver("ui/dial.png");  // 30 x 30, swept around its centre
    dial->setType(ProgressTimer::Type::Radial);
    // At multiples of 45 degrees the swept share of a centred square equals the percentage.
    for (const float percentage : {12.5f, 25.0f, 50.0f, 62.5f, 87.5f, 100.0f}) {
        SCOPED_TRACE(percentage);
        dial->setPercentage(percentage);
        EXPECT_FLOAT_EQ(dial->sweptAngle(), percentage * 3.6f);
        // At 12.5 percent the fan is a single triangle from the centre to the top middle to the
        // top-right corner: 15 * 15 / 2 = 112.5, an eighth of 900.
        EXPECT_NEAR(area(dial->visiblePolygon()), 900 * percentage / 100, 0.01);
    }
    dial->setPercentage(0);
    EXPECT_TRUE(dial->visiblePolygon().empty());
}

TEST_F(ProgressTimerTest, RadialSweepsClockwiseFromTwelveOrBackwards) {
    ProgressTimer* dial = timerOver("ui/dial.png");
    dial->setType(ProgressTimer::Type::Radial);
    dial->setPercentage(25);
    const std::vector<Vec2> clockwise = dial->visiblePolygon();
    // The fan lists the centre, the start of the sweep on the top edge, the corner it passes and
    // its end on the right edge. Without that corner the outline would cut straight across and
    // lose half of its 225 units.
    ASSERT_EQ(clockwise.size(), 4u);
    EXPECT_EQ(clockwise[0], Vec2(15, 15));
    EXPECT_NEAR(clockwise[1].x, 15, 1e-4);
    EXPECT_NEAR(clockwise[1].y, 30, 1e-4);
    EXPECT_EQ(clockwise[2], Vec2(30, 30));  // the top-right corner
    EXPECT_NEAR(clockwise[3].x, 30, 1e-4);
    EXPECT_NEAR(clockwise[3].y, 15, 1e-4);

    dial->setReverseDirection(true);
    const std::vector<Vec2> backwards = dial->visiblePolygon();
    ASSERT_EQ(backwards.size(), 4u);
    EXPECT_EQ(backwards[2], Vec2(0, 30));  // the top-left corner
    EXPECT_NEAR(backwards[3].x, 0, 1e-4);
    EXPECT_NEAR(backwards[3].y, 15, 1e-4);
}

TEST_F(ProgressTimerTest, RadialAroundAnOffCentreMidpointStaysInsideTheContent) {
    ProgressTimer* dial = timerOver("ui/dial.png");
    dial->setType(ProgressTimer::Type::Radial);
    dial->setMidpoint(Vec2(0, 0));  // the bottom-left corner: the first quarter holds all
    dial->setPercentage(25);
    // Seen from the bottom-left corner, twelve o'clock runs up the left edge and three o'clock
    // along the bottom one, so 90 degrees span the full 30 x 30.
    EXPECT_NEAR(area(dial->visiblePolygon()), 900, 0.01);
    for (const Vec2 p : dial->visiblePolygon()) {
        EXPECT_GE(p.x, -1e-4);
        EXPECT_LE(p.x, 30 + 1e-4);
        EXPECT_GE(p.y, -1e-4);
        EXPECT_LE(p.y, 30 + 1e-4);
    }
}

}  // namespace
