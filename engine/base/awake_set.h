#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// One bit per place in a list: who a frame's walk must visit. Bits set while a
// walk runs ahead of it are found, since the walk reads them as it goes.
class AwakeSet {
public:
    void set(std::size_t index, bool awake) {
        if (index / 64 >= words_.size()) words_.resize(index / 64 + 1, 0);
        const std::uint64_t mask = std::uint64_t(1) << (index % 64);
        words_[index / 64] = awake ? words_[index / 64] | mask : words_[index / 64] & ~mask;
    }
    // Everyone asleep, room for `size` places.
    void clear(std::size_t size) { words_.assign((size + 63) / 64, 0); }

    // The first awake place at or after `from`, or `end` when none is before it.
    std::size_t next(std::size_t from, std::size_t end) const {
        for (std::size_t word = from / 64; word < words_.size() && word * 64 < end; ++word) {
            std::uint64_t rest = words_[word];
            if (word == from / 64) rest &= ~std::uint64_t(0) << (from % 64);
            if (rest) {
                const std::size_t found = word * 64 + std::size_t(std::countr_zero(rest));
                return found < end ? found : end;
            }
        }
        return end;
    }

private:
    std::vector<std::uint64_t> words_;
};

// The walks begun over such a list and the place the running one is at, so a
// sleeper can be told how many walks went past its place while it slept.
class WalkCount {
public:
    void begin() { ++walks_; }
    void at(std::size_t index) { at_ = index; }
    void end() { at_ = kNoWalk; }
    std::uint64_t walks() const { return walks_; }

    // The walks past `index` since walk `sleptIn`, which stepped it itself: the
    // one running now counts once it is past the place.
    std::uint64_t passedSince(std::uint64_t sleptIn, std::size_t index) const {
        std::uint64_t passes = walks_ - sleptIn;
        if (at_ != kNoWalk && index >= at_) --passes;
        return passes;
    }

private:
    static constexpr std::size_t kNoWalk = ~std::size_t(0);
    std::uint64_t walks_ = 0;
    std::size_t at_ = kNoWalk;
};

}  // namespace engine
