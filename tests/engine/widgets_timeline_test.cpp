#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/actions.h"
#include "engine/core/sprite.h"
#include "engine/core/sprite_frame_cache.h"
#include "engine/services/log.h"
#include "engine/widgets/timeline.h"
#include "widgets_fixture.h"

namespace {

using namespace engine;
using enginetest::WidgetTest;

// fx/fly.csb: 31 frames at 60 fps. "star" moves from (0, 0) to (30, 60),
// fades from 255 to 0 and turns 90 degrees over frames 0..30, scales from 1
// to (2, 3) by frame 10 and hides from frame 20. "glow" sits inside it.
class TimelineTest : public WidgetTest {
protected:
    // Puts the loaded root under the scene before play is called, so the director's steps reach
    // its action. A file that fails to load still gives a root, so this works for the failure test
    // too.
    LoadedTimeline loadOnStage(const std::string& file) {
        LoadedTimeline loaded = Timeline::load(file);
        scene()->addChild(loaded.node);
        return loaded;
    }
};

struct FrameCase {
    int frame;
    Vec2 position;
    int opacity;
    bool visible;
    Vec2 scale;
    float rotation;
};

TEST_F(TimelineTest, KeyframesInterpolateLinearlyAndVisibilitySteps) {
    const LoadedTimeline fly = loadOnStage("fx/fly.csb");
    Node* star = Timeline::findNode(fly.node, "star");
    ASSERT_NE(star, nullptr);
    ASSERT_NE(dynamic_cast<Sprite*>(star), nullptr);
    ASSERT_NE(Timeline::findNode(fly.node, "glow"), nullptr);
    EXPECT_EQ(Timeline::findNode(fly.node, "glow")->getParent(), star);
    EXPECT_EQ(Timeline::findNode(fly.node, "glow")->getPosition(), Vec2(5, 5));

    const FrameCase cases[] = {
        {0, {0, 0}, 255, true, {1, 1}, 0},     {6, {6, 12}, 204, true, {1.6f, 2.2f}, 18},
        {10, {10, 20}, 170, true, {2, 3}, 30}, {18, {18, 36}, 102, true, {2, 3}, 54},
        {19, {19, 38}, 93, true, {2, 3}, 57},  {20, {20, 40}, 85, false, {2, 3}, 60},
        {30, {30, 60}, 0, false, {2, 3}, 90},
    };
    fly.action->play(0, false);
    int at = 0;
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.frame);
        director().step(c.frame - at);
        at = c.frame;
        EXPECT_EQ(fly.action->getCurrentFrame(), c.frame);
        EXPECT_NEAR(star->getPositionX(), c.position.x, 1e-3);
        EXPECT_NEAR(star->getPositionY(), c.position.y, 1e-3);
        EXPECT_NEAR(star->getOpacity(), c.opacity, 1);  // rounded to whole steps
        EXPECT_EQ(star->isVisible(), c.visible);
        EXPECT_NEAR(star->getScaleX(), c.scale.x, 1e-4);
        EXPECT_NEAR(star->getScaleY(), c.scale.y, 1e-4);
        EXPECT_NEAR(star->getRotation(), c.rotation, 1e-3);
    }
}

// Plays of one file share what they have worked out per play position: a
// play started later, or stepping by a frame time that lands between whole
// frames, must still show its own position's values. The star's x equals the
// frame position and y twice it.
TEST_F(TimelineTest, PlaysOfOneFileShowTheirOwnPositionsWhateverTheFrameTime) {
    struct Pace {
        double framesPerStep;
        int steps;
    };
    // The game's float frame time, whole frames, then paces whose positions
    // crowd round the same whole frames.
    const Pace paces[] = {{double(1.0f / 60) * 60, 30}, {1.0, 30}, {0.4, 60}, {0.5, 50}, {0.25, 100}};
    for (const Pace& pace : paces) {
        SCOPED_TRACE(pace.framesPerStep);
        director().setAnimationInterval(pace.framesPerStep / 60);
        const LoadedTimeline early = loadOnStage("fx/fly.csb");
        early.action->play(0, false);
        director().step(3);
        const LoadedTimeline late = loadOnStage("fx/fly.csb");
        late.action->play(0, false);
        Node* earlyStar = Timeline::findNode(early.node, "star");
        Node* lateStar = Timeline::findNode(late.node, "star");
        for (int step = 1; step <= pace.steps; ++step) {
            director().step(1);
            const double earlyAt = std::min(30.0, (step + 3) * pace.framesPerStep);
            const double lateAt = std::min(30.0, step * pace.framesPerStep);
            ASSERT_NEAR(earlyStar->getPositionX(), earlyAt, 1e-3) << "step " << step;
            ASSERT_NEAR(earlyStar->getPositionY(), 2 * earlyAt, 2e-3) << "step " << step;
            ASSERT_NEAR(lateStar->getPositionX(), lateAt, 1e-3) << "step " << step;
            ASSERT_NEAR(lateStar->getRotation(), 3 * lateAt, 3e-3) << "step " << step;
        }
        early.node->removeFromParent();
        late.node->removeFromParent();
    }
}

