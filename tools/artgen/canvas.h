#pragma once

#include <cairo.h>

#include <functional>
#include <vector>

#include "color.h"

namespace artgen {

struct Point {
    double x = 0, y = 0;
};

// A transparent ARGB picture with a cairo context to draw on. Coordinates are
// pixels with y growing downwards, as in the files written from it.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }

    // Draws `other` with its top-left corner at (x, y), at `opacity`.
    void paste(const Canvas& other, double x, double y, double opacity = 1) const;
    // A copy with every pixel's alpha (and colour) scaled, e.g. for shadows.
    Canvas copy() const;

private:
    int width_ = 0;
    int height_ = 0;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

// A shape is something that lays a path on a context; it is filled, stroked
// or clipped by whoever calls it.
using Shape = std::function<void(cairo_t*)>;

// Paths. Each one starts a new sub-path and leaves the current path for the caller.
namespace path {
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void circle(cairo_t* cr, double cx, double cy, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void polygon(cairo_t* cr, const std::vector<Point>& points);
// A closed curve through `points`, rounded at each corner by `roundness` (0 sharp .. 0.5 round).
void roundedPolygon(cairo_t* cr, const std::vector<Point>& points, double roundness);
// Corners of a regular polygon or star; angle 0 puts the first corner straight up.
std::vector<Point> regularPolygon(double cx, double cy, double r, int corners, double angleDegrees = 0);
std::vector<Point> starPoints(double cx, double cy, double outer, double inner, int spikes, double angleDegrees = 0);
// A heart filling the box (x, y, w, h).
void heart(cairo_t* cr, double x, double y, double w, double h);
}  // namespace path

// Paint with the current path; `keep` leaves the path for a following stroke or clip.
struct Stop {
    double at;
    Rgba colour;
};
void fill(cairo_t* cr, const Rgba& colour, bool keep = false);
void fillLinear(cairo_t* cr, Point from, Point to, const std::vector<Stop>& stops, bool keep = false);
void fillRadial(cairo_t* cr, Point centre, double radius, const std::vector<Stop>& stops, bool keep = false);
// A radial gradient whose inner circle is offset from the outer one (a light source).
void fillRadialFrom(cairo_t* cr, Point inner, double innerRadius, Point outer, double outerRadius,
                    const std::vector<Stop>& stops, bool keep = false);
void stroke(cairo_t* cr, const Rgba& colour, double width, bool keep = false);

// Shape helpers built on the above.
void fillShape(cairo_t* cr, const Shape& shape, const Rgba& colour);
void strokeShape(cairo_t* cr, const Shape& shape, const Rgba& colour, double width);
// Runs `draw` clipped to `shape`, in a saved state.
void clipped(cairo_t* cr, const Shape& shape, const std::function<void()>& draw);
// The soft white highlight of glossy things: an ellipse in the upper part of
// the box (x, y, w, h), fading downwards, clipped to `shape`.
void gloss(cairo_t* cr, const Shape& shape, double x, double y, double w, double h, double strength = 0.75);
// A blurred, offset copy of `shape` under whatever comes next.
void softShadow(Canvas& canvas, const Shape& shape, double dx, double dy, int blurRadius, const Rgba& colour);
// A blurred halo of `shape` in `colour`, for glows.
void glow(Canvas& canvas, const Shape& shape, int blurRadius, const Rgba& colour);

// Blurs the whole picture in place (three box passes, close to a Gaussian).
void blur(Canvas& canvas, int radius);

}  // namespace artgen
