/*
 * Wraps a cairo image surface and its context in one owning object, and builds paths, fills,
 * strokes, clips, highlights and blurred shadows on top of it. Path functions only add outlines to
 * the context's current path; the paint functions then consume that path unless told to keep it.
 * Helpers that take a Shape clear the path first, run the shape and paint the result, so a path
 * left pending by the caller is lost. Shadows and glows are drawn on a small canvas of their own,
 * blurred pixel by pixel there and pasted back, so they have to be made before the thing that lies
 * over them.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <stdexcept>
#include <utility>

namespace artgen {

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {
    // Cairo reports a failed creation through the surface's status and not through a null pointer,
    // so the status has to be asked for before a context is made.
    if (width <= 0 || height <= 0 || cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("artgen: cannot make a picture of " + std::to_string(width) + "x" +
                                 std::to_string(height));
    cr_ = cairo_create(surface_);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
}

Canvas::~Canvas() {
    // Both pointers are null in a canvas that has been moved from, and there is then nothing to
    // release.
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
}

// The source keeps its size but loses its surface and context, so afterwards it can only be
// destroyed or assigned to.
Canvas::Canvas(Canvas&& other) noexcept
    : width_(other.width_),
      height_(other.height_),
      surface_(std::exchange(other.surface_, nullptr)),
      cr_(std::exchange(other.cr_, nullptr)) {}

// Swapping hands this canvas's old surface and context to `other`, whose destructor releases them.
Canvas& Canvas::operator=(Canvas&& other) noexcept {
    if (this != &other) {
        std::swap(width_, other.width_);
        std::swap(height_, other.height_);
        std::swap(surface_, other.surface_);
        std::swap(cr_, other.cr_);
    }
    return *this;
}

// The position goes through the context's current transform, and the picture is combined with the
// current operator, so a caller can set DEST_IN first and use `other` as a mask. Saving and
// restoring puts the caller's source back.
void Canvas::paste(const Canvas& other, double x, double y, double opacity) const {
    cairo_save(cr_);
    cairo_set_source_surface(cr_, other.surface(), x, y);
    cairo_paint_with_alpha(cr_, opacity);
    cairo_restore(cr_);
}

// The new canvas starts out transparent, so pasting over it at full opacity reproduces the pixels.
// The context's transform, clip and path are not carried over.
Canvas Canvas::copy() const {
    Canvas twin(width_, height_);
    twin.paste(*this, 0, 0);
    return twin;
}

namespace path {

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // The radius is capped at half the shorter side so that the corner arcs cannot overlap: a 24 x
    // 14 box asked for radius 20 gets 7.
    const double r = std::min({radius, w / 2, h / 2});
    constexpr double kQuarter = std::numbers::pi / 2;
    cairo_new_sub_path(cr);
    // The arcs go clockwise on screen from the top right corner, and cairo_arc itself draws the
    // straight edge from the end of the previous arc.
    cairo_arc(cr, x + w - r, y + r, r, -kQuarter, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kQuarter);
    cairo_arc(cr, x + r, y + h - r, r, kQuarter, 2 * kQuarter);
    cairo_arc(cr, x + r, y + r, r, 2 * kQuarter, 3 * kQuarter);
    cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * std::numbers::pi);
    cairo_close_path(cr);
}

// A unit circle is laid down under a scaled transform. The path outlives the restore, while the
// scale does not, so a later stroke has an even width. Neither radius may be 0, as that scale
// cannot be inverted and puts the context into an error state.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    circle(cr, 0, 0, 1);
    cairo_restore(cr);
}

void polygon(cairo_t* cr, const std::vector<Point>& points) {
    if (points.empty()) return;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, points[0].x, points[0].y);
    for (std::size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x, points[i].y);
    cairo_close_path(cr);
}

namespace {
Point lerp(Point a, Point b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
}  // namespace

// Each corner is cut at `roundness` of its two edges and the cut is bridged by a
// curve whose control points lie on the way to the corner.
void roundedPolygon(cairo_t* cr, const std::vector<Point>& points, double roundness) {
    const std::size_t n = points.size();
    // Two points or fewer have no corner to round and go through the plain polygon, which also
    // copes with an empty list.
    if (n < 3) return polygon(cr, points);
    cairo_new_sub_path(cr);
    for (std::size_t i = 0; i < n; ++i) {
        // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero; for i =
        // 0 it gives the last point.
        const Point previous = points[(i + n - 1) % n];
        const Point corner = points[i];
        const Point next = points[(i + 1) % n];
        const Point in = lerp(corner, previous, roundness);
        const Point out = lerp(corner, next, roundness);
        // With roundness 0.15 and an edge of 20, the cut starts 3 from the corner and the control
        // point lies 0.45 * 3 = 1.35 from it.
        const Point c1 = lerp(in, corner, 0.55);
        const Point c2 = lerp(out, corner, 0.55);
        if (i == 0) cairo_move_to(cr, in.x, in.y);
        else cairo_line_to(cr, in.x, in.y);
        cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, out.x, out.y);
    }
    cairo_close_path(cr);
}

std::vector<Point> regularPolygon(double cx, double cy, double r, int corners, double angleDegrees) {
    std::vector<Point> points;
    for (int i = 0; i < corners; ++i) {
        // Angles run clockwise from straight up, hence sine for x and minus cosine for y. Four
        // corners at radius 10 around the origin give (0, -10), (10, 0), (0, 10) and (-10, 0).
        const double a = (angleDegrees + 360.0 * i / corners) * std::numbers::pi / 180;
        points.push_back({cx + r * std::sin(a), cy - r * std::cos(a)});
    }
    return points;
}

std::vector<Point> starPoints(double cx, double cy, double outer, double inner, int spikes, double angleDegrees) {
    std::vector<Point> points;
    // Outer and inner points alternate, starting with an outer one, at half the angle between
    // spikes: 4 spikes make 8 points 45 degrees apart.
    for (int i = 0; i < 2 * spikes; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        const double a = (angleDegrees + 180.0 * i / spikes) * std::numbers::pi / 180;
        points.push_back({cx + r * std::sin(a), cy - r * std::cos(a)});
    }
    return points;
}

void heart(cairo_t* cr, double x, double y, double w, double h) {
    const double cx = x + w / 2;
    cairo_new_sub_path(cr);
    // The outline starts at the bottom tip, climbs the left side to the dip at a fifth of the
    // height, then comes down the right side with mirrored control points.
    cairo_move_to(cr, cx, y + h);
    cairo_curve_to(cr, x + w * 0.28, y + h * 0.80, x - w * 0.02, y + h * 0.58, x + w * 0.02, y + h * 0.30);
    cairo_curve_to(cr, x + w * 0.06, y + h * 0.04, x + w * 0.40, y - h * 0.04, cx, y + h * 0.20);
    cairo_curve_to(cr, x + w * 0.60, y - h * 0.04, x + w * 0.94, y + h * 0.04, x + w * 0.98, y + h * 0.30);
    cairo_curve_to(cr, x + w * 1.02, y + h * 0.58, x + w * 0.72, y + h * 0.80, cx, y + h);
    cairo_close_path(cr);
}

}  // namespace path

namespace {

void addStops(cairo_pattern_t* pattern, const std::vector<Stop>& stops) {
    for (const Stop& stop : stops)
        cairo_pattern_add_color_stop_rgba(pattern, stop.at, stop.colour.r, stop.colour.g, stop.colour.b, stop.colour.a);
}

// Takes over the caller's reference to `pattern`. The context holds a reference of its own once it
// is the source, so releasing ours here is fine.
void fillWith(cairo_t* cr, cairo_pattern_t* pattern, bool keep) {
    cairo_set_source(cr, pattern);
    keep ? cairo_fill_preserve(cr) : cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

}  // namespace

void fill(cairo_t* cr, const Rgba& colour, bool keep) {
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
    keep ? cairo_fill_preserve(cr) : cairo_fill(cr);
}

void fillLinear(cairo_t* cr, Point from, Point to, const std::vector<Stop>& stops, bool keep) {
    cairo_pattern_t* pattern = cairo_pattern_create_linear(from.x, from.y, to.x, to.y);
    addStops(pattern, stops);
    fillWith(cr, pattern, keep);
}

void fillRadial(cairo_t* cr, Point centre, double radius, const std::vector<Stop>& stops, bool keep) {
    fillRadialFrom(cr, centre, 0, centre, radius, stops, keep);
}

void fillRadialFrom(cairo_t* cr, Point inner, double innerRadius, Point outer, double outerRadius,
                    const std::vector<Stop>& stops, bool keep) {
    cairo_pattern_t* pattern = cairo_pattern_create_radial(inner.x, inner.y, innerRadius, outer.x, outer.y, outerRadius);
    addStops(pattern, stops);
    fillWith(cr, pattern, keep);
}

// Round joins and caps are set on each call and stay on the context. The width is measured in the
// transform in force now, not the one the path was built under.
void stroke(cairo_t* cr, const Rgba& colour, double width, bool keep) {
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    keep ? cairo_stroke_preserve(cr) : cairo_stroke(cr);
}

void fillShape(cairo_t* cr, const Shape& shape, const Rgba& colour) {
    cairo_new_path(cr);
    shape(cr);
    fill(cr, colour);
}

void strokeShape(cairo_t* cr, const Shape& shape, const Rgba& colour, double width) {
    cairo_new_path(cr);
    shape(cr);
    stroke(cr, colour, width);
}

// cairo_clip consumes the path, so `draw` starts with an empty one. The restore is what lifts the
// clip again, along with any other state `draw` changed.
void clipped(cairo_t* cr, const Shape& shape, const std::function<void()>& draw) {
    cairo_save(cr);
    cairo_new_path(cr);
    shape(cr);
    cairo_clip(cr);
    draw();
    cairo_restore(cr);
}

void gloss(cairo_t* cr, const Shape& shape, double x, double y, double w, double h, double strength) {
    clipped(cr, shape, [&] {
        cairo_new_path(cr);
        // The ellipse spans 0.04 to 0.48 of the height, and the gradient below reaches full
        // transparency at that same 0.48, so the highlight has no visible lower edge. For a box 40
        // high that is 1.6 to 19.2.
        path::ellipse(cr, x + w * 0.42, y + h * 0.26, w * 0.36, h * 0.22);
        fillLinear(cr, {0, y}, {0, y + h * 0.48},
                   {{0, kWhite.withAlpha(strength)}, {0.55, kWhite.withAlpha(strength * 0.35)}, {1, kClear}});
    });
}

void softShadow(Canvas& canvas, const Shape& shape, double dx, double dy, int blurRadius, const Rgba& colour) {
    // Only the shape's own neighbourhood is blurred, on a small canvas of its own.
    cairo_t* cr = canvas.cr();
    cairo_save(cr);
    // The shape is measured without the caller's transform, so its coordinates are taken as canvas
    // pixels here and when the shadow is pasted.
    cairo_identity_matrix(cr);
    cairo_new_path(cr);
    shape(cr);
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    cairo_new_path(cr);
    cairo_restore(cr);
    // An empty shape has empty extents and casts no shadow.
    if (x1 <= x0 || y1 <= y0) return;
    // The blur spreads by three passes of about half the radius, which this margin covers: radius
    // 8 reaches 3 * 4 = 12 pixels, and the margin is 18.
    const int margin = 2 * blurRadius + 2;
    const int left = int(std::floor(x0 + dx)) - margin;
    const int top = int(std::floor(y0 + dy)) - margin;
    const int w = int(std::ceil(x1 + dx)) + margin - left;
    const int h = int(std::ceil(y1 + dy)) + margin - top;
    Canvas shadow(w, h);
    // Moves the shape into the small canvas. Extents of 20 to 44 with no offset and blur radius 8
    // give left = 2 and w = 60, and the shape then starts at 18.
    cairo_translate(shadow.cr(), dx - left, dy - top);
    fillShape(shadow.cr(), shape, colour);
    blur(shadow, blurRadius);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    // Whole-number offsets under the identity transform keep the blurred pixels from being
    // resampled.
    canvas.paste(shadow, left, top);
    cairo_restore(cr);
}

void glow(Canvas& canvas, const Shape& shape, int blurRadius, const Rgba& colour) {
    softShadow(canvas, shape, 0, 0, blurRadius, colour);
}

namespace {

// One box pass along rows (step 1) or columns (step = row length); pixels
// beyond the edges count as transparent.
void boxPass(std::vector<double>& values, std::vector<double>& scratch, int length, int lines, int step, int lineStep,
             int radius) {
    const double window = 2.0 * radius + 1;
    for (int line = 0; line < lines; ++line) {
        const int base = line * lineStep;
        double sum = 0;
        // The running sum starts with the part of the window around pixel 0 that lies inside the
        // line.
        for (int i = 0; i <= radius && i < length; ++i) sum += values[std::size_t(base + i * step)];
        for (int i = 0; i < length; ++i) {
            scratch[std::size_t(base + i * step)] = sum / window;
            // The window slides by one add and one subtract, so the cost does not grow with the
            // radius. With radius 1, the values 0, 9, 0 become 3, 3, 3.
            const int enter = i + radius + 1;
            const int leave = i - radius;
            if (enter < length) sum += values[std::size_t(base + enter * step)];
            if (leave >= 0) sum -= values[std::size_t(base + leave * step)];
        }
    }
    // Each element of `scratch` has been written, so swapping hands the result back without a copy
    // and leaves the old values as the next scratch space.
    values.swap(scratch);
}

}  // namespace

void blur(Canvas& canvas, int radius) {
    if (radius <= 0) return;
    cairo_surface_t* surface = canvas.surface();
    // Pending drawing has to reach the pixels before they are read directly; the mark_dirty at the
    // end tells cairo that they have changed.
    cairo_surface_flush(surface);
    const int w = canvas.width();
    const int h = canvas.height();
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    // Cairo keeps premultiplied ARGB in native-endian 32-bit words; blurring
    // premultiplied channels keeps edges free of dark fringes.
    const int passRadius = std::max(1, radius / 2);
    // Alpha goes through the same passes as the colours, which keeps the channels in step with
    // each other.
    for (int channel = 0; channel < 4; ++channel) {
        std::vector<double> values(std::size_t(w) * std::size_t(h));
        std::vector<double> scratch(values.size());
        for (int y = 0; y < h; ++y) {
            // Rows are found by the stride, in bytes, because cairo may pad them beyond w pixels.
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
            for (int x = 0; x < w; ++x) values[std::size_t(y * w + x)] = double((row[x] >> (8 * channel)) & 0xff);
        }
        for (int pass = 0; pass < 3; ++pass) {
            // The first call walks h rows of w neighbouring pixels, the second walks w columns
            // whose pixels lie w apart.
            boxPass(values, scratch, w, h, 1, w, passRadius);
            boxPass(values, scratch, h, w, w, 1, passRadius);
        }
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
            for (int x = 0; x < w; ++x) {
                const auto value = std::uint32_t(std::clamp(std::lround(values[std::size_t(y * w + x)]), 0L, 255L));
                // Only this channel's byte is replaced; the other three still hold either finished
                // values or ones waiting for their turn.
                row[x] = (row[x] & ~(0xffu << (8 * channel))) | (value << (8 * channel));
            }
        }
    }
    // Rounding can leave a colour channel above its alpha; premultiplied data must not.
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            // Alpha is the top byte. A pixel with alpha 100 and a red of 101 gets its red cut to
            // 100.
            const std::uint32_t a = row[x] >> 24;
            std::uint32_t pixel = a << 24;
            for (int channel = 0; channel < 3; ++channel)
                pixel |= std::min((row[x] >> (8 * channel)) & 0xff, a) << (8 * channel);
            row[x] = pixel;
        }
    }
    cairo_surface_mark_dirty(surface);
}

}  // namespace artgen