TEST_F(TimelineTest, TheLastFrameCallBackFiresExactlyOncePerPlay) {
    const LoadedTimeline fly = loadOnStage("fx/fly.csb");
    int calls = 0;
    fly.action->setLastFrameCallFunc([&] { ++calls; });
    fly.action->play(0, false);
    EXPECT_TRUE(fly.action->isPlaying());
    // Frames count from 0, so 31 frames end at frame 30 and 29 steps stop one short of it.
    director().step(29);
    EXPECT_EQ(calls, 0);
    director().step(1);  // frame 30, the last
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(fly.action->isPlaying());
    director().step(120);
    EXPECT_EQ(calls, 1);
    // A finished play holds the last frame instead of going back to the start.
    EXPECT_EQ(fly.action->getCurrentFrame(), 30);

    fly.action->play(20, false);  // a later play from a later frame calls again
    EXPECT_FALSE(Timeline::findNode(fly.node, "star")->isVisible());
    // From frame 20 the end is 10 steps away: 9 reach frame 29, and the next one makes the second
    // call.
    director().step(9);
    EXPECT_EQ(calls, 1);
    director().step(1);
    EXPECT_EQ(calls, 2);
}

TEST_F(TimelineTest, ALoopingPlayCallsBackAtTheEndOfEveryPass) {
    const LoadedTimeline fly = loadOnStage("fx/fly.csb");
    int calls = 0;
    fly.action->setLastFrameCallFunc([&] { ++calls; });
    fly.action->play(0, true);
    director().step(30);
    EXPECT_EQ(calls, 1);
    // The end frame is shown for a whole step before the loop wraps, so a pass takes 31 steps and
    // the second call comes at step 30 + 31 = 61.
    director().step(1);
    EXPECT_EQ(fly.action->getCurrentFrame(), 0);  // back to the start frame
    director().step(29);
    EXPECT_EQ(calls, 1);
    director().step(1);  // a full pass of 31 frames after the first end
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(fly.action->isPlaying());
}

TEST_F(TimelineTest, ItIsAnActionOfTheRootSoPauseFreezesAndCleanUpStopsIt) {
    const LoadedTimeline fly = loadOnStage("fx/fly.csb");
    // The timeline's action is already running on the root before play is called, and it is the
    // only one there.
    EXPECT_EQ(fly.node->getNumberOfRunningActions(), 1u);
    int calls = 0;
    fly.action->setLastFrameCallFunc([&] { ++calls; });
    fly.action->play(0, false);
    director().step(10);

    // The returned list holds the targets that were paused, and resumeTargets needs it to wake the
    // same ones.
    RetainList<Node> paused = director().getActionManager()->pauseAllRunningActions();
    EXPECT_TRUE(paused.contains(fly.node));
    director().step(60);
    EXPECT_EQ(fly.action->getCurrentFrame(), 10);
    EXPECT_EQ(calls, 0);
    director().getActionManager()->resumeTargets(paused);
    // The 60 steps spent paused do not count: 10 + 20 reaches frame 30 and makes the call.
    director().step(20);
    EXPECT_EQ(calls, 1);

    const LoadedTimeline other = loadOnStage("fx/fly.csb");
    int otherCalls = 0;
    other.action->setLastFrameCallFunc([&] { ++otherCalls; });
    other.action->play(0, false);
    director().step(5);
    // Removed at frame 5, the root takes its action with it. The 60 steps that follow would be
    // more than enough to reach frame 30 if it were still running.
    other.node->removeFromParent();
    director().step(60);
    EXPECT_EQ(otherCalls, 0);
}

TEST_F(TimelineTest, TheRootCanRunOtherActionsAndRemoveItselfInTheCallBack) {
    const LoadedTimeline fly = loadOnStage("fx/fly.csb");
    // A quarter of a second is 15 steps, so the move ends while the timeline is halfway. Both act
    // on the same root without stopping each other.
    fly.node->runAction(MoveBy::create(0.25, Vec2(100, 0)));
    int calls = 0;
    // The root is taken out of the scene while its own action is being stepped. The action code
    // has to survive losing its target inside the call, and must not call again in later steps.
    fly.action->setLastFrameCallFunc([&] {
        ++calls;
        fly.node->removeFromParent();
    });
    fly.action->play(0, false);
    director().step(15);
    EXPECT_NEAR(fly.node->getPositionX(), 100, 1e-3);
    EXPECT_EQ(fly.action->getCurrentFrame(), 15);
    director().step(15);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
    director().step(5);
    EXPECT_EQ(calls, 1);
}

