/*
 * Builds the HUD's text labels and digit pictures in the fixture's scene, steps the director and
 * reads back text, colour, scale and position. Counters reach the labels through static fields of
 * Flag: a test writes a value, raises the matching request flag, and expects the change only after
 * the next frame. Because that state is shared by whatever labels are in the scene, the order of
 * creating a label, raising a flag and stepping decides the outcome. The digit tests need no
 * frames; they check the layout as make() returns it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/sprite.h"
#include "engine/widgets/label.h"
#include "hud_fixture.h"
#include "labels/bmf_label.h"
#include "labels/label_chp_level.h"
#include "labels/label_common.h"
#include "labels/label_move_time.h"
#include "labels/label_score.h"
#include "labels/label_timer_candy.h"
#include "labels/lable_sprite.h"
#include "state/flag.h"

namespace {

using HudLabels = gametest::HudTest;

// The cast is unchecked, but a missing child stays nullptr through it. The first test asserts on
// that; the others dereference the result directly.
engine::Label* textOf(const BmfLabel* label) {
    return static_cast<engine::Label*>(label->getChildByTag(BmfLabel::kTextTag));
}

TEST_F(HudLabels, EachLabelIsATransparentDotHoldingItsFontAtItsScale) {
    struct Case {
        BmfLabel* label;
        const char* font;
        float scale;
        const char* text;
    };
    const std::vector<Case> cases = {
        {LabelChpLevel::makeBMF(scene(), 3, 12, {288, 760}), "fnt/b.fnt", 1.0f, "3-12"},
        {LabelMoveTime::makeBMF(scene(), 25, {240, 700}), "fnt/a.fnt", 0.8f, "25"},
        {LabelScore::makeBMF(scene(), 1500, {130, 700}), "fnt/c.fnt", 1.0f, "1500"},
        {Label_TimerCandy::makeBMF(scene(), 7, {10, 10}), "fnt/t.fnt", 1.0f, "7"},
    };
    for (const Case& c : cases) {
        // An ASSERT rather than an EXPECT, because the lines below would dereference a null text
        // child.
        ASSERT_NE(textOf(c.label), nullptr) << c.font;
        EXPECT_EQ(c.label->getParent(), scene());
        EXPECT_EQ(c.label->getContentSize(), engine::Size(1, 1));
        EXPECT_EQ(c.label->getOpacity(), 0);
        EXPECT_EQ(textOf(c.label)->getFontFile(), c.font);
        EXPECT_FLOAT_EQ(textOf(c.label)->getScale(), c.scale) << c.font;
        EXPECT_EQ(textOf(c.label)->getString(), c.text);
        EXPECT_EQ(c.label->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    }
}

// request and value point at the static fields themselves, so the loop writes exactly what the
// label under test reads.
struct RefreshCase {
    const char* name;
    std::function<BmfLabel*(engine::Node*)> make;
    bool* request;
    int* value;
};

// A label shows its counter only when asked, on the next frame, and takes the request.
TEST_F(HudLabels, MovesAndScoreRedrawOnTheFrameAfterTheirRequestAndClearIt) {
    const std::vector<RefreshCase> cases = {
        {"moves",
         [](engine::Node* parent) {
             return LabelMoveTime::makeBMF(parent, 30, {0, 0});
         },
         &Flag::flag_update_movetime, &Flag::num_usr_movetime},
        {"score",
         [](engine::Node* parent) {
             return LabelScore::makeBMF(parent, 30, {0, 0});
         },
         &Flag::flag_update_score, &Flag::num_usr_score},
    };
    for (const RefreshCase& c : cases) {
        BmfLabel* label = c.make(scene());
        *c.value = 29;
        // The counter is already 29 here; two frames that still show "30" prove that the label
        // does not follow the value by itself.
        director().step(2);
        EXPECT_EQ(textOf(label)->getString(), "30") << c.name << ": no request, no redraw";
        *c.request = true;
        // Raising the flag redraws nothing at once; the new text has to wait for the frame stepped
        // below.
        EXPECT_EQ(textOf(label)->getString(), "30") << c.name;
        director().step(1);
        EXPECT_EQ(textOf(label)->getString(), "29") << c.name;
        EXPECT_FALSE(*c.request) << c.name;
        *c.value = 28;
        // No new request was raised for 28, so a label that left the flag standing would show 28
        // here instead of 29.
        director().step(1);
        EXPECT_EQ(textOf(label)->getString(), "29") << c.name << ": the request was taken";
        *c.value = 0;
    }
}

// The last five moves, or ten seconds, show red and tick once per value.
TEST_F(HudLabels, TheLastMovesOrSecondsShowRedWithATick) {
    struct Step {
        int value;
        bool red;
        int ticks;  // so far
    };
    struct Case {
        const char* name;
        bool moveLevel;
        std::vector<Step> steps;
    };
    // In the move case 6 is still plain, 5 turns red with a tick, the repeated 5 stays red in
    // silence, and 0 is plain again without a tick. In the seconds case 10, 9, 10 gives three
    // ticks: a value seen before ticks again if another one came between.
    const std::vector<Case> cases = {
        {"moves", true, {{7, false, 0}, {6, false, 0}, {5, true, 1}, {5, true, 1}, {1, true, 2}, {0, false, 2}}},
        {"seconds", false, {{12, false, 0}, {11, false, 0}, {10, true, 1}, {9, true, 2}, {10, true, 3}, {0, false, 3}}},
    };
    const engine::Color3B red{255, 90, 80};
    for (const Case& c : cases) {
        // The mode picks the limit, 5 for moves or 10 for seconds. With the first touch already
        // made, the clock is not in its waiting state while its colour is checked.
        Flag::flag_mode_move = c.moveLevel;
        Flag::flag_touch_start = true;
        // The sound count runs on from the first case into the second, so each case compares only
        // what was added after this point.
        const int before = effectsPlayed("music/msc_tick.mp3");
        LabelMoveTime* label = LabelMoveTime::makeBMF(scene(), 30, {0, 0});
        for (const Step& step : c.steps) {
            Flag::num_usr_movetime = step.value;
            Flag::flag_update_movetime = true;
            director().step(1);
            EXPECT_EQ(textOf(label)->getString(), std::to_string(step.value)) << c.name;
            // Compares two booleans, so a label that is red too early fails just as one that is
            // red too late.
            EXPECT_EQ(textOf(label)->getColor() == red, step.red) << c.name << " at " << step.value;
            EXPECT_EQ(effectsPlayed("music/msc_tick.mp3") - before, step.ticks) << c.name << " at " << step.value;
        }
        // Both cases use the same request flag, and a label clears it on redrawing. A label left
        // over from the first case could take the second one's request or add ticks of its own.
        label->removeFromParent();
    }
    Flag::flag_touch_start = false;
    Flag::num_usr_movetime = 0;
}

// A timed level's clock pulses until the first touch starts it; a move
// level's count never does.
TEST_F(HudLabels, ATimedLevelsClockPulsesUntilTheFirstTouch) {
    Flag::flag_mode_move = false;
    Flag::flag_touch_start = false;
    LabelMoveTime* clock = LabelMoveTime::makeBMF(scene(), 60, {0, 0});
    director().step(15);
    EXPECT_TRUE(clock->isWaiting());
    // Fifteen frames in, the text must be above its resting scale of 0.8, which shows that the
    // pulse really moves and is not just a flag.
    EXPECT_GT(textOf(clock)->getScale(), 0.8f) << "swelling";
    Flag::flag_touch_start = true;
    director().step(1);
    EXPECT_FALSE(clock->isWaiting());
    EXPECT_FLOAT_EQ(textOf(clock)->getScale(), 0.8f);
    // A pulse that was only reset and not stopped would have moved the scale again within these
    // frames.
    director().step(30);
    EXPECT_FLOAT_EQ(textOf(clock)->getScale(), 0.8f) << "the pulse is gone";

    Flag::flag_mode_move = true;
    Flag::flag_touch_start = false;
    LabelMoveTime* moves = LabelMoveTime::makeBMF(scene(), 20, {0, 0});
    // The touch flag is down here as well, so only the move mode can be what keeps this label
    // still.
    director().step(15);
    EXPECT_FALSE(moves->isWaiting());
    EXPECT_FLOAT_EQ(textOf(moves)->getScale(), 0.8f);
}

TEST_F(HudLabels, EveryTimerBombOnTheBoardCountsDownOncePerCountedMoveAndStopsAtZero) {
    Label_TimerCandy* first = Label_TimerCandy::makeBMF(scene(), 2, {0, 0});
    Label_TimerCandy* second = Label_TimerCandy::makeBMF(scene(), 5, {0, 0});
    director().step(1);
    Flag::freshMoves();
    director().step(1);
    // One request has to serve both bombs: 2 becomes 1 and 5 becomes 4 in the same frame. If the
    // first bomb used the flag up for itself, the second would stay at 5.
    EXPECT_EQ(first->getCountdown(), 1);
    EXPECT_EQ(second->getCountdown(), 4);
    EXPECT_EQ(textOf(first)->getString(), "1");
    EXPECT_EQ(textOf(second)->getString(), "4");
    EXPECT_FALSE(Flag::flag_update_everymove);

    director().step(3);
    EXPECT_EQ(second->getCountdown(), 4) << "nothing counts without a move";
    // Three more moves take the second bomb from 4 to 1, while the first goes from 1 to 0 and must
    // hold there instead of reaching -2.
    for (int move = 0; move < 3; ++move) {
        Flag::flag_update_everymove = true;
        director().step(1);
    }
    EXPECT_EQ(first->getCountdown(), 0);
    EXPECT_EQ(textOf(first)->getString(), "0");
    EXPECT_EQ(second->getCountdown(), 1);
}

TEST_F(HudLabels, ABombTakenOffTheBoardCountsNoMore) {
    Label_TimerCandy* kept = Label_TimerCandy::makeBMF(scene(), 4, {0, 0});
    Label_TimerCandy* crushed = Label_TimerCandy::makeBMF(scene(), 4, {0, 0});
    // Removing a node drops its parent's reference, so this one keeps the bomb alive for the check
    // of its countdown at the end.
    const engine::RefPtr<Label_TimerCandy> hold(crushed);
    crushed->removeFromParent();
    Flag::flag_update_everymove = true;
    director().step(1);
    EXPECT_EQ(kept->getCountdown(), 3);
    EXPECT_EQ(crushed->getCountdown(), 4);
}

// The request is not reset with the level; a bomb set up later must not pay for an old move.
TEST_F(HudLabels, ARequestFromBeforeTheBombWasSetIsNotCounted) {
    // Raised before makeBMF here, but after it in the test above, where it counts with no frame in
    // between. The order of the two calls makes the difference.
    Flag::flag_update_everymove = true;
    Label_TimerCandy* bomb = Label_TimerCandy::makeBMF(scene(), 3, {0, 0});
    director().step(1);
    EXPECT_EQ(bomb->getCountdown(), 3);
}

TEST_F(HudLabels, LevelNumbersOfTheDialogsReadChapterDashLevel) {
    engine::Label* label = LabelCommon::makeBMFLevel(scene(), {100, 200}, 8, 48, "fnt/b1.fnt");
    EXPECT_EQ(label->getString(), "8-48");
    EXPECT_EQ(label->getFontFile(), "fnt/b1.fnt");
    EXPECT_EQ(label->getPosition(), engine::Vec2(100, 200));
    EXPECT_EQ(label->getParent(), scene());
}

class DigitSprites : public gametest::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        engine::Texture* sheet = engine::Texture::create("digits-test.png", "", 256, 256);
        for (int digit = 0; digit < 10; ++digit) {
            // The odd width lets the layout test tell a digit's own width from the width of digit
            // zero.
            const float width = digit == 1 ? 12 : 20;  // a narrow one
            engine::SpriteFrameCache::instance().addSpriteFrame(
                engine::SpriteFrame::create(sheet, engine::Rect(0, 0, width, 30)), "n" + std::to_string(digit) + ".png");
        }
    }
    // The index in this list is the digit it draws, so the order matters.
    static std::vector<std::string> names() {
        std::vector<std::string> list;
        for (int digit = 0; digit < 10; ++digit) list.push_back("n" + std::to_string(digit) + ".png");
        return list;
    }
};

TEST_F(DigitSprites, DigitsOverlapByTheirOwnWidthAndTheLayerIsDigitZeroWideEach) {
    // For 418 the layer is three times digit zero's width, 3 * 20 = 60. A digit's centre is half
    // its own width plus 0.88 of its own width per place: 10 for the 4, 6 + 10.56 = 16.56 for the
    // 1, and 10 + 35.2 = 45.2 for the 8.
    LableSprite* number = LableSprite::make(scene(), {240, 400}, 418, 0.5f, names());
    ASSERT_EQ(number->getChildrenCount(), 3u);
    EXPECT_EQ(number->getContentSize(), engine::Size(60, 30));
    EXPECT_EQ(number->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(number->getPosition(), engine::Vec2(240, 400));
    EXPECT_FLOAT_EQ(number->getScale(), 0.5f);
    const std::vector<engine::Node*>& digits = number->getChildren();
    EXPECT_EQ(static_cast<engine::Sprite*>(digits[0])->getContentSize().width, 20);
    EXPECT_EQ(digits[0]->getPosition(), engine::Vec2(10, 15));                   // 4
    EXPECT_EQ(digits[1]->getPosition(), engine::Vec2(6 + 0.88f * 12, 15));       // 1, narrow
    EXPECT_EQ(digits[2]->getPosition(), engine::Vec2(10 + 0.88f * 20 * 2, 15));  // 8
}

TEST_F(DigitSprites, ANegativeNumberOrAShortNameListDrawsOnlyWhatItHas) {
    // Two children for -25: the digits are drawn and the minus sign is not.
    EXPECT_EQ(LableSprite::make(scene(), {0, 0}, -25, 1, names())->getChildrenCount(), 2u);
    // With names for 0 and 1 only, neither the 2 nor the 5 has a picture, so nothing is drawn.
    EXPECT_EQ(LableSprite::make(scene(), {0, 0}, 25, 1, {"n0.png", "n1.png"})->getChildrenCount(), 0u);
    EXPECT_EQ(LableSprite::make(scene(), {0, 0}, 25, 1, {})->getChildrenCount(), 0u);
}

}  // namespace
