/*
 * Turns progress values into changes on a node: movement, scale, rotation, opacity, visibility,
 * callbacks, and the containers that run other actions. startWithTarget() records the node's state
 * at that moment and update() computes the new state from that record and t. Sequence, Spawn and
 * Repeat convert their own t back to seconds, derive each child's progress through partProgress()
 * and call the child's update() directly, while RepeatForever steps its child on the child's own
 * clock. A child's update() may stop the whole tree and clear target_, so containers check it
 * again after such calls. Running state lives in the action, so clone() builds fresh children.
 */
#include "engine/core/actions.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The create() functions hand out their result this way: the autorelease pool will drop a
// reference later, so whoever keeps the action must hold a RefPtr to it, as nonNull() and the
// ActionManager do.
template <class T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

// The end value is returned as it is at t = 1, because from + (to - from) can miss it by a
// rounding error.
Vec2 lerp(Vec2 from, Vec2 to, float t) { return t >= 1 ? to : from + (to - from) * t; }

float lerp(float from, float to, float t) { return t >= 1 ? to : from + (to - from) * t; }

// Progress of a part that starts `begin` seconds into its parent and lasts `length`.
float partProgress(double local, double begin, double length) {
    // A part of no length counts as finished at once, which also keeps the division below away
    // from zero. The slack lets a part end when summed frame times fall a hair short. With begin 2
    // and length 0.5, local 2.25 gives 0.5, local 2.49995 already gives 1, and local 1 is clamped
    // to 0.
    if (length <= kTimeEpsilon || local >= begin + length - kTimeEpsilon) return 1.0f;
    return float(std::clamp((local - begin) / length, 0.0, 1.0));
}

// Drops null entries so the containers can dereference their children unchecked, and takes the
// references that keep the children alive as long as the container.
std::vector<RefPtr<FiniteTimeAction>> nonNull(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<RefPtr<FiniteTimeAction>> kept;
    for (FiniteTimeAction* action : actions)
        if (action) kept.emplace_back(action);
    return kept;
}

// The copies are held only by the autorelease pool until createWithVector() wraps them in RefPtrs,
// so the result is to be passed on at once.
std::vector<FiniteTimeAction*> clones(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    std::vector<FiniteTimeAction*> copies;
    for (const RefPtr<FiniteTimeAction>& action : actions) copies.push_back(action->clone());
    return copies;
}

}  // namespace

// --- MoveBy ---

MoveBy::MoveBy(double duration, Vec2 delta) : FiniteTimeAction(duration), delta_(delta) {}

MoveBy* MoveBy::create(double duration, Vec2 delta) { return autoreleased(new MoveBy(duration, delta)); }

MoveBy* MoveBy::clone() const { return create(getDuration(), delta_); }

void MoveBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // Both start equal, so the first update() sees as foreign only what moved the node after this
    // point.
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    // Whatever else moved the node since our last step shifts our path too,
    // so overlapping moves add up.
    start_ += target_->getPosition() - previous_;
    // With delta 10 and start 0, t = 0.5 puts the node at 5. If another action then moves it to 8,
    // the next update raises start_ to 3, and t = 1 ends at 13.
    const Vec2 now = start_ + delta_ * t;
    target_->setPosition(now);
    previous_ = now;
}

// --- MoveTo ---

MoveTo::MoveTo(double duration, Vec2 end) : FiniteTimeAction(duration), end_(end) {}

MoveTo* MoveTo::create(double duration, Vec2 end) { return autoreleased(new MoveTo(duration, end)); }

MoveTo* MoveTo::clone() const { return create(getDuration(), end_); }

void MoveTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getPosition();
}

// Sets an absolute position from the recorded start, so unlike MoveBy it overwrites whatever else
// moved the node in the meantime.
void MoveTo::update(float t) { target_->setPosition(lerp(start_, end_, t)); }

// --- JumpBy ---

JumpBy::JumpBy(double duration, Vec2 delta, float height, int jumps)
    : FiniteTimeAction(duration), delta_(delta), height_(height), jumps_(std::max(1, jumps)) {}