// An effect played once stands where and as large as it was asked, runs its
// frames, and at the last one calls back while it still stands, then goes.
TEST_F(TimelineTest, APlayOnceStandsUntilItsLastFrameCallsBackAndGoes) {
    int calls = 0;
    bool stoodAtTheCall = false;
    Node* node = Timeline::playOnce("fx/fly.csb", *scene(), Vec2(40, 50), 2.5f, [&] {
        ++calls;
        stoodAtTheCall = scene()->getChildrenCount() == 1;
    });
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getParent(), scene());
    EXPECT_EQ(node->getPosition(), Vec2(40, 50));
    EXPECT_FLOAT_EQ(node->getScale(), 2.5f);
    director().step(15);
    EXPECT_EQ(Timeline::findNode(node, "star")->getPosition(), Vec2(15, 30)) << "its frames run";
    EXPECT_EQ(calls, 0);
    director().step(15);  // frame 30, the last
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(stoodAtTheCall);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
    director().step(60);
    EXPECT_EQ(calls, 1);

    Timeline::playOnce("fx/fly.csb", *scene(), Vec2(), 1);  // no call-back: it just goes
    director().step(31);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

// Code that waits for the last-frame call to go on would hang if a bad file never made it. A
// failed load therefore gives an empty root and a working action, plus one log line with the file
// and the reason.
TEST_F(TimelineTest, AMissingOrMalformedFileStillCallsBackOnTheNextFrame) {
    const std::pair<std::string, std::string> cases[] = {
        {"fx/nowhere.csb", "missing"},
        {"fx/broken.csb", "line 4"},  // a key past the last frame
        {"fx/burst.plist", "malformed"},
    };
    for (const auto& [file, reason] : cases) {
        SCOPED_TRACE(file);
        // A fresh capture for each file, so the count of one line belongs to this load alone.
        LogCapture log;
        const LoadedTimeline loaded = loadOnStage(file);
        ASSERT_NE(loaded.node, nullptr);
        ASSERT_NE(loaded.action, nullptr);
        EXPECT_EQ(loaded.node->getChildrenCount(), 0u);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(file), std::string::npos);
        EXPECT_NE(log.lines()[0].find(reason), std::string::npos) << log.lines()[0];

        int calls = 0;
        loaded.action->setLastFrameCallFunc([&] { ++calls; });
        loaded.action->play(0, false);
        EXPECT_EQ(calls, 0);  // never inside play itself
        // The call comes one step after play, so a caller has the rest of its own code to finish
        // first.
        director().step(1);
        EXPECT_EQ(calls, 1);
        director().step(10);
        EXPECT_EQ(calls, 1);
        loaded.node->removeFromParent();
    }
}

TEST_F(TimelineTest, FrameKeysSwitchTheSpriteFrameAndAMissingOneLogsOnce) {
    Texture* texture = Texture::create("sheet", "sheet", 32, 16);
    // Both frames are registered before loading because the sprite takes its first one while the
    // file loads; the check before play relies on that. They are the left and right halves of a 32
    // x 16 sheet.
    SpriteFrameCache::instance().addSpriteFrame(SpriteFrame::create(texture, Rect(0, 0, 16, 16)), "spark_a.png");
    SpriteFrameCache::instance().addSpriteFrame(SpriteFrame::create(texture, Rect(16, 0, 16, 16)), "spark_b.png");
    const LoadedTimeline loaded = loadOnStage("fx/frames.csb");
    auto* spark = dynamic_cast<Sprite*>(Timeline::findNode(loaded.node, "spark"));
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->getTextureRect(), Rect(0, 0, 16, 16));

    // Capturing starts after the load, so only messages from playing are counted.
    LogCapture log;
    loaded.action->play(0, false);
    director().step(9);
    EXPECT_EQ(spark->getTextureRect(), Rect(0, 0, 16, 16));
    // Frame keys step rather than blend: "spark_a.png" holds through frame 9 and "spark_b.png"
    // takes over at frame 10.
    director().step(1);
    EXPECT_EQ(spark->getTextureRect(), Rect(16, 0, 16, 16));
    director().step(9);  // "spark_c.png" is in no sheet
    // A key whose frame cannot be found leaves the sprite with the one it had.
    EXPECT_EQ(spark->getTextureRect(), Rect(16, 0, 16, 16));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(TimelineTest, ASpriteWhoseFrameIsMissingIsEmptyAndLogged) {
    // Depends on the sprite frame cache holding no "spark_a.png", so frames added by another test
    // must not remain in it. The capture starts before loading because the message is logged
    // there.
    LogCapture log;
    const LoadedTimeline loaded = loadOnStage("fx/frames.csb");  // no frames registered
    auto* spark = dynamic_cast<Sprite*>(Timeline::findNode(loaded.node, "spark"));
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->getContentSize(), Size());
    EXPECT_GE(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("spark_a.png"));
}

