#include "icons.h"

#include <functional>
#include <numbers>

#include "canvas.h"

namespace artgen::icon {

namespace {

// Outline first, then the white figure over it.
void ink(cairo_t* cr, const std::function<void()>& figure, double size, const Rgba& outline) {
    // The stroke is centred on the figure's edge and the fill then hides its inner half. With size
    // 100 it is 12 wide and 6 shows outside. Passing true keeps the path for the fill. Callers
    // pass less than their full size to get a thinner outline.
    cairo_new_path(cr);
    figure();
    stroke(cr, outline, size * 0.12, true);
    fill(cr, kWhite);
}

// Strokes drawn as thick white lines with an outline.
void lines(cairo_t* cr, const std::function<void()>& figure, double width, const Rgba& outline) {
    cairo_new_path(cr);
    figure();
    // The wider stroke shows 0.4 of the width on each side of the white: for width 10 it is 18
    // wide, 4 per side. All outlines go down before any white, so strokes that cross merge
    // cleanly.
    stroke(cr, outline, width * 1.8, true);
    stroke(cr, kWhite, width);
}

}  // namespace

void play(cairo_t* cr, double cx, double cy, double s, const Rgba& outline) {
    ink(
        cr,
        [&] {
            path::roundedPolygon(cr, {{cx - s * 0.3, cy - s * 0.38}, {cx + s * 0.4, cy}, {cx - s * 0.3, cy + s * 0.38}},
                                 0.12);
        },
        s, outline);
}

void retry(cairo_t* cr, double cx, double cy, double s, const Rgba& outline) {
    const double r = s * 0.3;
    lines(
        cr, [&] { cairo_arc(cr, cx, cy, r, -std::numbers::pi * 0.35, std::numbers::pi * 1.45); }, s * 0.13, outline);
    ink(
        cr,
        [&] {
            const double tx = cx + r * 0.45, ty = cy - r * 0.9;
            path::roundedPolygon(cr, {{tx - s * 0.2, ty - s * 0.16}, {tx + s * 0.16, ty}, {tx - s * 0.14, ty + s * 0.2}},
                                 0.1);
        },
        s * 0.6, outline);
}

void menu(cairo_t* cr, double cx, double cy, double s, const Rgba& outline) {
    ink(
        cr,
        [&] {
            for (int row = 0; row < 2; ++row)
                for (int column = 0; column < 2; ++column)
                    path::roundedRect(cr, cx - s * 0.36 + column * s * 0.4, cy - s * 0.36 + row * s * 0.4, s * 0.32,
                                      s * 0.32, s * 0.07);
        },
        s * 0.6, outline);
}

void next(cairo_t* cr, double cx, double cy, double s, const Rgba& outline) {
    ink(
        cr,
        [&] {
            path::roundedPolygon(cr,
                                 {{cx - s * 0.4, cy - s * 0.12},
                                  {cx, cy - s * 0.12},
                                  {cx, cy - s * 0.36},
                                  {cx + s * 0.42, cy},
                                  {cx, cy + s * 0.36},
                                  {cx, cy + s * 0.12},
                                  {cx - s * 0.4, cy + s * 0.12}},
                                 0.08);
        },
        s * 0.8, outline);
}

void close(cairo_t* cr, double cx, double cy, double s, const Rgba& outline) {
    lines(
        cr,
        [&] {
            cairo_move_to(cr, cx - s * 0.26, cy - s * 0.26);
            cairo_line_to(cr, cx + s * 0.26, cy + s * 0.26);
            cairo_move_to(cr, cx + s * 0.26, cy - s * 0.26);
            cairo_line_to(cr, cx - s * 0.26, cy + s * 0.26);
        },
        s * 0.16, outline);
}

void note(cairo_t* cr, double cx, double cy, double s, const Rgba& outline) {
    ink(
        cr,
        [&] {
            path::ellipse(cr, cx - s * 0.2, cy + s * 0.24, s * 0.15, s * 0.12);
            path::ellipse(cr, cx + s * 0.24, cy + s * 0.16, s * 0.15, s * 0.12);
            path::polygon(cr, {{cx - s * 0.1, cy + s * 0.24},
                               {cx - s * 0.1, cy - s * 0.3},
                               {cx + s * 0.38, cy - s * 0.4},
                               {cx + s * 0.38, cy + s * 0.16},
                               {cx + s * 0.3, cy + s * 0.16},
                               {cx + s * 0.3, cy - s * 0.2},
                               {cx - s * 0.02, cy - s * 0.12},
                               {cx - s * 0.02, cy + s * 0.24}});
        },
        s * 0.7, outline);
}

void speaker(cairo_t* cr, double cx, double cy, double s, const Rgba& outline) {
    ink(
        cr,
        [&] {
            path::roundedPolygon(cr,
                                 {{cx - s * 0.4, cy - s * 0.14},
                                  {cx - s * 0.2, cy - s * 0.14},
                                  {cx + s * 0.06, cy - s * 0.38},
                                  {cx + s * 0.06, cy + s * 0.38},
                                  {cx - s * 0.2, cy + s * 0.14},
                                  {cx - s * 0.4, cy + s * 0.14}},
                                 0.08);
        },
        s * 0.7, outline);
    lines(
        cr,
        [&] {
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx + s * 0.06, cy, s * 0.2, -0.8, 0.8);
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx + s * 0.06, cy, s * 0.36, -0.8, 0.8);
        },
        s * 0.07, outline);
}

