#pragma once

#include <cstddef>

namespace engine {

// Counts the objects of one kind alive right now: a class deriving from
// LiveCount<itself> is counted from its construction to its destruction. The
// lab's soak compares the counts before and after a play to prove that no node
// or texture of a scene outlives it.
template <class Kind>
class LiveCount {
public:
    static std::size_t alive() { return alive_; }

protected:
    LiveCount() { ++alive_; }
    LiveCount(const LiveCount&) { ++alive_; }
    LiveCount& operator=(const LiveCount&) = default;
    ~LiveCount() { --alive_; }

private:
    static inline std::size_t alive_ = 0;
};

}  // namespace engine
