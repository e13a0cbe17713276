#include "engine/core/scheduler.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/node.h"

namespace engine {

namespace {

// Slack when comparing running time with tick times.
constexpr double kTickSlack = 1e-7;

// A float interval such as 0.001f is meant as a whole number of microseconds;
// snap it when it lies within float rounding of one.
double snapInterval(double interval) {
    if (interval <= 0) return 0;
    const double snapped = std::round(interval * 1e6) / 1e6;
    return std::abs(snapped - interval) <= interval * 1e-7 ? snapped : interval;
}

}  // namespace

inline bool Scheduler::isActive(const Node* target) const {
    return target->isRunning() && (paused_.empty() || std::find(paused_.begin(), paused_.end(), target) == paused_.end());
}

// --- per-frame updates ---

void Scheduler::scheduleUpdate(Node* target, std::uint64_t currentFrame, const bool* gate) {
    if (!target || isUpdateScheduled(target)) return;
    updates_.push_back(UpdateEntry{target, gate, currentFrame, false});
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (UpdateEntry& entry : updates_)
        if (entry.target == target) entry.cancelled = sweepDue_ = true;
}

bool Scheduler::isUpdateScheduled(const Node* target) const {
    return std::any_of(updates_.begin(), updates_.end(),
                       [target](const UpdateEntry& entry) { return entry.target == target && !entry.cancelled; });
}

// --- timers ---

Scheduler::Timer* Scheduler::findTimer(const std::string& key, const Node* target) const {
    for (const auto& timer : timers_)
        if (!timer->cancelled && timer->target == target && timer->key == key) return timer.get();
    return nullptr;
}

void Scheduler::schedule(Callback callback, Node* target, double interval, const std::string& key,
                         std::uint64_t currentFrame, const bool* gate) {
    if (!target || !callback) return;
    if (Timer* const existing = findTimer(key, target)) {
        // A callback replacing itself must not destroy the code that is running.
        (existing->calling ? existing->replacement : existing->callback) = std::move(callback);
        existing->gate = gate;
        existing->interval = snapInterval(interval);
        existing->once = false;
        existing->elapsed = 0;
        existing->fired = 0;
        existing->nextTick = existing->interval;
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = std::move(callback);
    timer->gate = gate;
    timer->interval = snapInterval(interval);
    timer->nextTick = timer->interval;
    timer->startFrame = currentFrame;
    timers_.push_back(std::move(timer));
}

void Scheduler::scheduleOnce(Callback callback, Node* target, double delay, const std::string& key,
                             std::uint64_t currentFrame) {
    schedule(std::move(callback), target, delay, key, currentFrame, nullptr);
    if (Timer* const timer = findTimer(key, target)) timer->once = true;
}

void Scheduler::unschedule(const std::string& key, Node* target) {
    if (Timer* const timer = findTimer(key, target)) timer->cancelled = sweepDue_ = true;
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const { return findTimer(key, target) != nullptr; }

void Scheduler::unscheduleAllForTarget(Node* target) {
    unscheduleUpdate(target);
    for (const auto& timer : timers_)
        if (timer->target == target) timer->cancelled = sweepDue_ = true;
    std::erase(paused_, target);
}

// --- pausing ---

void Scheduler::pauseTarget(Node* target) {
    if (target && !isTargetPaused(target)) paused_.push_back(target);
}

void Scheduler::resumeTarget(Node* target) {
    paused_.erase(std::remove(paused_.begin(), paused_.end(), target), paused_.end());
}

bool Scheduler::isTargetPaused(const Node* target) const {
    return std::find(paused_.begin(), paused_.end(), target) != paused_.end();
}

// --- the frame ---

void Scheduler::update(double dt, std::uint64_t frame) {
    ++framesRunning_;
    runUpdates(dt, frame);
    runTimers(dt, frame);
    --framesRunning_;
    compact();
}

// Entries added during the frame sit past the first count and start next frame.
void Scheduler::runUpdates(double dt, std::uint64_t frame) {
    const std::size_t count = updates_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const UpdateEntry entry = updates_[i];  // an update may grow the list
        if (entry.cancelled || entry.startFrame == frame || (entry.gate && !*entry.gate) || !isActive(entry.target))
            continue;
        const RefPtr<Node> hold(entry.target);
        entry.target->update(float(dt));
    }
}

// Inline: a timer shorter than the frame calls it once or twice a frame.
inline void Scheduler::call(Timer& timer, float dt) {
    timer.calling = true;
    timer.callback(dt);
    timer.calling = false;
    if (timer.replacement) timer.callback = std::exchange(timer.replacement, nullptr);
}

// The ticks that fell due while the timer's gate was down, counted without
// calls: the last tick k whose time k · interval the running time has reached,
// found by a division and settled by the same products the calls compare.
inline void Scheduler::countTicks(Timer& timer) {
    const double time = timer.elapsed + kTickSlack;
    if (timer.nextTick > time) return;
    double k = std::max(timer.fired, std::floor(time / timer.interval));
    while ((k + 1) * timer.interval <= time) ++k;
    while (k > timer.fired && k * timer.interval > time) --k;
    timer.fired = k;
    timer.nextTick = (k + 1) * timer.interval;
}

inline void Scheduler::fireTimer(Timer& timer, double dt) {
    if (timer.once) {
        timer.elapsed += dt;
        if (timer.elapsed + kTickSlack < timer.interval) return;
        timer.cancelled = sweepDue_ = true;
        call(timer, float(timer.elapsed));
        return;
    }
    if (timer.interval <= 0) {
        timer.elapsed += dt;
        call(timer, float(dt));
        return;
    }
    countTicks(timer);
    timer.elapsed += dt;
    // Catch up: one call per whole interval of running time, counted from the start.
    while (!timer.cancelled && timer.nextTick <= timer.elapsed + kTickSlack) {
        ++timer.fired;
        timer.nextTick = (timer.fired + 1) * timer.interval;
        if (isOpen(timer)) call(timer, float(timer.interval));
    }
}

// A timer whose gate is down only keeps its time: its ticks are counted when
// the gate is next found up, as they only depend on the time, and it is
// called from the first tick of that frame on.
void Scheduler::runTimers(double dt, std::uint64_t frame) {
    const std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Timer& timer = *timers_[i];
        if (timer.cancelled || timer.startFrame == frame || !isActive(timer.target)) continue;
        if (!isOpen(timer)) {
            timer.elapsed += dt;
            continue;
        }
        const RefPtr<Node> hold(timer.target);
        fireTimer(timer, dt);
    }
}

void Scheduler::compact() {
    if (framesRunning_ > 0 || !sweepDue_) return;
    sweepDue_ = false;
    std::erase_if(updates_, [](const UpdateEntry& entry) { return entry.cancelled; });
    std::erase_if(timers_, [](const auto& timer) { return timer->cancelled; });
}

void Scheduler::removeAll() {
    for (UpdateEntry& entry : updates_) entry.cancelled = true;
    for (const auto& timer : timers_) timer->cancelled = true;
    sweepDue_ = true;
    paused_.clear();
    compact();  // from inside a frame, the frame's end sweeps them
}

std::size_t Scheduler::updateCount() const {
    return std::size_t(std::count_if(updates_.begin(), updates_.end(), [](const UpdateEntry& e) { return !e.cancelled; }));
}

std::size_t Scheduler::timerCount() const {
    return std::size_t(std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t->cancelled; }));
}

}  // namespace engine
