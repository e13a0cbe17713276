/*
 * Maps a rectangle to its new bounds and inverts an affine map, both from the six coefficients
 * alone.
 */
#include "engine/core/transform.h"

#include <algorithm>

namespace engine {

Rect AffineTransform::applyToRect(const Rect& rect) const {
    const Vec2 corners[] = {apply(Vec2(rect.minX(), rect.minY())), apply(Vec2(rect.maxX(), rect.minY())),
                            apply(Vec2(rect.minX(), rect.maxY())), apply(Vec2(rect.maxX(), rect.maxY()))};
    // Rotation or shear can make any mapped corner the extreme one, so all four count.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

AffineTransform AffineTransform::inverse() const {
    const float det = a * d - b * c;
    if (det == 0) return identity();  // a node scaled to nothing maps everything to one point
    // Scaling by 2 with tx = 6 gives det = 4 and an inverse tx of -12 / 4 = -3, so 1 maps to 8 and
    // back to 0.5 * 8 - 3 = 1.
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

}  // namespace engine
