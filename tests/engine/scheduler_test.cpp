#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/retain_list.h"
#include "engine/core/actions.h"
#include "engine/core/input.h"
#include "engine_fixture.h"

namespace {

using namespace engine;
using enginetest::EngineTest;

class Scheduling : public EngineTest {};

struct CatchUpCase {
    const char* name;
    double timerInterval;
    double frameInterval;
    int wantedTicks;
    std::uint64_t frameOfLastWantedTick;
};

class TimerCatchUp : public Scheduling, public ::testing::WithParamInterface<CatchUpCase> {};

// Sub-frame timers fire once per whole interval elapsed: the level's end delay
// of 1301 ticks of 0.001 s is 1.301 s of play, not 1301 frames.
TEST_P(TimerCatchUp, FiresOncePerWholeIntervalElapsed) {
    const CatchUpCase c = GetParam();
    director().setAnimationInterval(c.frameInterval);
    Node* node = addNode();
    int ticks = 0;
    std::uint64_t reachedOn = 0;
    double dtSeen = 0;
    node->schedule(
        [&](float dt) {
            dtSeen = dt;
            if (++ticks == c.wantedTicks) reachedOn = director().getTotalFrames();
        },
        c.timerInterval, "tick");
    director().step(int(c.frameOfLastWantedTick) - 1);
    EXPECT_LT(ticks, c.wantedTicks);
    director().step(1);
    EXPECT_EQ(reachedOn, c.frameOfLastWantedTick);
    EXPECT_GE(director().getTotalTime(), c.wantedTicks * c.timerInterval - 1e-6);
    const double dtWanted = c.timerInterval > 0 ? c.timerInterval : c.frameInterval;
    EXPECT_FLOAT_EQ(dtSeen, float(dtWanted));
}

INSTANTIATE_TEST_SUITE_P(GameTimers, TimerCatchUp,
                         ::testing::Values(CatchUpCase{"EndDelay", 0.001, 1.0 / 60, 1301,
                                                       79},  // 78 frames hold 1300 ticks
                                           CatchUpCase{"EndDelayInFloats", 0.001f, 0.016666668f, 1301, 79},
                                           CatchUpCase{"FirstThirteenHundred", 0.001, 1.0 / 60, 1300, 78},
                                           CatchUpCase{"CellBooming", 0.01f, 1.0 / 60, 31, 19},
                                           CatchUpCase{"LevelClock", 1.0, 0.016666668f, 3, 180},
                                           CatchUpCase{"EveryFrame", 0.0, 1.0 / 60, 5, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Scheduling, ThousandthTimerCountsExactlyOverALongRun) {
    Node* node = addNode();
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 0.001f, "tick");
    director().step(6000);  // 100 s
    EXPECT_EQ(ticks, 100000);
}

// A gated timer stands for a tick that does nothing while its flag is down.
// It must call on the very frames a twin would whose callback looks at the
// flag itself: raised between frames, lowered by its own call halfway through
// a frame's catch-up, raised by an earlier or a later timer of the same frame,
// its node paused or taken off stage meanwhile, after thousands of ticks gated,
// across a change of the frame interval.
class GatedTimer : public Scheduling, public ::testing::WithParamInterface<double> {};

TEST_P(GatedTimer, CallsOnTheFramesATwinThatLooksAtTheFlagItselfDoes) {
    const double interval = GetParam();
    const RefPtr<Node> node(Node::create());
    scene()->addChild(node.get());
    struct Tick {
        Gate flag;
        int callsLeft = 0;  // lowers the flag after this many calls
        std::vector<std::uint64_t> frames;
        void call(const std::uint64_t frame) {
            frames.push_back(frame);
            if (--callsLeft == 0) flag = false;
        }
    };
    Tick twin, gated;
    const auto raise = [&](const int calls) {
        twin.flag = true;
        gated.flag = true;
        twin.callsLeft = gated.callsLeft = calls;
    };
    const auto frame = [&] { return director().getTotalFrames(); };
    // Raises both flags from inside the frame, before the ticks are walked.
    node->schedule(
        [&](float) {
            if (frame() % 97 == 0) raise(3);
        },
        0, "raiser");
    node->schedule(
        [&](float) {
            if (twin.flag) twin.call(frame());
        },
        interval, "twin");
    node->schedule([&](float) { gated.call(frame()); }, interval, "gated", &gated.flag);
    // Raises them after the ticks of its frame were walked.
    node->schedule(
        [&](float) {
            if (frame() % 89 == 0) raise(2);
        },
        0, "late raiser");

    director().step(50);
    raise(4);
    director().step(40);
    raise(1);
    director().step(1);
    director().getScheduler()->pauseTarget(node.get());
    director().step(13);
    raise(5);
    director().step(7);
    director().getScheduler()->resumeTarget(node.get());
    director().step(29);
    scene()->removeChild(node.get(), false);
    director().step(11);
    scene()->addChild(node.get());
    director().step(3000);
    raise(2);
    director().step(5);
    director().setAnimationInterval(1.0 / 30);
    director().step(200);
    director().setAnimationInterval(1.0 / 60);
    director().step(200);

    EXPECT_GE(twin.frames.size(), 40u);
    EXPECT_EQ(gated.frames, twin.frames);
}

std::string gatedTimerName(const ::testing::TestParamInfo<double>& info) {
    static const std::vector<std::string> kNames = {"CellBooming", "Thousandth", "Twentieth", "OneFrame", "EveryFrame"};
    return kNames[info.index];
}

INSTANTIATE_TEST_SUITE_P(Intervals, GatedTimer, ::testing::Values(0.01f, 0.001, 0.05, 1.0 / 60, 0.0), gatedTimerName);

TEST_F(Scheduling, OneShotTimerFiresOnceAfterItsDelay) {
    Node* node = addNode();
    std::vector<std::uint64_t> frames;
    node->scheduleOnce([&](float) { frames.push_back(director().getTotalFrames()); }, 0.5, "once");
    EXPECT_TRUE(node->isScheduled("once"));
    director().step(100);
    EXPECT_EQ(frames, std::vector<std::uint64_t>{30});
    EXPECT_FALSE(node->isScheduled("once"));
}

TEST_F(Scheduling, UpdatesRunInTheOrderTheyWereScheduled) {
    struct Recorder : Node {
        std::vector<std::string>* log = nullptr;
        void update(float) override { log->push_back(getName()); }
    };
    std::vector<std::string> log;
    auto make = [&](const std::string& name) {
        auto* node = createWith<Recorder>();
        node->setName(name);
        node->log = &log;
        return node;
    };
    Recorder* second = make("second");
    Recorder* first = make("first");
    scene()->addChild(second, 5);
    scene()->addChild(first, -5);
    first->scheduleUpdate();
    second->scheduleUpdate();
    first->scheduleUpdate();  // once is enough
    director().step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "first", "second"}));
    first->unscheduleUpdate();
    log.clear();
    director().step(1);
    EXPECT_EQ(log, std::vector<std::string>{"second"});
}