JumpBy* JumpBy::create(double duration, Vec2 delta, float height, int jumps) {
    return autoreleased(new JumpBy(duration, delta, height, jumps));
}

JumpBy* JumpBy::clone() const { return create(getDuration(), delta_, height_, jumps_); }

void JumpBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void JumpBy::update(float t) {
    // The fraction of the current jump, from 0 up to 1. At the end it is forced to 0 so the node
    // lands without any lift.
    const float hop = t >= 1 ? 0.0f : std::fmod(t * float(jumps_), 1.0f);
    // A parabola that is 0 at both ends of a jump and reaches height_ in its middle. With 2 jumps,
    // t = 0.25 gives hop 0.5 and lift height_ * 4 * 0.5 * 0.5 = height_.
    const float lift = height_ * 4 * hop * (1 - hop);
    // Same correction as in MoveBy::update(). previous_ holds the position with the lift included,
    // so our own hop is not mistaken for outside movement.
    start_ += target_->getPosition() - previous_;
    const Vec2 now = t >= 1 ? start_ + delta_ : start_ + Vec2(delta_.x * t, delta_.y * t + lift);
    target_->setPosition(now);
    previous_ = now;
}

// --- BezierTo ---

BezierTo::BezierTo(double duration, const BezierConfig& config) : FiniteTimeAction(duration), config_(config) {}

BezierTo* BezierTo::create(double duration, const BezierConfig& config) {
    return autoreleased(new BezierTo(duration, config));
}

BezierTo* BezierTo::clone() const { return create(getDuration(), config_); }

void BezierTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getPosition();
}

void BezierTo::update(float t) {
    // Skips the polynomial so the node ends exactly on endPosition.
    if (t >= 1) {
        target_->setPosition(config_.endPosition);
        return;
    }
    // Cubic Bezier weights, which add up to 1: at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
    // The control points and the end are used as positions, not as offsets from start_.
    const float u = 1 - t;
    const Vec2 point = start_ * (u * u * u) + config_.controlPoint1 * (3 * u * u * t) +
                       config_.controlPoint2 * (3 * u * t * t) + config_.endPosition * (t * t * t);
    target_->setPosition(point);
}

// --- ScaleTo / ScaleBy ---

ScaleTo::ScaleTo(double duration, float scaleX, float scaleY) : FiniteTimeAction(duration), endX_(scaleX), endY_(scaleY) {}

ScaleTo* ScaleTo::create(double duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(double duration, float scaleX, float scaleY) {
    return autoreleased(new ScaleTo(duration, scaleX, scaleY));
}

ScaleTo* ScaleTo::clone() const { return create(getDuration(), endX_, endY_); }

void ScaleTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    target_->setScaleX(lerp(startX_, endX_, t));
    target_->setScaleY(lerp(startY_, endY_, t));
}

ScaleBy::ScaleBy(double duration, float scaleX, float scaleY)
    : ScaleTo(duration, scaleX, scaleY), byX_(scaleX), byY_(scaleY) {}

ScaleBy* ScaleBy::create(double duration, float scale) { return create(duration, scale, scale); }

ScaleBy* ScaleBy::create(double duration, float scaleX, float scaleY) {
    return autoreleased(new ScaleBy(duration, scaleX, scaleY));
}

// Passes the factors and not endX_ and endY_, which startWithTarget() overwrites with absolute
// scales.
ScaleBy* ScaleBy::clone() const { return create(getDuration(), byX_, byY_); }

// The base call must come first, since it records the start scales that the ends are computed
// from. A node at scale 2 with factor 1.5 ends at 3, and ScaleTo::update() does the rest. Starting
// again multiplies the scale the node has by then.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

// --- RotateBy ---

RotateBy::RotateBy(double duration, float degrees) : FiniteTimeAction(duration), degrees_(degrees) {}

RotateBy* RotateBy::create(double duration, float degrees) { return autoreleased(new RotateBy(duration, degrees)); }

RotateBy* RotateBy::clone() const { return create(getDuration(), degrees_); }

void RotateBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getRotation();
}

