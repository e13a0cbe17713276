/*
 * Works out which part of a sprite's content shows at the current percentage, without drawing it.
 * The setters clamp their values, and the geometry relies on a midpoint that lies within the
 * content. visibleRect answers for bars and visiblePolygon for sweeps; neither checks the type, so
 * the caller picks the one that matches.
 */
#include "engine/widgets/progress_timer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace engine {

namespace {

float clamp01(float value) { return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

Vec2 clamp01(Vec2 value) { return Vec2(clamp01(value.x), clamp01(value.y)); }

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

// Distance along `direction` from `from` to the edge [0, extent] of one axis.
float distanceToEdge(float from, float direction, float extent) {
    if (direction > 0) return (extent - from) / direction;
    if (direction < 0) return -from / direction;
    // The ray runs parallel to these edges; infinity makes std::min in rimPoint take the other
    // axis.
    return std::numeric_limits<float>::infinity();
}

}  // namespace

ProgressTimer::ProgressTimer() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

ProgressTimer* ProgressTimer::create(Sprite* sprite) { return sprite ? createWith<ProgressTimer>(sprite) : nullptr; }

bool ProgressTimer::init(Sprite* sprite) {
    if (!sprite || !Node::init()) return false;
    sprite_ = RefPtr<Sprite>(sprite);
    setContentSize(sprite->getContentSize());
    return true;
}

void ProgressTimer::setPercentage(float percentage) {
    percentage_ = std::isnan(percentage) ? 0.0f : std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setMidpoint(Vec2 midpoint) { midpoint_ = clamp01(midpoint); }

void ProgressTimer::setBarChangeRate(Vec2 rate) { changeRate_ = clamp01(rate); }

// --- bar ---

Rect ProgressTimer::visibleRect() const {
    const float progress = percentage_ / 100.0f;
    // With rate (1, 0) at 25 % this is (0.25, 1). A midpoint of 0.5 on a width of 200 then gives x
    // 75 and width 50.
    const Vec2 shown(1 - changeRate_.x + changeRate_.x * progress, 1 - changeRate_.y + changeRate_.y * progress);
    const Size& size = getContentSize();
    // The midpoint stays put: the hidden part is split around it in its proportions.
    const Vec2 start(midpoint_.x * (1 - shown.x), midpoint_.y * (1 - shown.y));
    return Rect(start.x * size.width, start.y * size.height, shown.x * size.width, shown.y * size.height);
}

// --- radial ---

// Where the hand at `degrees` from twelve o'clock meets the content's edge.
Vec2 ProgressTimer::rimPoint(float degrees) const {
    const double radians = double(degrees) * kRadiansPerDegree;
    const float side = reverse_ ? -1.0f : 1.0f;
    // Sine for x and cosine for y put 0 degrees straight up with angles growing clockwise; side
    // mirrors x for the reversed sweep.
    const Vec2 direction(side * float(std::sin(radians)), float(std::cos(radians)));
    const Size& size = getContentSize();
    const Vec2 centre(midpoint_.x * size.width, midpoint_.y * size.height);
    const float reach = std::min(distanceToEdge(centre.x, direction.x, size.width),
                                 distanceToEdge(centre.y, direction.y, size.height));
    return centre + direction * reach;
}

// How far the hand must sweep from twelve o'clock to point at `point`, in [0, 360).
float ProgressTimer::sweepAngleOf(Vec2 point) const {
    const Size& size = getContentSize();
    const Vec2 offset = point - Vec2(midpoint_.x * size.width, midpoint_.y * size.height);
    const float side = reverse_ ? -1.0f : 1.0f;
    // Passing x first measures from straight up: offset (50, 50) gives 45 degrees, and (-50, 50)
    // gives -45, wrapped to 315.
    const double degrees = std::atan2(double(side * offset.x), double(offset.y)) / kRadiansPerDegree;
    return float(degrees < 0 ? degrees + 360.0 : degrees);
}

// For a 100 by 100 content with a central midpoint at 50 %, the fan is (50, 50), (50, 100), (100,
// 100), (100, 0), (50, 0).
std::vector<Vec2> ProgressTimer::visiblePolygon() const {
    if (percentage_ <= 0) return {};
    const Size& size = getContentSize();
    const Vec2 centre(midpoint_.x * size.width, midpoint_.y * size.height);
    std::vector<std::pair<float, Vec2>> corners;
    for (const Vec2 corner : {Vec2(0, 0), Vec2(size.width, 0), Vec2(0, size.height), Vec2(size.width, size.height)})
        if (corner != centre) corners.emplace_back(sweepAngleOf(corner), corner);
    std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    const float swept = sweptAngle();
    std::vector<Vec2> fan{centre, rimPoint(0)};
    // Both bounds are strict because the rim points at twelve o'clock and at the hand are added
    // separately; a corner at either angle would appear twice.
    for (const auto& [angle, corner] : corners)
        if (angle > 0 && angle < swept) fan.push_back(corner);
    fan.push_back(rimPoint(swept));
    return fan;
}

}  // namespace engine
