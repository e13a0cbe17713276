#pragma once

#include <cstdint>
#include <vector>

namespace levelgen {

// A small generator of our own (SplitMix64), so the same seed writes the same
// levels on every machine and library.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 … n − 1; 0 when n ≤ 0.
    int below(const int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    // lo … hi, both included.
    int between(const int lo, const int hi) { return lo + below(hi - lo + 1); }
    // True with probability p.
    bool chance(const double p) { return static_cast<double>(next() % 1000000) < p * 1000000.0; }

    template <class T>
    const T& pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(below(static_cast<int>(items.size())))];
    }
    template <class T>
    void shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i) {
            std::swap(items[i - 1], items[static_cast<std::size_t>(below(static_cast<int>(i)))]);
        }
    }

private:
    std::uint64_t state_;
};

}  // namespace levelgen