void star(cairo_t* cr, double cx, double cy, double s, const Rgba& outline) {
    ink(
        cr, [&] { path::roundedPolygon(cr, path::starPoints(cx, cy + s * 0.04, s * 0.46, s * 0.22, 5), 0.15); }, s * 0.7,
        outline);
}

void trophy(cairo_t* cr, double cx, double cy, double s, const Rgba& outline) {
    lines(
        cr,
        [&] {
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx - s * 0.26, cy - s * 0.16, s * 0.11, std::numbers::pi * 0.5, std::numbers::pi * 1.5);
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx + s * 0.26, cy - s * 0.16, s * 0.11, -std::numbers::pi * 0.5, std::numbers::pi * 0.5);
        },
        s * 0.06, outline);
    ink(
        cr,
        [&] {
            cairo_new_sub_path(cr);
            cairo_move_to(cr, cx - s * 0.28, cy - s * 0.36);
            cairo_line_to(cr, cx + s * 0.28, cy - s * 0.36);
            cairo_curve_to(cr, cx + s * 0.28, cy, cx + s * 0.12, cy + s * 0.1, cx + s * 0.06, cy + s * 0.12);
            cairo_line_to(cr, cx + s * 0.06, cy + s * 0.24);
            cairo_line_to(cr, cx + s * 0.22, cy + s * 0.24);
            cairo_line_to(cr, cx + s * 0.22, cy + s * 0.38);
            cairo_line_to(cr, cx - s * 0.22, cy + s * 0.38);
            cairo_line_to(cr, cx - s * 0.22, cy + s * 0.24);
            cairo_line_to(cr, cx - s * 0.06, cy + s * 0.24);
            cairo_line_to(cr, cx - s * 0.06, cy + s * 0.12);
            cairo_curve_to(cr, cx - s * 0.12, cy + s * 0.1, cx - s * 0.28, cy, cx - s * 0.28, cy - s * 0.36);
            cairo_close_path(cr);
        },
        s * 0.7, outline);
}

void video(cairo_t* cr, double cx, double cy, double s, const Rgba& outline) {
    ink(
        cr,
        [&] {
            path::roundedRect(cr, cx - s * 0.42, cy - s * 0.24, s * 0.56, s * 0.48, s * 0.08);
            path::roundedPolygon(cr, {{cx + s * 0.18, cy}, {cx + s * 0.44, cy - s * 0.22}, {cx + s * 0.44, cy + s * 0.22}},
                                 0.1);
        },
        s * 0.7, outline);
}

void slash(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.36, cy - s * 0.36);
    cairo_line_to(cr, cx + s * 0.36, cy + s * 0.36);
    // The dark stroke keeps the path for the red one, which leaves a dark rim of 0.04 of the size
    // on each side.
    stroke(cr, hex(0x5a0a14), s * 0.2, true);
    stroke(cr, hex(0xff3a4a), s * 0.12);
}

}  // namespace artgen::icon
