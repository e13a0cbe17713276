/*
 * Paints the shared look with cairo in layers from back to front: a soft shadow, a gradient fill,
 * detail clipped to the shape, then the rim and highlight. Outlines travel as callbacks that add a
 * path to a context, so one shape can be replayed for the shadow, fill, clip and stroke. Sizes are
 * mostly fractions of the box or canvas, with lower limits that keep small drawings from losing
 * their lines. Scattered decoration takes its numbers from a Scatter seeded by the caller, so the
 * order of the draws is part of the picture.
 */
#include "look.h"

#include <algorithm>

#include "palette.h"

namespace artgen::look {

void glossyBody(Canvas& canvas, const Shape& shape, const Box& box, const Rgba& colour, const Gloss& style,
                const std::function<void()>& inside) {
    cairo_t* cr = canvas.cr();
    // The cast drops the fraction: a 92-wide body gives 4, and one under 20 wide would give 0 but
    // for the lower limit of 1.
    if (style.shadow > 0)
        softShadow(canvas, shape, 0, box.h * style.shadowDrop, std::max(1, int(box.w * 0.05)),
                   hex(0x2a0a28, style.shadow));
    cairo_new_path(cr);
    shape(cr);
    // The longer side sets the reach of the light. In a 100 by 100 box at the origin it starts at
    // (36, 30) and spreads to a circle of radius 62 round (50, 50).
    const double r = std::max(box.w, box.h);
    fillRadialFrom(cr, {box.x + box.w * 0.36, box.y + box.h * 0.3}, 0, {box.cx(), box.cy()}, r * 0.62,
                   {{0, lighter(colour, 0.5)}, {0.45, colour}, {1, darker(colour, 0.3)}});
    // The reflected light is an ellipse centred just below the box, so only its upper part falls
    // on the body and the clip cuts off the rest.
    clipped(cr, shape, [&] {
        cairo_new_path(cr);
        path::ellipse(cr, box.cx(), box.y + box.h * 1.02, box.w * 0.42, box.h * 0.3);
        fillRadial(cr, {box.cx(), box.y + box.h * 1.02}, box.w * 0.42,
                   {{0, lighter(colour, 0.45).withAlpha(0.55)}, {1, lighter(colour, 0.45).withAlpha(0)}});
    });
    // An empty std::function throws when called, hence the test. Coming after the shading and
    // before the rim, the detail covers the reflected light while its cut edges end up under the
    // rim.
    if (inside) clipped(cr, shape, inside);
    strokeShape(cr, shape, darker(colour, 0.45).withAlpha(0.9), box.w * style.rim);
    if (style.highlight > 0) gloss(cr, shape, box.x, box.y, box.w, box.h, style.highlight);
}

void plate(Canvas& canvas, const Box& box, double radius, const Rgba& face, const Rgba& edge, double edgeWidth,
           double shadow) {
    cairo_t* cr = canvas.cr();
    const Shape shape = [&](cairo_t* c) { path::roundedRect(c, box.x, box.y, box.w, box.h, radius); };
    if (shadow > 0) softShadow(canvas, shape, 0, edgeWidth * 0.8, int(std::max(2.0, edgeWidth)), hex(0x2a0a28, shadow));
    cairo_new_path(cr);
    shape(cr);
    fillLinear(cr, {0, box.y}, {0, box.y + box.h}, {{0, lighter(face, 0.35)}, {0.5, face}, {1, darker(face, 0.08)}});
    strokeShape(cr, shape, edge, edgeWidth);
    // A thin light line just inside the edge, the plate's bevel.
    const double inset = edgeWidth * 0.9;
    // The corner radius shrinks by the inset so both curves stay parallel: radius 16 with a 3-wide
    // edge gives an inset of 2.7 and a radius of 13.3. The limit at 0 covers edges wider than the
    // corner.
    strokeShape(
        cr,
        [&](cairo_t* c) {
            path::roundedRect(c, box.x + inset, box.y + inset, box.w - 2 * inset, box.h - 2 * inset,
                              std::max(0.0, radius - inset));
        },
        kWhite.withAlpha(0.55), std::max(1.0, edgeWidth * 0.35));
}

void button(Canvas& canvas, const Box& box, const Rgba& colour) {
    const double radius = std::min(box.w, box.h) * 0.32;
    const Shape shape = [&](cairo_t* c) { path::roundedRect(c, box.x, box.y, box.w, box.h, radius); };
    cairo_t* cr = canvas.cr();
    softShadow(canvas, shape, 0, box.h * 0.06, std::max(2, int(box.h * 0.06)), hex(0x2a0a28, 0.4));
    // A darker base below the face gives the button its thickness.
    fillShape(
        cr, [&](cairo_t* c) { path::roundedRect(c, box.x, box.y + box.h * 0.05, box.w, box.h * 0.95, radius); },
        darker(colour, 0.4));
    // The face stops at 93% of the height while the base runs from 5% to 100%. On a 100-high
    // button that leaves a 7-high strip of the darker base in view.
    const Shape face = [&](cairo_t* c) { path::roundedRect(c, box.x, box.y, box.w, box.h * 0.93, radius); };
    cairo_new_path(cr);
    face(cr);
    fillLinear(cr, {0, box.y}, {0, box.y + box.h * 0.93},
               {{0, lighter(colour, 0.35)}, {0.5, colour}, {1, darker(colour, 0.12)}});
    strokeShape(cr, face, darker(colour, 0.45), std::max(1.5, box.h * 0.035));
    clipped(cr, face, [&] {
        cairo_new_path(cr);
        // The sheen spans 7% to 43% of the height but its gradient runs from 0 to 45%, so the band
        // begins a little under 0.6 opacity and ends near 0.1.
        path::roundedRect(cr, box.x + box.w * 0.06, box.y + box.h * 0.07, box.w * 0.88, box.h * 0.36, radius * 0.7);
        fillLinear(cr, {0, box.y}, {0, box.y + box.h * 0.45}, {{0, kWhite.withAlpha(0.6)}, {1, kWhite.withAlpha(0.08)}});
    });
}

TextStyle captionStyle(double size, const Rgba& outline) {
    TextStyle style;
    style.face = Face::SansBold;
    style.size = size;
    style.top = kWhite;
    style.bottom = hex(0xffe9a8);
    style.outline = outline;
    // Both lower limits take over under size 12.5, where 16% falls below 2 and 8% falls below 1.
    style.outlineWidth = std::max(2.0, size * 0.16);
    style.shadow = hex(0x2a0a28, 0.45);
    style.shadowDrop = std::max(1.0, size * 0.08);
    return style;
}

void caption(Canvas& canvas, const std::string& text, double cx, double cy, double size, double maxWidth,
             const Rgba& outline) {
    drawTextFitted(canvas.cr(), text, cx, cy, maxWidth, captionStyle(size, outline));
}

void sparkle(cairo_t* cr, double cx, double cy, double r, double alpha) {
    cairo_new_path(cr);
    path::roundedPolygon(cr, path::starPoints(cx, cy, r, r * 0.22, 4), 0.15);
    fillRadial(cr, {cx, cy}, r, {{0, kWhite.withAlpha(alpha)}, {1, kWhite.withAlpha(alpha * 0.7)}});
}

void awardStar(Canvas& canvas, double cx, double cy, double r, bool won) {
    const Shape shape = [&](cairo_t* c) { path::roundedPolygon(c, path::starPoints(cx, cy, r, r * 0.5, 5), 0.18); };
    if (won) {
        // The four numbers fill Gloss in its field order: shadow, shadowDrop, rim, highlight.
        // Reordering that struct would change this star without an error.
        glossyBody(canvas, shape, {cx - r, cy - r, 2 * r, 2 * r}, palette::kGold, {0.3, 0.05, 0.05, 0.85});
        return;
    }
    fillShape(canvas.cr(), shape, hex(0x4a2746, 0.35));
    strokeShape(canvas.cr(), shape, hex(0xffffff, 0.5), std::max(1.0, r * 0.08));
}

}  // namespace artgen::look

