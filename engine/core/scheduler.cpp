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
    // 0.001f widened to double is about 0.0010000000475. That is 4.7e-11 from 0.001, inside the
    // allowed 1e-10, so it snaps. 1/60 is 3.3e-7 from 0.016667, outside its 1.7e-9, and stays as
    // it is.
    const double snapped = std::round(interval * 1e6) / 1e6;
    return std::abs(snapped - interval) <= interval * 1e-7 ? snapped : interval;
}

}  // namespace

std::vector<Scheduler*>& Scheduler::live() {
    static std::vector<Scheduler*> schedulers;
    return schedulers;
}

Scheduler::Scheduler() { live().push_back(this); }

Scheduler::~Scheduler() { std::erase(live(), this); }

void Gate::wakeSleepers() const {
    sleepers_ = false;
    for (Scheduler* scheduler : Scheduler::live()) scheduler->gateRose(*this);
}

// --- sleeping ---

void Scheduler::sleepUpdate(std::size_t index) {
    UpdateEntry& entry = updates_[index];
    entry.asleep = true;
    awakeUpdates_.set(index, false);
    sleepers_.push_back(Sleeper{entry.gate, entry.target, std::uint32_t(index), false});
    entry.gate->sleepers_ = true;
}

// Only a timer that a walk just stepped, running and with its gate down.
void Scheduler::sleepTimer(std::size_t index, double dt) {
    Timer& timer = *timers_[index];
    timer.asleep = true;
    timer.sleptAt = timerWalk_.walks();
    timer.sleepDt = dt;
    awakeTimers_.set(index, false);
    sleepers_.push_back(Sleeper{timer.gate, timer.target, std::uint32_t(index), true});
    timer.gate->sleepers_ = true;
    timer.target->timersAsleep_ = true;
}

// The walks that passed the timer since it fell asleep each add their dt,
// as they would have had it been awake: the one running now counts when it
// is past the timer's place.
void Scheduler::wakeTimer(std::size_t index) {
    Timer& timer = *timers_[index];
    if (!timer.asleep) return;
    timer.asleep = false;
    awakeTimers_.set(index, true);
    for (std::uint64_t passes = timerWalk_.passedSince(timer.sleptAt, index); passes > 0; --passes)
        timer.elapsed += timer.sleepDt;
}

void Scheduler::wakeAllTimers() {
    for (std::size_t i = 0; i < timers_.size(); ++i) wakeTimer(i);
    std::erase_if(sleepers_, [](const Sleeper& sleeper) { return sleeper.timer; });
}

void Scheduler::gateRose(const Gate& gate) {
    std::erase_if(sleepers_, [&](const Sleeper& sleeper) {
        if (sleeper.gate != &gate) return false;
        if (sleeper.timer) {
            if (timers_[sleeper.index]->gate == &gate) wakeTimer(sleeper.index);
        } else if (UpdateEntry& entry = updates_[sleeper.index]; entry.asleep && entry.gate == &gate) {
            entry.asleep = false;
            awakeUpdates_.set(sleeper.index, true);
        }
        return true;
    });
}

void Scheduler::wakeTarget(const Node* target) {
    std::erase_if(sleepers_, [&](const Sleeper& sleeper) {
        if (!sleeper.timer || sleeper.target != target) return false;
        wakeTimer(sleeper.index);
        return true;
    });
}

// After a sweep the places changed: sleepers keep sleeping at their new ones.
void Scheduler::rebuildAwake() {
    awakeUpdates_.clear(updates_.size());
    awakeTimers_.clear(timers_.size());
    sleepers_.clear();
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        const UpdateEntry& entry = updates_[i];
        if (entry.asleep) sleepers_.push_back(Sleeper{entry.gate, entry.target, std::uint32_t(i), false});
        else awakeUpdates_.set(i, true);
    }
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        const Timer& timer = *timers_[i];
        if (timer.asleep) sleepers_.push_back(Sleeper{timer.gate, timer.target, std::uint32_t(i), true});
        else awakeTimers_.set(i, true);
    }
}

inline bool Scheduler::isActive(const Node* target) const {
    return target->isRunning() && (paused_.empty() || std::find(paused_.begin(), paused_.end(), target) == paused_.end());
}

// --- per-frame updates ---

void Scheduler::scheduleUpdate(Node* target, std::uint64_t currentFrame, const Gate* gate) {
    if (!target || isUpdateScheduled(target)) return;
    updates_.push_back(UpdateEntry{target, gate, currentFrame, false, false});
    awakeUpdates_.set(updates_.size() - 1, true);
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
    // Cancelled timers are passed over, so a key can be used again at once while its old timer
    // still waits for the sweep.
    for (const auto& timer : timers_)
        if (!timer->cancelled && timer->target == target && timer->key == key) return timer.get();
    return nullptr;
}