// A gated update is skipped while its flag is down and, raised again, runs in
// the place it was scheduled in, from the frame the flag is found up.
TEST_F(Scheduling, AGatedUpdateSkipsFramesWithItsFlagDownAndKeepsItsPlace) {
    struct Recorder : Node {
        std::vector<std::string>* log = nullptr;
        Gate* lowerAfter = nullptr;  // the node lowers this flag from its own update
        void update(float) override {
            log->push_back(getName());
            if (lowerAfter) *lowerAfter = false;
        }
    };
    std::vector<std::string> log;
    Gate flag;
    flag = true;
    auto make = [&](const std::string& name) {
        auto* node = createWith<Recorder>();
        node->setName(name);
        node->log = &log;
        scene()->addChild(node);
        return node;
    };
    Recorder* gated = make("gated");
    Recorder* raiser = make("raiser");
    gated->scheduleUpdate(&flag);
    raiser->scheduleUpdate();
    gated->lowerAfter = &flag;
    director().step(3);  // it ran once and lowered its flag
    EXPECT_EQ(log, (std::vector<std::string>{"gated", "raiser", "raiser", "raiser"}));

    log.clear();
    flag = true;
    gated->lowerAfter = nullptr;
    director().step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"gated", "raiser", "gated", "raiser"}));
}

TEST_F(Scheduling, TimersOfANodeOffStageStartWhenItEntersAndPauseWhenItLeaves) {
    const RefPtr<Node> clock(Node::create());
    int seconds = 0;
    clock->schedule([&](float) { ++seconds; }, 1.0, "clock");
    director().step(120);
    EXPECT_EQ(seconds, 0);

    scene()->addChild(clock.get());
    director().step(90);
    EXPECT_EQ(seconds, 1);

    scene()->removeChild(clock.get(), false);  // off stage without clean-up: paused, not forgotten
    director().step(300);
    EXPECT_EQ(seconds, 1);
    scene()->addChild(clock.get());
    director().step(30);
    EXPECT_EQ(seconds, 2);  // 90 + 30 frames on stage
}

