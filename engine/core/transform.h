#pragma once

#include "engine/base/geometry.h"

namespace engine {

// A 2D affine map: p' = (a·x + c·y + tx, b·x + d·y + ty).
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }
    static constexpr AffineTransform translation(Vec2 offset) { return {1, 0, 0, 1, offset.x, offset.y}; }

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Axis-aligned bounds of the mapped rectangle.
    Rect applyToRect(const Rect& rect) const;
    AffineTransform inverse() const;
};

// `outer * inner` maps a point through `inner` first, then `outer`.
constexpr AffineTransform operator*(const AffineTransform& outer, const AffineTransform& inner) {
    return {outer.a * inner.a + outer.c * inner.b,
            outer.b * inner.a + outer.d * inner.b,
            outer.a * inner.c + outer.c * inner.d,
            outer.b * inner.c + outer.d * inner.d,
            outer.a * inner.tx + outer.c * inner.ty + outer.tx,
            outer.b * inner.tx + outer.d * inner.ty + outer.ty};
}

}  // namespace engine