// Measured from the recorded rotation, so rounding does not build up over frames, but rotation
// applied by others while this runs is overwritten.
void RotateBy::update(float t) { target_->setRotation(start_ + degrees_ * t); }

// --- FadeTo / FadeOut / FadeIn ---

FadeTo::FadeTo(double duration, std::uint8_t opacity) : FiniteTimeAction(duration), end_(opacity) {}

FadeTo* FadeTo::create(double duration, std::uint8_t opacity) { return autoreleased(new FadeTo(duration, opacity)); }

FadeTo* FadeTo::clone() const { return create(getDuration(), end_); }

void FadeTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    const float value = lerp(float(start_), float(end_), t);
    // Rounds to nearest, where a plain cast would cut off the fraction: halfway from 0 to 255 is
    // 127.5, which becomes 128. The clamp keeps the value within what the 8-bit opacity can hold.
    target_->setOpacity(std::uint8_t(std::lround(std::clamp(value, 0.0f, 255.0f))));
}

FadeOut* FadeOut::create(double duration) { return autoreleased(new FadeOut(duration, 0)); }

// Clones through its own create(), as the inherited clone() would return a plain FadeTo.
FadeOut* FadeOut::clone() const { return create(getDuration()); }

FadeIn* FadeIn::create(double duration) { return autoreleased(new FadeIn(duration, 255)); }

FadeIn* FadeIn::clone() const { return create(getDuration()); }

// --- DelayTime ---

DelayTime* DelayTime::create(double duration) { return autoreleased(new DelayTime(duration)); }

DelayTime* DelayTime::clone() const { return create(getDuration()); }

// --- instant steps ---

CallFunc::CallFunc(std::function<void()> callback) : callback_(std::move(callback)) {}

CallFunc* CallFunc::create(std::function<void()> callback) { return autoreleased(new CallFunc(std::move(callback))); }

// Copies the callback, so objects it captured by value are copied too, while captured pointers and
// references still lead to the same objects.
CallFunc* CallFunc::clone() const { return create(callback_); }

void CallFunc::update(float) {
    // Calling an empty std::function would throw, so a missing callback makes this step do
    // nothing.
    if (callback_) callback_();
}

CallFuncN::CallFuncN(std::function<void(Node*)> callback) : callback_(std::move(callback)) {}

CallFuncN* CallFuncN::create(std::function<void(Node*)> callback) {
    return autoreleased(new CallFuncN(std::move(callback)));
}

CallFuncN* CallFuncN::clone() const { return create(callback_); }

void CallFuncN::update(float) {
    if (callback_) callback_(target_);
}

Show* Show::create() { return autoreleased(new Show()); }

Show* Show::clone() const { return create(); }

void Show::update(float) { target_->setVisible(true); }

Hide* Hide::create() { return autoreleased(new Hide()); }

Hide* Hide::clone() const { return create(); }

void Hide::update(float) { target_->setVisible(false); }

RemoveSelf* RemoveSelf::create() { return autoreleased(new RemoveSelf()); }

RemoveSelf* RemoveSelf::clone() const { return create(); }

// Removal can lead to this action being stopped from within its own update(), so nothing here
// touches target_ afterwards.
void RemoveSelf::update(float) { target_->removeFromParent(); }

// --- Sequence ---

namespace {

double totalDuration(const std::vector<RefPtr<FiniteTimeAction>>& steps) {
    double total = 0;
    for (const RefPtr<FiniteTimeAction>& step : steps) total += step->getDuration();
    return total;
}

double longestDuration(const std::vector<RefPtr<FiniteTimeAction>>& parts) {
    double longest = 0;
    for (const RefPtr<FiniteTimeAction>& part : parts) longest = std::max(longest, part->getDuration());
    return longest;
}

}  // namespace

// The base class is initialized before the members, so totalDuration() still reads the full list
// before it is moved into steps_.
Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> steps)
    : FiniteTimeAction(totalDuration(steps)), steps_(std::move(steps)) {}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> steps) {
    return createWithVector(std::vector<FiniteTimeAction*>(steps));
}

