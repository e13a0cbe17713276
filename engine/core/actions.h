#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/core/action.h"

namespace engine {

// --- moves ---

// Moves by a vector; overlapping moves on one node add up.
class MoveBy : public FiniteTimeAction {
public:
    static MoveBy* create(double duration, Vec2 delta);
    MoveBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveBy(double duration, Vec2 delta);
    Vec2 delta_;
    Vec2 start_;
    Vec2 previous_;
};

// Moves to an absolute position, ending exactly there.
class MoveTo : public FiniteTimeAction {
public:
    static MoveTo* create(double duration, Vec2 end);
    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    MoveTo(double duration, Vec2 end);
    Vec2 end_;
    Vec2 start_;
};

// Jumps by a vector in `jumps` hops of `height`, ending at start + vector.
class JumpBy : public FiniteTimeAction {
public:
    static JumpBy* create(double duration, Vec2 delta, float height, int jumps);
    JumpBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    JumpBy(double duration, Vec2 delta, float height, int jumps);
    Vec2 delta_;
    float height_;
    int jumps_;
    Vec2 start_;
    Vec2 previous_;
};

// Absolute control points and end point of a cubic Bézier move.
struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

// Cubic Bézier from the current position to the end point.
class BezierTo : public FiniteTimeAction {
public:
    static BezierTo* create(double duration, const BezierConfig& config);
    BezierTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    BezierTo(double duration, const BezierConfig& config);
    BezierConfig config_;
    Vec2 start_;
};

// --- scale, rotation, opacity ---

class ScaleTo : public FiniteTimeAction {
public:
    static ScaleTo* create(double duration, float scale);
    static ScaleTo* create(double duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo(double duration, float scaleX, float scaleY);
    float endX_;
    float endY_;
    float startX_ = 1;
    float startY_ = 1;
};

// Multiplies the scale the node has when the action starts.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(double duration, float scale);
    static ScaleBy* create(double duration, float scaleX, float scaleY);
    ScaleBy* clone() const override;
    void startWithTarget(Node* target) override;

private:
    ScaleBy(double duration, float scaleX, float scaleY);
    float byX_;
    float byY_;
};

// Turns by an angle in degrees, clockwise positive.
class RotateBy : public FiniteTimeAction {
public:
    static RotateBy* create(double duration, float degrees);
    RotateBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateBy(double duration, float degrees);
    float degrees_;
    float start_ = 0;
};

class FadeTo : public FiniteTimeAction {
public:
    static FadeTo* create(double duration, std::uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(double duration, std::uint8_t opacity);
    std::uint8_t end_;
    std::uint8_t start_ = 255;
};

// Fades to opacity 0.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(double duration);
    FadeOut* clone() const override;

private:
    using FadeTo::FadeTo;
};

// Fades to full opacity.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(double duration);
    FadeIn* clone() const override;

private:
    using FadeTo::FadeTo;
};

// Waits; a zero delay is allowed.
class DelayTime : public FiniteTimeAction {
public:
    static DelayTime* create(double duration);
    DelayTime* clone() const override;
    void update(float) override {}

private:
    using FiniteTimeAction::FiniteTimeAction;
};

// --- instant steps ---

class CallFunc : public FiniteTimeAction {
public:
    static CallFunc* create(std::function<void()> callback);
    CallFunc* clone() const override;
    void update(float t) override;

private:
    explicit CallFunc(std::function<void()> callback);
    std::function<void()> callback_;
};

// Calls back with the node the action runs on.
class CallFuncN : public FiniteTimeAction {
public:
    static CallFuncN* create(std::function<void(Node*)> callback);
    CallFuncN* clone() const override;
    void update(float t) override;

private:
    explicit CallFuncN(std::function<void(Node*)> callback);
    std::function<void(Node*)> callback_;
};

class Show : public FiniteTimeAction {
public:
    static Show* create();
    Show* clone() const override;
    void update(float t) override;
};

class Hide : public FiniteTimeAction {
public:
    static Hide* create();
    Hide* clone() const override;
    void update(float t) override;
};

// Removes the node from its parent, with clean-up.
class RemoveSelf : public FiniteTimeAction {
public:
    static RemoveSelf* create();
    RemoveSelf* clone() const override;
    void update(float t) override;
};

// --- composition ---

// Runs its steps one after another; time left over by a finished step goes to
// the next, and instant steps run in the frame their turn comes. Null steps are ignored.
class Sequence : public FiniteTimeAction {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> steps);
    static Sequence* createWithVector(const std::vector<FiniteTimeAction*>& steps);
    template <class... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest... rest) {
        return createWithVector({first, static_cast<FiniteTimeAction*>(rest)...});
    }

    Sequence* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    explicit Sequence(std::vector<RefPtr<FiniteTimeAction>> steps);
    double localAt(float t) const;  // seconds into the sequence at progress t
    bool waitingAt(float t) const;  // a step at progress t would find the started wait still running
    void restThroughWait();
    std::vector<RefPtr<FiniteTimeAction>> steps_;
    std::size_t current_ = 0;  // first step not yet finished
    double currentBegin_ = 0;  // its start: the finished steps' durations, summed in order
    bool currentStarted_ = false;
    bool currentWaits_ = false;  // the started step is a DelayTime, of this length
    double waitLength_ = 0;
};

// Runs its parts at the same time; lasts as long as the longest. Null parts are ignored.
class Spawn : public FiniteTimeAction {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> parts);
    static Spawn* createWithVector(const std::vector<FiniteTimeAction*>& parts);
    template <class... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest... rest) {
        return createWithVector({first, static_cast<FiniteTimeAction*>(rest)...});
    }

    Spawn* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    explicit Spawn(std::vector<RefPtr<FiniteTimeAction>> parts);
    std::vector<RefPtr<FiniteTimeAction>> parts_;
    std::vector<bool> finished_;
};

// Runs an action `times` times in a row.
class Repeat : public FiniteTimeAction {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);  // null for a null action
    Repeat* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Repeat(FiniteTimeAction* action, unsigned times);
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned finished_ = 0;
    bool innerStarted_ = false;
};

// Runs an action again and again until stopped; an action of zero length
// repeats once per frame.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);  // null for a null action
    RepeatForever* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(double dt) override;
    bool isDone() const override { return false; }

private:
    explicit RepeatForever(FiniteTimeAction* action);
    RefPtr<FiniteTimeAction> inner_;
};

}  // namespace engine