void Scheduler::schedule(Callback callback, Node* target, double interval, const std::string& key,
                         std::uint64_t currentFrame, const Gate* gate) {
    if (!target || !callback) return;
    if (Timer* const existing = findTimer(key, target)) {
        if (existing->asleep) {  // its time starts again, so nothing is owed
            existing->asleep = false;
            for (std::size_t i = 0; i < timers_.size(); ++i)
                if (timers_[i].get() == existing) awakeTimers_.set(i, true);
        }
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
    awakeTimers_.set(timers_.size() - 1, true);
}

void Scheduler::scheduleOnce(Callback callback, Node* target, double delay, const std::string& key,
                             std::uint64_t currentFrame) {
    schedule(std::move(callback), target, delay, key, currentFrame, nullptr);
    if (Timer* const timer = findTimer(key, target)) timer->once = true;
}

void Scheduler::unschedule(const std::string& key, Node* target) {
    // One match is enough, since schedule() reuses a live timer and so keeps at most one per key
    // and target.
    if (Timer* const timer = findTimer(key, target)) timer->cancelled = sweepDue_ = true;
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const { return findTimer(key, target) != nullptr; }

void Scheduler::unscheduleAllForTarget(Node* target) {
    unscheduleUpdate(target);
    for (const auto& timer : timers_)
        if (timer->target == target) timer->cancelled = sweepDue_ = true;
    // The pause goes too, so a target that schedules again later does not start out paused.
    std::erase(paused_, target);
}

// --- pausing ---

void Scheduler::pauseTarget(Node* target) {
    if (!target || isTargetPaused(target)) return;
    wakeTarget(target);
    paused_.push_back(target);
}

void Scheduler::resumeTarget(Node* target) {
    wakeTarget(target);
    paused_.erase(std::remove(paused_.begin(), paused_.end(), target), paused_.end());
}

bool Scheduler::isTargetPaused(const Node* target) const {
    return std::find(paused_.begin(), paused_.end(), target) != paused_.end();
}

// --- the frame ---

void Scheduler::update(double dt, std::uint64_t frame) {
    // A counter rather than a flag: if a callback runs a nested update(), the inner compact() must
    // not erase entries the outer walk still indexes.
    ++framesRunning_;
    runUpdates(dt, frame);
    runTimers(dt, frame);
    --framesRunning_;
    compact();
}

// Entries added during the frame sit past the first count and start next frame.
void Scheduler::runUpdates(double dt, std::uint64_t frame) {
    const std::size_t count = updates_.size();
    for (std::size_t i = awakeUpdates_.next(0, count); i < count; i = awakeUpdates_.next(i + 1, count)) {
        const UpdateEntry entry = updates_[i];  // an update may grow the list
        if (entry.cancelled || entry.startFrame == frame) continue;
        if (entry.gate && !*entry.gate) {
            sleepUpdate(i);
            continue;
        }
        if (!isActive(entry.target)) continue;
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
    if (dt != walkDt_) wakeAllTimers();  // sleepers count every walk with the same dt
    walkDt_ = dt;
    timerWalk_.begin();
    const std::size_t count = timers_.size();
    for (std::size_t i = awakeTimers_.next(0, count); i < count; i = awakeTimers_.next(i + 1, count)) {
        timerWalk_.at(i);
        Timer& timer = *timers_[i];
        if (timer.cancelled || timer.startFrame == frame || !isActive(timer.target)) continue;
        if (!isOpen(timer)) {
            timer.elapsed += dt;
            sleepTimer(i, dt);
            continue;
        }
        const RefPtr<Node> hold(timer.target);
        fireTimer(timer, dt);
    }
    timerWalk_.end();
}

void Scheduler::compact() {
    if (framesRunning_ > 0 || !sweepDue_) return;
    sweepDue_ = false;
    std::erase_if(updates_, [](const UpdateEntry& entry) { return entry.cancelled; });
    std::erase_if(timers_, [](const auto& timer) { return timer->cancelled; });
    rebuildAwake();
}

void Scheduler::removeAll() {
    for (UpdateEntry& entry : updates_) entry.cancelled = true;
    for (const auto& timer : timers_) timer->cancelled = true;
    sweepDue_ = true;
    paused_.clear();
    compact();  // from inside a frame, the frame's end sweeps them
}

// Counts live entries only, as cancelled ones remain in the list until the sweep.
std::size_t Scheduler::updateCount() const {
    return std::size_t(std::count_if(updates_.begin(), updates_.end(), [](const UpdateEntry& e) { return !e.cancelled; }));
}

std::size_t Scheduler::timerCount() const {
    return std::size_t(std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t->cancelled; }));
}

}  // namespace engine
