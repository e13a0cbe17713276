#pragma once

namespace engine {

// The flag a gated update or timer looks at before anything else: while it is
// down they are not called. It reads and assigns as a bool; raising it wakes
// whatever the scheduler left asleep on it, so a gate that stays down costs
// the frames nothing.
class Gate {
public:
    Gate() = default;
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;

    Gate& operator=(bool open) {
        const bool rises = open && !open_;
        open_ = open;
        if (rises && sleepers_) wakeSleepers();
        return *this;
    }
    operator bool() const { return open_; }

private:
    friend class Scheduler;
    void wakeSleepers() const;

    bool open_ = false;
    mutable bool sleepers_ = false;  // a scheduler may have something asleep on it
};

}  // namespace engine