TEST_F(Scheduling, ANodeMayRemoveItselfOrOthersDuringItsUpdate) {
    struct Blast : Node {
        Node* victim = nullptr;
        int updates = 0;
        void update(float) override {
            ++updates;
            if (victim) victim->removeFromParent();
            removeFromParent();                    // nothing else holds it
            setPosition(Vec2(float(updates), 0));  // still usable until the frame ends
        }
    };
    struct Counter : Node {
        int updates = 0;
        void update(float) override { ++updates; }
    };
    const std::size_t before = Ref::liveCount();
    auto* blast = createWith<Blast>();
    auto* later = createWith<Counter>();
    blast->victim = later;
    scene()->addChild(blast);
    scene()->addChild(later);
    blast->scheduleUpdate();
    later->scheduleUpdate();
    int ticksAfterRemoval = 0;
    later->schedule([&](float) { ++ticksAfterRemoval; }, 0.001, "tick");

    director().step(3);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
    EXPECT_EQ(ticksAfterRemoval, 0);
    EXPECT_EQ(Ref::liveCount(), before);
    EXPECT_EQ(director().getScheduler()->updateCount(), 0u);
    EXPECT_EQ(director().getScheduler()->timerCount(), 0u);
}

TEST_F(Scheduling, ATimerMayUnscheduleOrRescheduleItself) {
    Node* node = addNode();
    int ticks = 0;
    node->schedule(
        [&](float) {
            if (++ticks == 3) node->unschedule("tick");
        },
        0.001, "tick");
    int rescheduled = 0;
    node->schedule(
        [&](float) {
            ++rescheduled;
            node->schedule([&](float) { rescheduled += 100; }, 1.0, "again");
        },
        0.001, "again");
    director().step(61);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(rescheduled, 101);  // the first call replaced the catch-up run with a 1 s timer
}

// The closure that replaces itself is still running: it must survive its own
// replacement until it returns, and the new one takes over from the next call.
TEST_F(Scheduling, AnEveryFrameTimerMayReplaceItselfWhileItRuns) {
    Node* node = addNode();
    std::vector<std::string> calls;
    const std::string oldName = "the first callback, long enough to live on the heap";
    node->schedule(
        [&, oldName](float) {
            if (calls.size() == 1) node->schedule([&](float) { calls.push_back("new"); }, 0.0, "frame");
            calls.push_back(oldName.substr(0, 9));  // reads its own capture after the replacement
        },
        0.0, "frame");
    director().step(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"the first", "the first", "new", "new"}));
}

// Many timers and updates scheduled from one callback grow the lists while the
// frame walks them; none of them runs before the next frame, each then runs once a frame.
TEST_F(Scheduling, WorkScheduledInsideAFrameWaitsForTheNextFrame) {
    struct Counter : Node {
        int updates = 0;
        void update(float) override { ++updates; }
    };
    Node* spawner = addNode();
    std::vector<Counter*> counters;
    std::vector<int> ticks(40, 0);
    spawner->scheduleOnce(
        [&](float) {
            for (std::size_t i = 0; i < ticks.size(); ++i) {
                auto* counter = createWith<Counter>();
                scene()->addChild(counter);
                counter->scheduleUpdate();
                counter->schedule([&ticks, i](float) { ++ticks[i]; }, 0.0, "tick");
                counters.push_back(counter);
            }
        },
        0.0, "spawn");
    director().step(1);
    ASSERT_EQ(counters.size(), ticks.size());
    EXPECT_EQ(counters.front()->updates + counters.back()->updates, 0);
    EXPECT_EQ(ticks.front() + ticks.back(), 0);
    director().step(3);
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_EQ(counters[i]->updates, 3) << i;
        EXPECT_EQ(ticks[i], 3) << i;
    }
}

// Replacing the scene must stop every node of the old tree, even one a game
// list still holds, or an old cell's tick writes into the next level.
TEST_F(Scheduling, ReplacedSceneStopsTimersOfNodesAListStillHolds) {
    const std::size_t before = Ref::liveCount();
    RetainList<Node> cells;
    int oldTicks = 0;
    bool oldActionEnded = false;
    for (int i = 0; i < 3; ++i) {
        Node* cell = addNode();
        cell->schedule([&](float) { ++oldTicks; }, 0.01, "booming");
        cell->scheduleUpdate();
        cell->runAction(Sequence::create({DelayTime::create(1), CallFunc::create([&] { oldActionEnded = true; })}));
        cell->addTouchListener(TouchListener::create());
        cells.pushBack(cell);
    }
    director().step(10);
    const int ticksBeforeReplace = oldTicks;

    director().replaceScene(Scene::create());
    director().step(1);  // the old scene still runs its timers in the frame that replaces it
    const int ticksAtReplace = oldTicks;
    EXPECT_GT(ticksAtReplace, ticksBeforeReplace);
    director().step(120);
    EXPECT_EQ(oldTicks, ticksAtReplace);
    EXPECT_FALSE(oldActionEnded);
    for (Node* cell : cells) {
        EXPECT_FALSE(cell->isRunning());
        EXPECT_EQ(cell->getNumberOfRunningActions(), 0u);
        EXPECT_TRUE(cell->getTouchListeners().empty());
    }
    EXPECT_EQ(director().getScheduler()->timerCount(), 0u);

    cells.clear();
    // Only the new scene is left of everything the test made.
    EXPECT_EQ(Ref::liveCount(), before);
}

}  // namespace
