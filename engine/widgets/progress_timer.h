#pragma once

#include <vector>

#include "engine/core/node.h"
#include "engine/core/sprite.h"

namespace engine {

// Shows part of a sprite by a percentage, as a bar or as a clock-hand sweep.
// It has the sprite's content size and is anchored at its middle; the sprite
// is held, not added as a child. The visible part is computed here, in the
// sprite's content space (y up), so the renderer only clips to it.
class ProgressTimer : public Node {
public:
    enum class Type { Bar, Radial };

    ProgressTimer();

    static ProgressTimer* create(Sprite* sprite);  // null for a null sprite
    using Node::init;
    bool init(Sprite* sprite);

    Sprite* getSprite() const { return sprite_.get(); }
    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }

    // Clamped to 0..100; a non-number reads as 0.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }

    // Bar: the point the bar grows from; radial: the centre of the sweep.
    // Each coordinate is a fraction of the content, clamped to 0..1.
    void setMidpoint(Vec2 midpoint);
    Vec2 getMidpoint() const { return midpoint_; }
    // Bar only: how much each axis follows the percentage (1 grows with it,
    // 0 stays whole). Clamped to 0..1.
    void setBarChangeRate(Vec2 rate);
    Vec2 getBarChangeRate() const { return changeRate_; }
    // Radial only: sweep counter-clockwise instead of clockwise.
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    bool isReverseDirection() const { return reverse_; }

    // Bar: the visible rectangle of the content.
    Rect visibleRect() const;
    // Radial: degrees swept from twelve o'clock, 0..360.
    float sweptAngle() const { return 3.6f * percentage_; }
    // Radial: the visible region as a fan around the midpoint (first point),
    // its rim running from twelve o'clock in the sweep's direction; empty at 0 %.
    std::vector<Vec2> visiblePolygon() const;

private:
    Vec2 rimPoint(float degrees) const;
    float sweepAngleOf(Vec2 point) const;

    RefPtr<Sprite> sprite_;
    Type type_ = Type::Bar;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 changeRate_{1, 1};
    bool reverse_ = false;
};

}  // namespace engine
