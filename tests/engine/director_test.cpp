/*
 * Checks how the Director sizes the window, orders the work inside a frame, switches scenes and
 * turns elapsed time into frames. Tests build nodes on the fixture's scene, advance with step or
 * mainLoop, and read the effects from logs, counters and the number of live Ref objects. step asks
 * for a number of frames directly, while mainLoop takes seconds and returns how many frames it
 * ran. Scene replacement waits for the end of a frame, so tests must step before looking for the
 * new scene.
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

class DirectorTest : public EngineTest {};

struct MetricsCase {
    const char* name;
    float frameWidth, frameHeight;
    // Expected height in design units: 480 * frameHeight / frameWidth, so 1080 by 1458 gives 648.
    float winHeight;
};

class FixedWidth : public DirectorTest, public ::testing::WithParamInterface<MetricsCase> {};

// The width stays at 480 and the height takes up the frame's shape. For 1080 by 1920 the scale is
// 2.25 and the height 853.33; rounding it to 853 would fail here.
TEST_P(FixedWidth, DesignHeightFollowsTheFrameUnrounded) {
    const MetricsCase c = GetParam();
    director().setFrameSize(c.frameWidth, c.frameHeight);
    director().setDesignResolutionSize(480, 800, ResolutionPolicy::FixedWidth);
    EXPECT_FLOAT_EQ(director().getWinSize().width, 480);
    EXPECT_FLOAT_EQ(director().getWinSize().height, c.winHeight);
    EXPECT_EQ(director().getVisibleSize(), director().getWinSize());
    EXPECT_FLOAT_EQ(director().getFrameScale(), c.frameWidth / 480);
    // New layers take the window's size.
    EXPECT_FLOAT_EQ(Layer::create()->getContentSize().height, c.winHeight);
}

INSTANTIATE_TEST_SUITE_P(Phones, FixedWidth,
                         ::testing::Values(MetricsCase{"Phone1080x1920", 1080, 1920, 853.33333f},
                                           MetricsCase{"Tablet1536x2048", 1536, 2048, 640},
                                           MetricsCase{"Design480x800", 480, 800, 800},
                                           MetricsCase{"Phone720x1280", 720, 1280, 853.33333f},
                                           MetricsCase{"Aspect1350", 1080, 1458, 648}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DirectorTest, TheGamesWindowRequestSetsTheFrameOnlyWithoutAHostFrame) {
    // With no frame size set by the host, the requested rectangle becomes the frame. After
    // setFrameSize the same request leaves the frame alone.
    director().createView("Glimmora2", Rect(0, 0, 480, 800));
    director().setDesignResolutionSize(480, 800, ResolutionPolicy::FixedWidth);
    EXPECT_EQ(director().getFrameSize(), Size(480, 800));
    director().setFrameSize(1536, 2048);
    director().createView("Glimmora2", Rect(0, 0, 480, 800));
    EXPECT_TRUE(director().hasView());
    EXPECT_EQ(director().getFrameSize(), Size(1536, 2048));
    // The design size was not set again after the frame changed, so the window size must have been
    // worked out anew: 2048 / 3.2 = 640.
    EXPECT_FLOAT_EQ(director().getWinSize().height, 640);
    // Frame points count y downwards and design points upwards. At scale 3.2, x is 768 / 3.2 =
    // 240, and y is 640 - 2048 / 3.2 = 0, the bottom edge.
    EXPECT_EQ(director().convertFramePointToDesign(Vec2(768, 2048)), Vec2(240, 0));
}

TEST_F(DirectorTest, FrameRunsInputThenActionsThenUpdatesThenTimersThenTheSceneSwitch) {
    struct Updating : Node {
        std::vector<std::string>* log = nullptr;
        void update(float) override { log->push_back("update"); }
    };
    std::vector<std::string> log;
    auto* node = createWith<Updating>();
    node->log = &log;
    scene()->addChild(node);
    // The update, timer, action and touch are registered in a different order from the one
    // expected in the log, so the result reflects the frame's own order.
    node->scheduleUpdate();
    // An interval of 0 makes the timer fire every frame, so one step is enough.
    node->schedule([&](float) { log.push_back("timer"); }, 0, "timer");
    node->runAction(CallFunc::create([&] { log.push_back("action"); }));
    TouchListener* listener = TouchListener::create();
    node->addTouchListener(listener);
    struct Entering : Scene {
        std::vector<std::string>* log = nullptr;
        void onEnter() override {
            Scene::onEnter();
            log->push_back("new scene");
        }
    };
    listener->onTouchBegan = [&](Touch*) {
        log.push_back("touch");
        auto* next = createWith<Entering>();
        // Must be set before the switch, because onEnter writes through this pointer.
        next->log = &log;
        // Requested in the first phase of the frame, yet the new scene enters last: the switch
        // waits until the timers have run.
        director().replaceScene(next);
        return false;
    };
    director().injectTouchBegan(0, Vec2(1, 1));
    director().step();
    EXPECT_EQ(log, (std::vector<std::string>{"touch", "action", "update", "timer", "new scene"}));
}

// A frame-end hook sees the frame as its end leaves it: the scene switched and
// what the frame let go of already freed.
TEST_F(DirectorTest, FrameEndHooksRunLastEveryFrameUntilRemovedAndSurviveAReset) {
    struct Dropped : Node {
        bool* freed = nullptr;
        ~Dropped() override { *freed = true; }
    };
    std::vector<std::string> log;
    std::vector<std::uint64_t> frames;
    bool freed = false;
    createWith<Dropped>()->freed = &freed;  // held by the pool only: the first drain frees it
    auto* next = Scene::create();
    director().replaceScene(next);
    const int id = director().addFrameEndHook([&](const std::uint64_t frame) {
        frames.push_back(frame);
        log.push_back(director().getRunningScene() == next ? "switched" : "old scene");
        log.push_back(freed ? "drained" : "not drained");
    });
    // A hook receives the number of the frame that is ending, already counted, hence one more than
    // the total so far.
    const std::uint64_t first = director().getTotalFrames() + 1;
    director().step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"switched", "drained", "switched", "drained"}));
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{first, first + 1}));
    director().reset();
    director().step();
    EXPECT_EQ(frames.size(), 3u) << "the reset dropped the hook";
    // The hook outlives a reset and refers to this test's local variables, so it has to be removed
    // before they go out of scope.
    director().removeFrameEndHook(id);
    director().step(2);
    EXPECT_EQ(frames.size(), 3u) << "a removed hook still ran";
}

TEST_F(DirectorTest, ReplacingTheSceneReleasesTheOldTree) {
    const std::size_t before = Ref::liveCount();
    struct Leaving : Layer {
        std::vector<std::string>* log = nullptr;
        void onExit() override {
            Layer::onExit();
            log->push_back("old exit");
        }
    };
    struct Entering : Scene {
        std::vector<std::string>* log = nullptr;
        void onEnter() override {
            Scene::onEnter();
            log->push_back("new enter");
        }
    };
    std::vector<std::string> log;
    auto* layer = createWith<Leaving>();
    layer->log = &log;
    scene()->addChild(layer);
    // Each piece gets an endless action, a timer and a touch listener. Any of these left
    // registered could keep its node alive and raise the live count.
    for (int i = 0; i < 20; ++i) {
        Node* piece = Node::create();
        layer->addChild(piece, i % 3);
        piece->runAction(RepeatForever::create(RotateBy::create(1, 90)));
        piece->schedule([](float) {}, 0.01, "tick");
        piece->addTouchListener(TouchListener::create());
    }
    director().step(2);
    auto* next = createWith<Entering>();
    next->log = &log;
    director().replaceScene(next);
    EXPECT_EQ(director().getRunningScene(), scene());  // nothing changes until the frame ends
    director().step();
    // The old tree leaves before the new scene enters.
    EXPECT_EQ(log, (std::vector<std::string>{"old exit", "new enter"}));
    EXPECT_EQ(director().getRunningScene(), next);
    // The old scene was part of the baseline; the new one takes its place.
    EXPECT_EQ(Ref::liveCount(), before);
}

TEST_F(DirectorTest, TheLastReplacementOfAFrameWins) {
    const std::size_t before = Ref::liveCount();
    Scene* first = Scene::create();
    Scene* second = Scene::create();
    // The child makes the passed-over scene a small tree, so the final count also shows that its
    // contents were freed.
    first->addChild(Node::create());
    director().replaceScene(first);
    director().replaceScene(second);
    director().step();
    EXPECT_EQ(director().getRunningScene(), second);
    EXPECT_EQ(Ref::liveCount(), before);
}

TEST_F(DirectorTest, StoppedLoopRunsNoFramesAndTheFirstFrameAfterRestartIsOneInterval) {
    Node* node = addNode();
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 0.001, "tick");
    EXPECT_EQ(director().mainLoop(1.0 / 60), 1);
    // Leaves half a frame over, which the next call's half completes: 1 + 2 + 1 makes four frames.
    EXPECT_EQ(director().mainLoop(2.5 / 60), 2);  // half a frame of time carries over
    EXPECT_EQ(director().mainLoop(0.5 / 60), 1);
    EXPECT_EQ(director().getTotalFrames(), 4u);
    const int ticksBefore = ticks;

    director().stopAnimation();
    EXPECT_EQ(director().mainLoop(1.0 / 60), 0);
    // An explicit step is ignored as well while the loop is stopped.
    director().step(10);
    EXPECT_EQ(director().getTotalFrames(), 4u);

    director().startAnimation();
    EXPECT_EQ(director().mainLoop(3600.0), 1);  // an hour in the background
    EXPECT_EQ(director().getTotalFrames(), 5u);
    EXPECT_NEAR(director().getTotalTime(), 5.0 / 60, 1e-12);
    // Five frames last 5 / 60 = 0.0833 s, which holds 83 whole intervals of 0.001 s. The timer
    // therefore fires several times within one frame to catch up.
    EXPECT_EQ(ticks, 83);  // five frames' worth of 0.001 s, not an hour's
    EXPECT_GT(ticks, ticksBefore);
}

TEST_F(DirectorTest, AHostThatFallsBehindCatchesUpAFewFramesAtATime) {
    EXPECT_EQ(director().mainLoop(1.0 / 60), 1);
    // Half a second is worth 30 frames, but one call runs at most five. The rest is dropped, not
    // saved, as the next call runs a single frame.
    EXPECT_EQ(director().mainLoop(0.5), 5);
    EXPECT_EQ(director().mainLoop(1.0 / 60), 1);
}

TEST_F(DirectorTest, ResetTearsDownScenesTimersAndCaches) {
    Node* node = addNode();
    // After three frames, about 0.05 s, both this timer and the action are still pending, so the
    // reset has to drop them itself.
    node->schedule([](float) {}, 1, "tick");
    node->runAction(MoveBy::create(1, Vec2(1, 1)));
    director().injectKeyReleased(Key::Escape);
    director().step(3);
    director().reset();
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_EQ(director().getTotalFrames(), 0u);
    EXPECT_EQ(director().getScheduler()->timerCount(), 0u);
    EXPECT_EQ(director().getEngineVersion(), "glimmora-engine 1.0");
    EXPECT_EQ(Ref::liveCount(), baseline_);  // the fixture's scene is gone too
}

}  // namespace