// --- the timeline file reader ---

constexpr const char* kHead = "csb 1\nframes 10\nnode a - empty\nnode s - file star.png\n";

// Each text breaks one rule, and the reader must give no data, a reason and a line number above 0,
// even when something is absent rather than wrong. The key rows build on kHead, which declares 10
// frames, so 9 is the last valid key frame and 10 the first bad one. Numbers must be read to their
// end, which is why "6o" fails, and must be finite, which is why "nan" does.
TEST(TimelineReader, RejectsMalformedFilesAndNamesTheLine) {
    const std::pair<const char*, std::string> cases[] = {
        {"no header", "frames 10\n"},
        {"wrong version", "csb 2\nframes 10\n"},
        {"only comments", "# nothing\n\n"},
        {"no frames", "csb 1\nnode a - empty\n"},
        {"negative frames", "csb 1\nframes -1\n"},
        {"frames not a number", "csb 1\nframes ten\n"},
        {"absurd frames", "csb 1\nframes 99999999999\n"},
        {"two frame counts", "csb 1\nframes 10\nframes 12\n"},
        {"zero fps", "csb 1\nframes 10\nfps 0\n"},
        {"fps not a number", "csb 1\nframes 10\nfps 6o\n"},
        {"unknown statement", "csb 1\nframes 10\nsprite a\n"},
        {"node cut short", "csb 1\nframes 10\nnode a -\n"},
        {"node kind unknown", "csb 1\nframes 10\nnode a - picture x.png\n"},
        {"sprite without source", "csb 1\nframes 10\nnode a - frame\n"},
        {"empty node with source", "csb 1\nframes 10\nnode a - empty x.png\n"},
        {"name taken", std::string(kHead) + "node a - empty\n"},
        {"parent not declared", "csb 1\nframes 10\nnode a b empty\n"},
        {"key before frames", "csb 1\nnode a - empty\nkey a 0 rotation 1\nframes 10\n"},
        {"key for unknown node", std::string(kHead) + "key b 0 rotation 1\n"},
        {"key frame at the count", std::string(kHead) + "key a 10 rotation 1\n"},
        {"key frame negative", std::string(kHead) + "key a -1 rotation 1\n"},
        {"key cut short", std::string(kHead) + "key a 0\n"},
        {"key without values", std::string(kHead) + "key a 0 position\n"},
        {"position with one number", std::string(kHead) + "key a 0 position 1\n"},
        {"position with three numbers", std::string(kHead) + "key a 0 position 1 2 3\n"},
        {"position not a number", std::string(kHead) + "key a 0 position 1 nan\n"},
        {"opacity out of range", std::string(kHead) + "key a 0 opacity 300\n"},
        {"visible not a flag", std::string(kHead) + "key a 0 visible yes\n"},
        {"frame key on an empty node", std::string(kHead) + "key a 0 frame x.png\n"},
        {"unknown property", std::string(kHead) + "key a 0 skew 1\n"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        const TimelineParse parsed = parseTimeline(text);
        EXPECT_FALSE(parsed.data);
        EXPECT_FALSE(parsed.error.empty());
        EXPECT_GT(parsed.line, 0);
    }
}

TEST(TimelineReader, ReadsCommentsWindowsLineEndsAndKeysInAnyOrder) {
    const std::string text =
        "# made by hand\r\ncsb 1\r\n\r\nframes 5\r\nfps 30\r\n"
        "node a - empty\r\nnode s a frame x.png\r\n"
        "key s 4 scale 2\r\nkey s 0 scale 1 3\r\nkey s 4 scale 5\r\n  # indented comment\r\n";
    const TimelineParse parsed = parseTimeline(text);
    // Fatal, because the lines below dereference the data.
    ASSERT_TRUE(parsed.data) << parsed.error << " at line " << parsed.line;
    EXPECT_EQ(parsed.data->frameCount, 5);
    EXPECT_EQ(parsed.data->fps, 30);
    ASSERT_EQ(parsed.data->nodes.size(), 2u);
    // The parent is stored as an index into nodes, so "a", declared first, is 0.
    EXPECT_EQ(parsed.data->nodes[1].parent, 0);
    const auto& keys = parsed.data->nodes[1].scale.keys;
    ASSERT_EQ(keys.size(), 2u);  // sorted, the later key at frame 4 replacing the first
    EXPECT_EQ(keys[0], (std::pair<int, Vec2>{0, Vec2(1, 3)}));
    // A scale key with one number applies it to both axes, hence (5, 5) from "scale 5", while
    // "scale 1 3" sets x and y separately.
    EXPECT_EQ(keys[1], (std::pair<int, Vec2>{4, Vec2(5, 5)}));
}

}  // namespace