Sequence* Sequence::createWithVector(const std::vector<FiniteTimeAction*>& steps) {
    return autoreleased(new Sequence(nonNull(steps)));
}

// The steps are cloned as well, because each holds its own target and start values and could not
// serve two sequences at once.
Sequence* Sequence::clone() const { return createWithVector(clones(steps_)); }

// Starts no step yet. Each one starts in update() when its turn comes, so it records the node's
// state as the earlier steps left it.
void Sequence::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    current_ = 0;
    currentBegin_ = 0;
    currentStarted_ = false;
}

// Only the current step can be running: update() has stopped the earlier ones, and the later ones
// have not started.
void Sequence::stop() {
    if (currentStarted_ && current_ < steps_.size()) steps_[current_]->stop();
    currentStarted_ = false;
    FiniteTimeAction::stop();
}

// Progress back to seconds. At t = 1 it is the duration itself, so float rounding of t cannot
// leave the last step unfinished.
double Sequence::localAt(float t) const { return t >= 1 ? getDuration() : double(t) * getDuration(); }

// Relies on the length cached when the step started, and is false once the sequence has been
// stopped or the current step is no DelayTime.
bool Sequence::waitingAt(float t) const {
    return currentStarted_ && currentWaits_ && target_ && partProgress(localAt(t), currentBegin_, waitLength_) < 1;
}

// Until just before the wait's end a step would find it still waiting, so the
// manager may count those frames without calling us. The rest ends a hair
// early (far below a frame, above the float rounding of the progress) and is
// only taken when a step at its last moment would indeed still wait: waiting
// only ever stops as time goes on.
void Sequence::restThroughWait() {
    const double end = currentBegin_ + waitLength_ - kTimeEpsilon;
    // For a wait of 2 seconds that begins at 1 in a sequence of 4 seconds, end is 2.9999 and until
    // is 2.999896. The margin grows with the total duration because the rounding error of a float
    // progress, turned back into seconds, grows with it.
    const double until = end - 1e-6 * std::max(1.0, getDuration());
    // Leaves restUntil_ alone when the clock is already there, or when the rounded progress at
    // that moment would count as the wait's end.
    if (until > clock_ && waitingAt(progressAt(until))) restUntil_ = until;
}

// The steps live as long as the sequence, which whoever steps it holds meanwhile.
// A wait does nothing before its end, so while one runs its step is not
// looked at: most sequences spend most frames waiting.
void Sequence::update(float t) {
    if (waitingAt(t)) return;
    const double local = localAt(t);
    // One call can finish several steps. With a 0.5 s move, a callback and a 1 s delay, local 0.6
    // completes the move, runs the callback and leaves the delay at progress 0.1.
    while (target_ && current_ < steps_.size()) {
        FiniteTimeAction* const step = steps_[current_].get();
        if (!currentStarted_) {
            step->startWithTarget(target_);
            currentStarted_ = true;
            // Looked up once per start, so waitingAt() needs no cast on every frame.
            currentWaits_ = dynamic_cast<const DelayTime*>(step) != nullptr;
            waitLength_ = step->getDuration();
        }
        const double length = step->getDuration();
        const float progress = partProgress(local, currentBegin_, length);
        // A step that time has run past still gets its update with progress 1, so end values are
        // set and callbacks run even on a long frame.
        step->update(progress);
        if (!target_) return;  // stopped from inside the step
        if (progress < 1) {
            if (currentWaits_) restThroughWait();
            return;
        }
        // Stopped before the index moves on. Clearing currentStarted_ then keeps Sequence::stop()
        // from stopping a step that has not started.
        step->stop();
        ++current_;
        currentStarted_ = false;
        // Advances by the planned length and not by the time of this frame, so time left over
        // counts toward the next step.
        currentBegin_ += length;
    }
}

// --- Spawn ---

Spawn::Spawn(std::vector<RefPtr<FiniteTimeAction>> parts)
    : FiniteTimeAction(longestDuration(parts)), parts_(std::move(parts)), finished_(parts_.size(), false) {}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> parts) {
    return createWithVector(std::vector<FiniteTimeAction*>(parts));
}

