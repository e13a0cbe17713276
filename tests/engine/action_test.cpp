/*
 * Pins down on which frame the engine's actions start, end and call back, and what happens when
 * nodes are paused, removed or given further actions meanwhile. The director is stepped by hand at
 * a set interval, so time is counted in frames and the results are exact. A common pattern is a
 * Sequence ending in a CallFunc that notes getTotalFrames(), which is then compared with a number
 * worked out from the duration. The parameterised cases run the same durations through moves and
 * waits, because a wait must end on the same frame as a move of equal length. Some tests also
 * compare Ref::liveCount() to show that nodes and actions are released.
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

class Actions : public EngineTest {
protected:
    // Steps until `done` holds; returns the frame it first held on (0 if never within `limit`).
    template <class Done>
    std::uint64_t frameWhen(Done done, int limit = 1000) {
        // Steps before it asks, so the earliest possible answer is the frame after the current
        // one, and 0 is free to mean that the limit ran out.
        for (int i = 0; i < limit; ++i) {
            director().step();
            if (done()) return director().getTotalFrames();
        }
        return 0;
    }
};

struct TimingCase {
    const char* name;
    float duration;
    double frameInterval;
    std::uint64_t frames;  // frames from the start until the end, at this interval
};

class ActionTiming : public Actions, public ::testing::WithParamInterface<TimingCase> {};

// The game's rule timings must hold to the frame: an action of d seconds ends,
// and its sequence's next step runs, on the frame the clock reaches d.
TEST_P(ActionTiming, EndsOnTheFrameTheClockReachesItsDuration) {
    const TimingCase c = GetParam();
    director().setAnimationInterval(c.frameInterval);
    Node* node = addNode();
    node->setPosition(5, 7);
    std::uint64_t calledOn = 0;
    double clockAtCall = 0;
    // The callback comes right after the move, so its frame is the one on which the sequence went
    // on; it must equal the frame on which the node ran out of actions.
    node->runAction(Sequence::create({MoveBy::create(c.duration, Vec2(30, -12)), CallFunc::create([&] {
                                          calledOn = director().getTotalFrames();
                                          clockAtCall = director().getTotalTime();
                                      })}));

    const std::uint64_t endedOn = frameWhen([&] { return node->getNumberOfRunningActions() == 0; });

    EXPECT_EQ(endedOn, c.frames);
    EXPECT_EQ(calledOn, c.frames);
    // The small allowance is needed because durations are floats: 0.15f is slightly more than
    // 0.15, while nine frames of 1/60 s come to 0.15. A strict comparison would ask for a tenth
    // frame.
    EXPECT_GE(clockAtCall, c.duration - 1e-4);
    // One interval earlier the clock must still have been short of the duration: 8/60 = 0.133 for
    // the 0.15 s swap. A duration of 0 ends on frame 1, where the clock one interval earlier reads
    // 0, so the check cannot apply.
    if (c.duration > 0) {
        EXPECT_LT(clockAtCall - c.frameInterval, c.duration - 1e-4) << "a frame late";
    }
    EXPECT_EQ(node->getPosition(), Vec2(35, -5));  // exactly the end value
}

// A wait ends on the frame a move of its length does, first in its sequence or
// after another step, inside a repeat too, and when run alone, where its frames
// are only counted, also across a pause or a second action joining it: the
// frames a wait is not looked at must not move its end.
TEST_P(ActionTiming, AWaitEndsOnTheFrameAMoveOfItsLengthDoes) {
    const TimingCase c = GetParam();
    director().setAnimationInterval(c.frameInterval);
    // Two sets of the same lists, one filled by waits and one by moves. They are declared ahead of
    // the actions because the callbacks write into them long after run() has returned.
    struct Calls {
        std::vector<std::uint64_t> repeated, alone, paused, joined, offStage, poked, stacked;
    } waitCalls, moveCalls;
    std::vector<Node*> pausedNodes, joinedNodes, offStageNodes;
    auto run = [&](Calls& calls, bool waits) {
        // The one place where waits and moves differ; `share` scales the length, so part(1.5)
        // lasts one and a half durations.
        auto part = [&](double share = 1) -> FiniteTimeAction* {
            if (waits) return DelayTime::create(c.duration * share);
            return MoveBy::create(c.duration * share, Vec2(1, 0));
        };
        auto mark = [&](std::vector<std::uint64_t>& into) {
            return CallFunc::create([&into] { into.push_back(director().getTotalFrames()); });
        };
        // Two marks in each of three rounds give six entries, and six durations make this the
        // longest chain in the test.
        addNode()->runAction(
            Repeat::create(Sequence::create({part(), mark(calls.repeated), part(), mark(calls.repeated)}), 3));
        addNode()->runAction(Sequence::create({part(), mark(calls.alone), part(), mark(calls.alone)}));
        pausedNodes.push_back(addNode());
        pausedNodes.back()->runAction(Sequence::create({part(), mark(calls.paused)}));
        joinedNodes.push_back(addNode());
        joinedNodes.back()->runAction(Sequence::create({part(), mark(calls.joined)}));
        offStageNodes.push_back(addNode());
        offStageNodes.back()->runAction(Sequence::create({part(), mark(calls.offStage)}));
        // Given an action by a node stepped before it and by one stepped after it.
        Node* const earlyPoker = addNode();
        Node* const poked = addNode();
        Node* const latePoker = addNode();
        // (run's own lambdas are gone by the time a poke comes)
        auto poke = [&calls, poked, waits, half = c.duration / 2](double after) {
            return Sequence::create(
                {DelayTime::create(after), CallFunc::create([&calls, poked, waits, half] {
                     FiniteTimeAction* const part = waits ? static_cast<FiniteTimeAction*>(DelayTime::create(half))
                                                          : MoveBy::create(half, Vec2(1, 0));
                     poked->runAction(Sequence::create(
                         {part, CallFunc::create([&calls] { calls.poked.push_back(director().getTotalFrames()); })}));
                 })});
        };
        earlyPoker->runAction(poke(c.duration / 3));
        poked->runAction(Sequence::create({part(), mark(calls.poked)}));
        latePoker->runAction(poke(c.duration * 2 / 3));
        Node* const stacked = addNode();
        // Two sequences of different step lengths on one node: a step of one must not disturb the
        // count of the other.
        stacked->runAction(Sequence::create({part(1.5), mark(calls.stacked)}));
        stacked->runAction(Sequence::create({part(), part(), mark(calls.stacked)}));
    };
    run(waitCalls, true);
    run(moveCalls, false);
    // Whole division, so the 9-frame swap is interrupted after 4 frames and the 1-frame case
    // before its first.
    const int half = static_cast<int>(c.frames / 2);
    director().step(half);
    for (Node* node : pausedNodes) director().getActionManager()->pauseTarget(node);
    // Far longer than the test runs, so the second action is still there when the first one ends.
    for (Node* node : joinedNodes) node->runAction(DelayTime::create(100));
    for (Node* node : offStageNodes) {
        // Removal may drop the last reference, so the node is held until it is back on stage.
        // Passing false leaves its actions in place instead of cleaning them up.
        node->retain();
        scene()->removeChild(node, false);
    }
    director().step(5);
    for (Node* node : pausedNodes) director().getActionManager()->resumeTarget(node);
    for (Node* node : offStageNodes) {
        scene()->addChild(node);
        node->release();
    }
    // Brings the total to 6 * frames + 2 whatever came before: 4 + 5 + 47 = 56 for the 9-frame
    // swap. That covers the six-part repeat with two frames to spare.
    director().step(static_cast<int>(6 * c.frames) + 2 - half - 5);
    ASSERT_EQ(moveCalls.repeated.size(), 6u);
    EXPECT_EQ(moveCalls.repeated[0], c.frames);
    EXPECT_EQ(waitCalls.repeated, moveCalls.repeated);
    ASSERT_EQ(moveCalls.alone.size(), 2u);
    EXPECT_EQ(moveCalls.alone[0], c.frames);
    EXPECT_EQ(waitCalls.alone, moveCalls.alone);
    // Five frames passed while the node was paused or off stage, and the end moves by just those
    // five. A joined action must not move it at all.
    EXPECT_EQ(waitCalls.paused, (std::vector<std::uint64_t>{c.frames + 5}));
    EXPECT_EQ(moveCalls.paused, waitCalls.paused);
    EXPECT_EQ(waitCalls.joined, (std::vector<std::uint64_t>{c.frames}));
    EXPECT_EQ(moveCalls.joined, waitCalls.joined);
    EXPECT_EQ(waitCalls.offStage, (std::vector<std::uint64_t>{c.frames + 5}));
    EXPECT_EQ(moveCalls.offStage, waitCalls.offStage);
    // One entry from the node's own sequence and one from each of the two pokes. Their frames are
    // not spelled out; the waits need only agree with the moves.
    ASSERT_EQ(moveCalls.poked.size(), 3u);
    EXPECT_EQ(waitCalls.poked, moveCalls.poked);
    ASSERT_EQ(moveCalls.stacked.size(), 2u);
    EXPECT_EQ(waitCalls.stacked, moveCalls.stacked);
}

// Waits that the frames pass by keep their ends when the frame interval changes
// halfway: they end with moves of their lengths.
TEST_F(Actions, AWaitAcrossAChangeOfTheFrameIntervalEndsWithAMoveOfItsLength) {
    std::vector<std::uint64_t> waitEnds, moveEnds;
    auto mark = [&](std::vector<std::uint64_t>& into) {
        return CallFunc::create([&into] { into.push_back(director().getTotalFrames()); });
    };
    for (const double length : {1.0, 0.5, 2.25}) {
        addNode()->runAction(Sequence::create({DelayTime::create(length), mark(waitEnds)}));
        addNode()->runAction(Sequence::create({MoveBy::create(length, Vec2(3, 0)), mark(moveEnds)}));
    }
    // The clock reads about 0.33 s after these 20 frames, 0.75 s after the 10 slower ones and 2.42
    // s after the last 100. The 0.5 s wait therefore ends in the slow stretch and the other two
    // after it, so a frame count fixed at the start would be wrong for all three.
    director().step(20);
    director().setAnimationInterval(1.0 / 24);
    director().step(10);
    director().setAnimationInterval(1.0 / 60);
    director().step(100);
    ASSERT_EQ(moveEnds.size(), 3u);
    EXPECT_EQ(waitEnds, moveEnds);
}

constexpr double kSixtieth = 1.0 / 60;
constexpr double kGameInterval = 0.016666668;  // the interval the game asks for, as a float

// The frame count is the duration divided by the interval, rounded up: 0.22 s is 13.2 frames and
// ends on 14, 0.18 s is 10.8 and ends on 11. An instant action still needs one step to run. The
// names become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    RuleDurations, ActionTiming,
    ::testing::Values(TimingCase{"Swap", 0.15f, kSixtieth, 9},
                      TimingCase{"SwapAtTheGamesInterval", 0.15f, kGameInterval, 9},
                      TimingCase{"BoomReset", 0.3f, kSixtieth, 18}, TimingCase{"Loading", 1.5f, kGameInterval, 90},
                      TimingCase{"Bounce", 0.1f, kSixtieth, 6}, TimingCase{"ShortFall", 0.22f, kSixtieth, 14},
                      TimingCase{"ShortSlide", 0.18f, kGameInterval, 11}, TimingCase{"Growth", 0.55f, kSixtieth, 33},
                      TimingCase{"StraightMark", 1.0f, kGameInterval, 60}, TimingCase{"Instant", 0.0f, kSixtieth, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Actions, StartedDuringAFrameGetTheirFirstTimeOnTheNextFrame) {
    Node* node = addNode();
    std::uint64_t betweenFrames = 0;
    std::uint64_t fromTimer = 0;
    std::uint64_t fromTouch = 0;
    // Input comes first in a frame, before the actions step.
    TouchListener* listener = TouchListener::create();
    listener->onTouchBegan = [&](Touch*) {
        node->runAction(Sequence::create(
            {DelayTime::create(0.15f), CallFunc::create([&] { fromTouch = director().getTotalFrames(); })}));
        // Only the start of the touch matters here, so the listener declines the rest.
        return false;
    };
    node->addTouchListener(listener);
    // Frame 5's timers start a 0.15 s delay; it must end on frame 5 + 9.
    node->scheduleOnce(
        [&](float) {
            node->runAction(Sequence::create(
                {DelayTime::create(0.15f), CallFunc::create([&] { fromTimer = director().getTotalFrames(); })}));
        },
        5 * kSixtieth, "start");
    director().step(3);
    director().injectTouchBegan(0, Vec2(1, 1));  // delivered on frame 4
    // Started between frames 3 and 4, so frame 4 is the first to give it time and frame 12 the
    // ninth.
    node->runAction(Sequence::create(
        {DelayTime::create(0.15f), CallFunc::create([&] { betweenFrames = director().getTotalFrames(); })}));
    director().step(20);
    EXPECT_EQ(betweenFrames, 3u + 9u);
    // The timer fires within frame 5, so counting begins with frame 6 and ends on 14. The touch is
    // handled in frame 4 ahead of the actions and still may not count that frame, so it ends on 13
    // and not 12.
    EXPECT_EQ(fromTimer, 5u + 9u);
    EXPECT_EQ(fromTouch, 4u + 9u);
}

TEST_F(Actions, SequenceRunsStepsInOrderWithInstantStepsInTheFrameTheirTurnComes) {
    Node* node = addNode();
    std::vector<std::pair<std::string, std::uint64_t>> calls;
    auto mark = [&](const std::string& name) {
        return CallFunc::create([&calls, name] { calls.emplace_back(name, Director::instance().getTotalFrames()); });
    };
    // The null entry in the middle is passed over and does not end the list: the steps after it
    // are expected to run.
    node->runAction(Sequence::create(
        mark("a"), DelayTime::create(0.1f), mark("b"), nullptr, DelayTime::create(0), mark("c"),
        Spawn::create({ScaleTo::create(0.2f, 2.0f), Sequence::create({DelayTime::create(0.05f), mark("in spawn")})}),
        mark("d"), Hide::create(), mark("e")));
    director().step(40);

    // The 0.1 s delay ends on frame 6, and the delay of 0 adds no frame, so "b" and "c" share it.
    // The spawn starts at 0.1 s: its inner mark comes at 0.15 s, frame 9, and its longest part
    // ends at 0.3 s, frame 18. The instant steps after it run in that same frame.
    const std::vector<std::pair<std::string, std::uint64_t>> expected = {{"a", 1},        {"b", 6},  {"c", 6},
                                                                         {"in spawn", 9}, {"d", 18}, {"e", 18}};
    EXPECT_EQ(calls, expected);
    EXPECT_FALSE(node->isVisible());
    EXPECT_FLOAT_EQ(node->getScale(), 2.0f);
}

TEST_F(Actions, RepeatForeverKeepsItsPeriodWithoutDrift) {
    director().setAnimationInterval(kGameInterval);
    Node* node = addNode();
    std::vector<std::uint64_t> frames;
    node->runAction(RepeatForever::create(Sequence::create(
        {DelayTime::create(0.5f), CallFunc::create([&] { frames.push_back(director().getTotalFrames()); })})));
    director().step(600);
    ASSERT_EQ(frames.size(), 20u);
    // Each round is 30 frames, and 600 frames hold 20 of them. The interval is a shade over 1/60
    // s, so errors carried from round to round would show as a late or early frame in the later
    // ones.
    for (std::size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(frames[i], 30 * (i + 1)) << "round " << i;
}

TEST_F(Actions, RepeatRunsItsActionTheGivenNumberOfTimes) {
    Node* node = addNode();
    int calls = 0;
    node->runAction(
        Repeat::create(Sequence::create({MoveBy::create(0.1f, Vec2(1, 0)), CallFunc::create([&] { ++calls; })}), 3));
    // The rounds end on frames 6, 12 and 18, so 17 frames complete two and the next one completes
    // the third.
    director().step(17);
    EXPECT_EQ(calls, 2);
    director().step(1);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(node->getPositionX(), 3.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, OverlappingMovesAddUpAndMoveToLandsOnItsTarget) {
    Node* moved = addNode();
    moved->runAction(MoveBy::create(0.1f, Vec2(10, 0)));
    moved->runAction(MoveBy::create(0.2f, Vec2(0, 20)));
    // A jump ends at the height it started from, so it adds its 4 to x and nothing to y: 10 + 4 =
    // 14 and 20 + 0 = 20.
    moved->runAction(JumpBy::create(0.15f, Vec2(4, 0), 8, 1));
    Node* placed = addNode();
    placed->runAction(MoveTo::create(0.2f, Vec2(100, 50)));
    // Works on the same node for the first 6 of the 12 frames; the longer MoveTo must still land
    // exactly on its own target.
    placed->runAction(BezierTo::create(0.1f, BezierConfig{Vec2(0, 30), Vec2(20, 30), Vec2(20, 0)}));
    director().step(12);
    EXPECT_NEAR(moved->getPositionX(), 14, 1e-4);
    EXPECT_NEAR(moved->getPositionY(), 20, 1e-4);
    EXPECT_EQ(placed->getPosition(), Vec2(100, 50));
}

TEST_F(Actions, ScaleRotateAndFadeEndExactlyOnTheirValues) {
    Node* node = addNode();
    node->setScale(0.5f);
    // ScaleBy multiplies the scale the node has at the start: 0.5 * 3 = 1.5 and 0.5 * 2 = 1. The
    // fade is done after 6 frames and the scaling after 18.
    node->runAction(
        Spawn::create({ScaleBy::create(0.3f, 3.0f, 2.0f), RotateBy::create(0.2f, 90), FadeTo::create(0.1f, 40)}));
    director().step(6);
    EXPECT_EQ(node->getOpacity(), 40);
    director().step(12);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 1.0f);
    EXPECT_FLOAT_EQ(node->getRotation(), 90.0f);
    node->runAction(Sequence::create({FadeOut::create(0.1f), FadeIn::create(0.1f)}));
    director().step(6);
    EXPECT_EQ(node->getOpacity(), 0);
    director().step(6);
    // FadeIn goes to full opacity and not back to the 40 the node had before the pair.
    EXPECT_EQ(node->getOpacity(), 255);
}

TEST_F(Actions, TagsFindAndStopOneAction) {
    Node* node = addNode();
    // runAction returns the running action, which allows the tag to be set after the start. It is
    // stopped before the first step, so the node must not have moved after 10 frames.
    Action* nudge = node->runAction(RepeatForever::create(MoveBy::create(0.1f, Vec2(1, 0))));
    nudge->setTag(9999);
    node->runAction(ScaleTo::create(1, 2));
    EXPECT_EQ(node->getActionByTag(9999), nudge);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    node->stopActionByTag(9999);
    EXPECT_EQ(node->getActionByTag(9999), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    director().step(10);
    EXPECT_EQ(node->getPositionX(), 0.0f);
}

TEST_F(Actions, ActionsOfANodeOffStageWaitUntilItEnters) {
    // The dialog has no parent yet, so this reference keeps it alive through the frames before it
    // joins the scene.
    const RefPtr<Node> dialog(Node::create());
    bool slidIn = false;
    dialog->runAction(Sequence::create({MoveBy::create(0.3f, Vec2(480, 0)), CallFunc::create([&] { slidIn = true; })}));
    director().step(30);
    EXPECT_EQ(dialog->getPositionX(), 0.0f);
    scene()->addChild(dialog.get());
    // The 0.3 s move takes 18 frames counted from the entry; the 30 frames spent off stage count
    // for nothing.
    director().step(17);
    EXPECT_FALSE(slidIn);
    director().step(1);
    EXPECT_TRUE(slidIn);
    EXPECT_EQ(dialog->getPositionX(), 480.0f);
}

TEST_F(Actions, PauseAllPausesExactlyTheNodesRunningActionsAndResumeRestoresThem) {
    Node* busyA = addNode();
    Node* busyB = addNode();
    Node* idle = addNode();
    const RefPtr<Node> offStage(Node::create());
    busyA->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
    busyB->runAction(RepeatForever::create(RotateBy::create(0.5f, 360)));
    offStage->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
    director().step(10);

    // The list names exactly the nodes that were stopped, in the order they started. The idle node
    // has no action and the other is off stage, so neither belongs in it; handing the list back
    // later resumes no one else.
    RetainList<Node> paused = director().getActionManager()->pauseAllRunningActions();
    ASSERT_EQ(paused.size(), 2u);
    EXPECT_EQ(paused[0], busyA);
    EXPECT_EQ(paused[1], busyB);

    // The loading screen's delay starts after the pause and must still run.
    bool loadingDone = false;
    idle->runAction(Sequence::create({DelayTime::create(0.2f), CallFunc::create([&] { loadingDone = true; })}));
    const Vec2 frozenAt = busyA->getPosition();
    director().step(12);
    EXPECT_TRUE(loadingDone);
    EXPECT_EQ(busyA->getPosition(), frozenAt);
    EXPECT_EQ(busyA->getNumberOfRunningActions(), 1u);  // paused actions still count

    director().getActionManager()->resumeTarget(nullptr);
    director().getActionManager()->resumeTarget(idle);  // nothing paused there: no effect
    director().getActionManager()->resumeTargets(paused);
    // Ten of the move's 30 frames ran before the pause, so 19 more leave it one short and the next
    // one finishes it.
    director().step(19);
    EXPECT_LT(busyA->getPositionX(), 30.0f);
    director().step(1);
    EXPECT_EQ(busyA->getPositionX(), 30.0f);  // 10 + 20 running frames: the pause added no time
    EXPECT_FALSE(director().getActionManager()->isTargetPaused(busyB));
}

TEST_F(Actions, CallbackMayRemoveItsNodeOrAnAncestorAndKeepUsingIt) {
    const std::size_t before = Ref::liveCount();
    Node* panel = addNode();
    // 600 units in 10 s is 60 a second, so the panel has moved 6 units by the time the button's
    // callback runs on frame 6. It steps ahead of the button, having started first, and the sum of
    // both positions is read after the removal.
    panel->runAction(MoveBy::create(10, Vec2(600, 0)));
    Node* button = addNode(panel);
    bool laterStepRan = false;
    Vec2 readAfterRemoval;
    button->runAction(Sequence::create({DelayTime::create(0.1f), CallFuncN::create([&](Node* self) {
                                            // Removing the panel lets go of the button whose
                                            // callback is running. Both have to stay usable until
                                            // the frame is over, which the reads and the
                                            // setPosition below rely on.
                                            panel->removeFromParent();  // the only owner of both
                                            readAfterRemoval = self->getPosition() + panel->getPosition();
                                            self->setPosition(1, 1);
                                        }),
                                        CallFunc::create([&] { laterStepRan = true; })}));
    director().step(10);
    EXPECT_FALSE(laterStepRan);  // the clean-up stopped the rest of the sequence
    EXPECT_NEAR(readAfterRemoval.x, 6, 1e-3);
    EXPECT_EQ(Ref::liveCount(), before);  // panel, button and their actions are gone after the frame
}

// A node whose actions were all stopped starts over at the back of the order
// when it gets a new one, even within the frame that stopped them.
TEST_F(Actions, ANodeStoppedAndRestartedInOneFrameStepsAfterTheOthers) {
    Node* first = addNode();
    Node* second = addNode();
    std::vector<std::string> log;
    first->runAction(DelayTime::create(10));
    // The callback runs in frame 1, after `first` has stepped, so the new delay gets its first
    // time in frame 2 and ends there. The delay of two frames in this sequence counts from the
    // start and ends in frame 2 as well. Both log in the same frame, so the order of the log is
    // the order in which the nodes step.
    second->runAction(
        Sequence::create({CallFunc::create([&] {
                              first->stopAllActions();
                              first->runAction(Sequence::create(
                                  {DelayTime::create(kSixtieth), CallFunc::create([&] { log.push_back("first"); })}));
                          }),
                          DelayTime::create(2 * kSixtieth),  // ends in the same frame as first's
                          CallFunc::create([&] { log.push_back("second"); })}));
    director().step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"second", "first"}));
}

TEST_F(Actions, RemoveSelfEndsASequenceAndReleasesTheNode) {
    const std::size_t before = Ref::liveCount();
    Node* praise = addNode();
    praise->runAction(Sequence::create({FadeOut::create(0.2f), RemoveSelf::create()}));
    director().step(12);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
    // The scene held the node and the node's sequence removes it, so a count back at `before`
    // shows that neither keeps the other alive.
    EXPECT_EQ(Ref::liveCount(), before);
}

TEST_F(Actions, AnActionRunOnASecondNodeRunsAsACopy) {
    Node* first = addNode();
    Node* second = addNode();
    MoveBy* move = MoveBy::create(0.1f, Vec2(5, 0));
    first->runAction(move);
    // The returned pointer is the action that really runs on the second node. Anyone who wants to
    // tag or stop it must use this one and not `move`, which belongs to the first node.
    Action* copy = second->runAction(move);
    EXPECT_NE(copy, move);
    director().step(6);
    EXPECT_EQ(first->getPositionX(), 5.0f);
    EXPECT_EQ(second->getPositionX(), 5.0f);
}

}  // namespace
