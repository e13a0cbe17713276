/*
 * Keeps an action's target and clock, and turns elapsed time into a progress from 0 to 1 that step
 * hands to update.
 */
#include "engine/core/action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
    restUntil_ = -1;
}

void Action::stop() {
    target_ = nullptr;
    restUntil_ = -1;
}

FiniteTimeAction::FiniteTimeAction(double duration) : duration_(std::max(0.0, duration)) {}

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    clock_ = 0;
    stepped_ = false;
}

float FiniteTimeAction::progressAt(double elapsed) const {
    // Testing the duration first keeps a zero-length action from dividing by zero.
    const bool reachedEnd = duration_ <= kTimeEpsilon || elapsed >= duration_ - kTimeEpsilon;
    return reachedEnd ? 1.0f : float(std::clamp(elapsed / duration_, 0.0, 1.0));
}

void FiniteTimeAction::step(double dt) {
    clock_ += dt;
    stepped_ = true;
    update(progressAt(clock_));
}

// Requiring a step lets even a zero-length action run update once before it is done.
bool FiniteTimeAction::isDone() const { return stepped_ && clock_ >= duration_ - kTimeEpsilon; }

}  // namespace engine