Spawn* Spawn::createWithVector(const std::vector<FiniteTimeAction*>& parts) {
    return autoreleased(new Spawn(nonNull(parts)));
}

Spawn* Spawn::clone() const { return createWithVector(clones(parts_)); }

void Spawn::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    finished_.assign(parts_.size(), false);
    // All parts start together and so record the same initial state of the node, however long each
    // of them runs.
    for (const RefPtr<FiniteTimeAction>& part : parts_) part->startWithTarget(target);
}

void Spawn::stop() {
    for (std::size_t i = 0; i < parts_.size(); ++i)
        if (!finished_[i] && parts_[i]->getTarget()) parts_[i]->stop();
    FiniteTimeAction::stop();
}

void Spawn::update(float t) {
    const double local = t >= 1 ? getDuration() : double(t) * getDuration();
    for (std::size_t i = 0; i < parts_.size() && target_; ++i) {
        // Without this a finished part would be updated again on every later frame, and a callback
        // would run again each time.
        if (finished_[i]) continue;
        const RefPtr<FiniteTimeAction> part = parts_[i];
        const float progress = partProgress(local, 0, part->getDuration());
        part->update(progress);
        if (!target_) return;
        if (progress >= 1) {
            // Marked before the call to stop(), so that Spawn::stop() passes over this part from
            // here on.
            finished_[i] = true;
            part->stop();
        }
    }
}

// --- Repeat ---

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : FiniteTimeAction(action->getDuration() * times), inner_(action), times_(times) {}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    // The constructor reads the action's duration, so null has to be turned away before it.
    return action ? autoreleased(new Repeat(action, times)) : nullptr;
}

Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }

void Repeat::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    finished_ = 0;
    innerStarted_ = false;
}

// Between rounds the inner action is already stopped, and innerStarted_ keeps it from being
// stopped twice.
void Repeat::stop() {
    if (innerStarted_) inner_->stop();
    innerStarted_ = false;
    FiniteTimeAction::stop();
}

void Repeat::update(float t) {
    const double length = inner_->getDuration();
    const double local = t >= 1 ? getDuration() : double(t) * getDuration();
    // Catches up on all rounds that are due. With an inner length of 0.5 and 3 times, local 1.2
    // completes two rounds and leaves the third, begun at 1.0, at progress 0.4. With an inner
    // length of 0 all rounds run in a single call, and with 0 times none does.
    while (target_ && finished_ < times_) {
        if (!innerStarted_) {
            // Starting anew each round makes the inner action record the node's state again, so a
            // repeated MoveBy goes on from where the last round ended.
            inner_->startWithTarget(target_);
            innerStarted_ = true;
        }
        const float progress = partProgress(local, finished_ * length, length);
        inner_->update(progress);
        if (!target_ || progress < 1) return;
        inner_->stop();
        innerStarted_ = false;
        ++finished_;
    }
}

// --- RepeatForever ---

RepeatForever::RepeatForever(FiniteTimeAction* action) : inner_(action) {}

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    return action ? autoreleased(new RepeatForever(action)) : nullptr;
}

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    // The inner action may have no target at this point, so it is stopped only while it still has
    // one.
    if (inner_->getTarget()) inner_->stop();
    Action::stop();
}

// Uses step() and not update(), since there is no total duration to derive a progress from; the
// inner action's own clock tells when a round is over.
void RepeatForever::step(double dt) {
    inner_->step(dt);
    // A finished round hands its surplus time to the next one, so rounds keep
    // their period exactly; a round of zero length runs once per frame.
    while (target_ && inner_->isDone()) {
        // Read before the restart resets the clock. A round of 0.5 s that ended at 0.51 passes
        // 0.01 on, and a surplus longer than a round makes the loop run further rounds.
        const double surplus = inner_->getElapsed() - inner_->getDuration();
        inner_->stop();
        inner_->startWithTarget(target_);
        // A round of no length would be done again after each step, and the loop would not end.
        if (inner_->getDuration() <= kTimeEpsilon) return;
        inner_->step(surplus);  // below zero when the round ended within the slack
    }
}

}  // namespace engine
