#pragma once

#include <cstdint>

namespace artgen {

// A colour with straight (not premultiplied) alpha, each channel 0..1.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;

    constexpr Rgba withAlpha(double alpha) const { return {r, g, b, alpha}; }
};

// 0xRRGGBB.
constexpr Rgba hex(std::uint32_t rgb, double alpha = 1) {
    return {double((rgb >> 16) & 0xff) / 255, double((rgb >> 8) & 0xff) / 255, double(rgb & 0xff) / 255, alpha};
}

// t = 0 gives a, t = 1 gives b.
constexpr Rgba mix(const Rgba& a, const Rgba& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

constexpr Rgba lighter(const Rgba& c, double t) { return mix(c, Rgba{1, 1, 1, c.a}, t); }
constexpr Rgba darker(const Rgba& c, double t) { return mix(c, Rgba{0, 0, 0, c.a}, t); }

constexpr Rgba kWhite{1, 1, 1, 1};
constexpr Rgba kBlack{0, 0, 0, 1};
constexpr Rgba kClear{0, 0, 0, 0};

}  // namespace artgen