namespace artgen {

// SplitMix64: small, exact and the same everywhere.
Scatter::Scatter(unsigned seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}

// Each call moves the state on by a fixed odd step and mixes a copy of it. The shift by 11 leaves
// 53 bits, which a double holds exactly, so the largest result is just under 1.
double Scatter::next() {
    unsigned long long z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return double(z >> 11) / double(1ull << 53);
}

// Uses up one draw even when both bounds are equal, so callers stay in step.
double Scatter::between(double low, double high) { return low + (high - low) * next(); }

namespace look {

void backdrop(Canvas& canvas, const std::vector<Stop>& stops, int dots, unsigned seed) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    fillLinear(cr, {0, 0}, {0, h}, stops);
    // The dots get a canvas of their own so that the blur softens them and leaves the gradient
    // alone.
    Canvas lights(canvas.width(), canvas.height());
    Scatter scatter(seed);
    for (int i = 0; i < dots; ++i) {
        // Every dot takes four draws in the order x, y, radius, opacity. An extra or swapped draw
        // would change the dots that follow.
        const double x = scatter.between(0, w), y = scatter.between(0, h);
        const double r = scatter.between(w * 0.015, w * 0.07);
        cairo_new_path(lights.cr());
        path::circle(lights.cr(), x, y, r);
        fill(lights.cr(), kWhite.withAlpha(scatter.between(0.08, 0.28)));
    }
    blur(lights, std::max(2, int(w * 0.006)));
    canvas.paste(lights, 0, 0);
}

void hills(Canvas& canvas, double top, const Rgba& near, const Rgba& far, unsigned seed) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    Scatter scatter(seed);
    for (int layer = 0; layer < 2; ++layer) {
        const Rgba colour = layer == 0 ? far : near;
        // The near layer starts 30% further down and is painted over the far one: with top 680 on
        // an 800-high canvas the crests are 680 and 716.
        const double crest = top + (h - top) * 0.3 * layer;
        cairo_new_path(cr);
        cairo_move_to(cr, 0, h);
        double x = -w * 0.1;
        cairo_line_to(cr, x, crest + scatter.between(0, (h - top) * 0.3));
        // The outline starts 10% left of the canvas and runs at least 10% past its right side,
        // keeping the ends out of sight. Steps of at least a quarter width end the loop after five
        // curves at most.
        while (x < w * 1.1) {
            const double step = scatter.between(w * 0.25, w * 0.45);
            const double peak = crest + scatter.between(0, (h - top) * 0.35);
            // Both control points lie above the peak, so each stretch bulges upwards, and a hill
            // can rise somewhat above its crest line.
            cairo_curve_to(cr, x + step * 0.3, peak - (h - top) * 0.15, x + step * 0.7, peak - (h - top) * 0.15, x + step,
                           peak);
            x += step;
        }
        cairo_line_to(cr, w * 1.2, h);
        cairo_close_path(cr);
        // The last argument keeps the path, which the stroke below still needs.
        fillLinear(cr, {0, crest}, {0, h}, {{0, lighter(colour, 0.2)}, {1, darker(colour, 0.1)}}, true);
        stroke(cr, lighter(colour, 0.5).withAlpha(0.6), std::max(1.5, w * 0.004));
    }
}

}  // namespace look

}  // namespace artgen
