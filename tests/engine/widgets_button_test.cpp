/*
 * Drives buttons and check boxes with injected touches and checks the events, pictures and states
 * that follow. Both fixtures add one widget to the scene with a listener that records its events,
 * and the tests then press, move and release at points inside or outside it. Each touch phase
 * takes a frame of its own, so running actions also advance during a touch. Lists of events are
 * compared in full, so an extra or missing one fails the test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/actions.h"
#include "engine/core/input.h"
#include "engine/services/log.h"
#include "engine/widgets/button.h"
#include "engine/widgets/check_box.h"
#include "widgets_fixture.h"

namespace {

using namespace engine;
using enginetest::WidgetTest;
using Touch = Widget::TouchEventType;

// A 40 x 20 button centred at (240, 400): it covers x 220..260, y 390..410.
class ButtonTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        button_ = Button::create("ui/button_normal.png", "ui/button_pressed.png", "ui/button_disabled.png");
        button_->setName("name_button_play");
        button_->setPosition(240, 400);
        button_->addTouchEventListener([this](Ref* sender, Touch type) {
            EXPECT_EQ(sender, button_);
            events_.push_back(type);
        });
        // The scene owns the button from here on; button_ is a plain pointer that stays usable as
        // long as the button has a parent or is retained.
        scene()->addChild(button_, 1);
    }

    Button* button_ = nullptr;
    std::vector<Touch> events_;
};

TEST_F(ButtonTest, TakesItsSizeFromTheNormalPicture) {
    EXPECT_EQ(button_->getContentSize(), Size(40, 20));
    EXPECT_EQ(scene()->getChildByName("name_button_play"), button_);
    EXPECT_TRUE(button_->getNormalPicture()->isVisible());
    EXPECT_FALSE(button_->getPressedPicture()->isVisible());
}

TEST_F(ButtonTest, ReleasingInsideEndsTheTouch) {
    // Press and release are at different points, both inside. No move is injected between them, so
    // no Moved event is expected.
    touchDown(Vec2(230, 395));
    EXPECT_TRUE(button_->getPressedPicture()->isVisible());
    touchUp(Vec2(250, 405));
    EXPECT_EQ(events_, (std::vector<Touch>{Touch::Began, Touch::Ended}));
    EXPECT_FALSE(button_->getPressedPicture()->isVisible());
}

TEST_F(ButtonTest, ReleasingOutsideCancelsTheTouch) {
    touchDown(Vec2(240, 400));
    // x 300 is 40 past the right edge. The button still hears the move, but loses its highlight,
    // and the release there turns into Canceled.
    touchMove(Vec2(300, 400));
    EXPECT_FALSE(button_->isHighlighted());
    touchUp(Vec2(300, 400));
    EXPECT_EQ(events_, (std::vector<Touch>{Touch::Began, Touch::Moved, Touch::Canceled}));

    events_.clear();
    tap(Vec2(300, 400));  // never on the button
    EXPECT_TRUE(events_.empty());
}

// The button is added at order 1 and the counting layer at 0. The second tap, away from the
// button, shows that the layer does listen, so the first zero really comes from swallowing.
TEST_F(ButtonTest, SwallowsTouchesThatBeginOnIt) {
    int layerTouches = 0;
    Node* layer = addNode(nullptr, 0);
    TouchListener* listener = TouchListener::create();
    // The comma expression counts the touch and then returns true. engine::Touch is spelled out
    // because Touch alone is the event type alias here.
    listener->onTouchBegan = [&](engine::Touch*) { return ++layerTouches, true; };
    layer->addTouchListener(listener);

    tap(Vec2(240, 400));
    EXPECT_EQ(layerTouches, 0);
    tap(Vec2(100, 100));
    EXPECT_EQ(layerTouches, 1);
}

// The zoom sits on the pictures and the action works on the button's own scale, so neither
// overwrites the other: while pressed, the pictures are at 1.1 inside a button that goes on
// growing to 2.
TEST_F(ButtonTest, PressZoomGrowsThePicturesWithoutStoppingScaleActions) {
    button_->setPressedActionEnabled(true);
    button_->runAction(ScaleTo::create(0.5, 2));
    runFor(0.25);
    touchDown(Vec2(240, 400));
    EXPECT_FLOAT_EQ(button_->getPressZoomFactor(), 1.1f);
    EXPECT_FLOAT_EQ(button_->getPressedPicture()->getScale(), 1.1f);
    // 15 frames ran before the press and one during it, so 15 more make 31, past the action's 30.
    runFor(0.25);
    EXPECT_FLOAT_EQ(button_->getScale(), 2);  // the action ran on to its end
    touchUp(Vec2(240, 400));
    EXPECT_FLOAT_EQ(button_->getPressZoomFactor(), 1);
    EXPECT_FLOAT_EQ(button_->getNormalPicture()->getScale(), 1);
    EXPECT_EQ(events_.back(), Touch::Ended);
}

TEST_F(ButtonTest, ADisabledButtonShowsItsDisabledPictureAndHearsNothing) {
    button_->setEnabled(false);
    EXPECT_TRUE(button_->getDisabledPicture()->isVisible());
    EXPECT_FALSE(button_->getNormalPicture()->isVisible());
    tap(Vec2(240, 400));
    EXPECT_TRUE(events_.empty());
    button_->setEnabled(true);
    tap(Vec2(240, 400));
    // Began and Ended of the second tap; the one made while disabled left nothing behind.
    EXPECT_EQ(events_.size(), 2u);
}

TEST_F(ButtonTest, ItsHandlerMayRemoveItAndAReAddedButtonListensAgain) {
    button_->addTouchEventListener([this](Ref*, Touch type) {
        if (type == Touch::Ended) button_->removeFromParent();
    });
    // Removal drops the parent's reference while the handler is still running. This extra one
    // keeps button_ valid until the scene holds it again, after which it is released.
    button_->retain();  // the test keeps it to put it back
    tap(Vec2(240, 400));
    EXPECT_EQ(button_->getParent(), nullptr);

    // events_ is still empty, because the removing handler replaced the recording one. The list
    // compared below therefore comes from the second tap alone.
    button_->addTouchEventListener([this](Ref*, Touch type) { events_.push_back(type); });
    scene()->addChild(button_);
    button_->release();
    tap(Vec2(240, 400));
    EXPECT_EQ(events_, (std::vector<Touch>{Touch::Began, Touch::Ended}));
}

TEST_F(ButtonTest, AMissingPictureGivesAnUntouchableButtonAndOneLogLine) {
    LogCapture log;
    Button* ghost = Button::create("ui/nowhere.png", "ui/nowhere.png");
    ASSERT_NE(ghost, nullptr);
    // Both arguments name the same absent file, yet a single line is expected.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("ui/nowhere.png"), std::string::npos);
    EXPECT_EQ(ghost->getContentSize(), Size());
    int heard = 0;
    ghost->addTouchEventListener([&](Ref*, Touch) { ++heard; });
    ghost->setPosition(100, 100);
    scene()->addChild(ghost);
    // This is the button's own position, but with an empty size it has no area to hit.
    tap(Vec2(100, 100));
    EXPECT_EQ(heard, 0);
}

// --- check box ---

using Event = CheckBox::EventType;

// Like the button fixture, with a check box that starts unselected and reports its state changes
// to events_.
class CheckBoxTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        box_ = CheckBox::create("ui/switch_on.png", "ui/switch_on.png", "ui/switch_off.png", "ui/switch_off.png",
                                "ui/switch_off.png");
        box_->setPosition(100, 100);  // 30 x 30: x and y 85..115
        box_->addEventListener([this](Ref* sender, Event type) {
            EXPECT_EQ(sender, box_);
            events_.push_back(type);
        });
        scene()->addChild(box_);
    }

    CheckBox* box_ = nullptr;
    std::vector<Event> events_;
};

TEST_F(CheckBoxTest, SettingTheStateFromCodeTellsNobody) {
    EXPECT_EQ(box_->getContentSize(), Size(30, 30));
    EXPECT_FALSE(box_->isSelected());
    EXPECT_FALSE(box_->getCrossPicture()->isVisible());
    box_->setSelected(true);
    EXPECT_TRUE(box_->isSelected());
    EXPECT_TRUE(box_->getCrossPicture()->isVisible());
    // Two frames pass so that an event put off to a later frame would be caught as well.
    director().step(2);
    EXPECT_TRUE(events_.empty());
}

TEST_F(CheckBoxTest, ATapTogglesAndReportsTheNewState) {
    // Selecting from code is silent, so the first recorded event is the Unselected of the first
    // tap.
    box_->setSelected(true);
    tap(Vec2(100, 100));
    EXPECT_FALSE(box_->isSelected());
    tap(Vec2(110, 90));
    EXPECT_TRUE(box_->isSelected());
    EXPECT_EQ(events_, (std::vector<Event>{Event::Unselected, Event::Selected}));
}

TEST_F(CheckBoxTest, ReleasingOutsideOrWhileDisabledChangesNothing) {
    touchDown(Vec2(100, 100));
    // The press was inside, but x 200 is far past the right edge at 115, so the toggle does not
    // happen.
    touchUp(Vec2(200, 100));
    EXPECT_FALSE(box_->isSelected());

    box_->setEnabled(false);
    tap(Vec2(100, 100));
    EXPECT_FALSE(box_->isSelected());
    EXPECT_TRUE(events_.empty());
    // Disabling stops touches, not code: the state may still be set.
    box_->setSelected(true);
    EXPECT_FALSE(box_->getCrossPicture()->isVisible());  // the disabled cross shows instead
}

}  // namespace
