/*
 * Keeps the clock of timed actions: starting zeroes it, and each step adds dt and turns the
 * elapsed time into progress for `update`. An action of zero length still needs one step before it
 * counts as done.
 */
#include "engine/core/action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) { target_ = target; }

void Action::stop() { target_ = nullptr; }

FiniteTimeAction::FiniteTimeAction(double duration) : duration_(std::max(0.0, duration)) {}

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    stepped_ = false;
}

void FiniteTimeAction::step(double dt) {
    elapsed_ += dt;
    stepped_ = true;
    // Testing for zero length first keeps the division below from running on it.
    const bool reachedEnd = duration_ <= kTimeEpsilon || elapsed_ >= duration_ - kTimeEpsilon;
    update(reachedEnd ? 1.0f : float(std::clamp(elapsed_ / duration_, 0.0, 1.0)));
}

bool FiniteTimeAction::isDone() const { return stepped_ && elapsed_ >= duration_ - kTimeEpsilon; }

}  // namespace engine
