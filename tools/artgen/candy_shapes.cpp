/*
 * Turns a colour number and a square into a function that lays the matching outline. Nothing is
 * painted here; the caller fills, strokes or clips the result. Centre and size are captured by
 * value, so the function can be kept after candyShape returns.
 */
#include "candy_shapes.h"

namespace artgen {

namespace {

// A leaf pointing to the top right: two arcs meeting at sharp tips.
void leaf(cairo_t* cr, double cx, double cy, double s) {
    const double h = s / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - h * 0.86, cy + h * 0.86);
    cairo_curve_to(cr, cx - h * 1.05, cy - h * 0.2, cx - h * 0.2, cy - h * 1.05, cx + h * 0.86, cy - h * 0.86);
    // The first curve turned half a circle about the centre, so both meet at the same tips.
    cairo_curve_to(cr, cx + h * 1.05, cy + h * 0.2, cx + h * 0.2, cy + h * 1.05, cx - h * 0.86, cy + h * 0.86);
    cairo_close_path(cr);
}

void gem(cairo_t* cr, double cx, double cy, double s) {
    const double h = s / 2;
    path::roundedPolygon(cr,
                         {{cx - h * 0.45, cy - h * 0.82},
                          {cx + h * 0.45, cy - h * 0.82},
                          {cx + h * 0.98, cy - h * 0.22},
                          {cx, cy + h * 0.98},
                          {cx - h * 0.98, cy - h * 0.22}},
                         0.12);
}

}  // namespace

Shape candyShape(int colour, double cx, double cy, double size) {
    switch (colour) {
        case 0: return [=](cairo_t* cr) { leaf(cr, cx, cy, size); };
        case 1: return [=](cairo_t* cr) { path::heart(cr, cx - size * 0.5, cy - size * 0.44, size, size * 0.9); };
        case 2:
            return [=](cairo_t* cr) {
                // A five-pointed star reaches further up than down, so its centre is lowered by
                // 0.05 of the size to balance it in the square.
                path::roundedPolygon(cr, path::starPoints(cx, cy + size * 0.05, size * 0.54, size * 0.27, 5), 0.2);
            };
        case 3: return [=](cairo_t* cr) { gem(cr, cx, cy, size); };
        // Numbers outside 0 to 3 also end here.
        default:
            return [=](cairo_t* cr) {
                path::roundedRect(cr, cx - size * 0.42, cy - size * 0.42, size * 0.84, size * 0.84, size * 0.2);
            };
    }
}

}  // namespace artgen
