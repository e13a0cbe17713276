// The pieces: five candy colours in five kinds (common, striped either way,
// wrapped bomb, timer bomb), the king, the wx piece and the two fruit.

#include <cmath>
#include <numbers>
#include <string>

#include "art.h"
#include "candy_shapes.h"
#include "look.h"
#include "palette.h"
#include "sheet.h"

namespace artgen {

namespace {

// Positions and sizes below are mostly fractions of this, so the drawings follow a change of piece
// size. Thin line widths and a few small offsets are plain pixels and do not.
constexpr double kS = kPieceSize;
constexpr double kBody = kS * 0.86;  // the common candy's shape, leaving room for its shadow
constexpr double kMid = kS / 2;

// Square given by its centre, turned into corner and size: boxOf(50, 50, 80) is {10, 10, 80, 80}.
look::Box boxOf(double cx, double cy, double size) { return {cx - size / 2, cy - size / 2, size, size}; }

// Veins of the leaf and facets of the gem, the details that finish the shapes.
void shapeDetails(cairo_t* cr, int colour, double cx, double cy, double size) {
    // Offsets are fractions of the half size, so the details scale with the candy. Only colours 0
    // and 3 have any; for the others the path stays empty and nothing is painted.
    const double h = size / 2;
    const Rgba line = kWhite.withAlpha(0.35);
    cairo_new_path(cr);
    if (colour == 0) {
        cairo_move_to(cr, cx - h * 0.7, cy + h * 0.7);
        cairo_curve_to(cr, cx - h * 0.2, cy, cx, cy - h * 0.2, cx + h * 0.7, cy - h * 0.7);
        // Each pass draws two side veins from one point on the midrib. For t = -0.25 they start at
        // (-0.25, 0.225) from the centre, in half sizes, and end at (-0.55, -0.05) and (0.05,
        // 0.55).
        for (double t : {-0.25, 0.15}) {
            cairo_move_to(cr, cx + h * t, cy - h * t * 0.9);
            cairo_line_to(cr, cx + h * (t - 0.3), cy - h * (t + 0.3));
            cairo_move_to(cr, cx + h * t, cy - h * t * 0.9);
            cairo_line_to(cr, cx + h * (t + 0.3), cy - h * (t - 0.3));
        }
        stroke(cr, line, size * 0.035);
    } else if (colour == 3) {
        // First the line across the gem's widest part, then one zigzag from the top edge down to
        // the bottom point and up the other side.
        cairo_move_to(cr, cx - h * 0.98, cy - h * 0.22);
        cairo_line_to(cr, cx + h * 0.98, cy - h * 0.22);
        cairo_move_to(cr, cx - h * 0.45, cy - h * 0.82);
        cairo_line_to(cr, cx - h * 0.3, cy - h * 0.22);
        cairo_line_to(cr, cx, cy + h * 0.98);
        cairo_line_to(cr, cx + h * 0.3, cy - h * 0.22);
        cairo_line_to(cr, cx + h * 0.45, cy - h * 0.82);
        stroke(cr, line, size * 0.03);
    }
}

// Draws a candy's body with its details, then whatever the caller passes as `inside`, so extra
// marks lie over the veins and facets. An empty function is allowed and skipped.
void commonCandy(Canvas& canvas, int colour, double cx, double cy, double size, const std::function<void()>& inside = {}) {
    const Shape shape = candyShape(colour, cx, cy, size);
    look::glossyBody(canvas, shape, boxOf(cx, cy, size), palette::kCandy[std::size_t(colour)], {}, [&] {
        shapeDetails(canvas.cr(), colour, cx, cy, size);
        if (inside) inside();
    });
}

// White bands across the candy: horizontal for the candy that clears its
// horizontal line, vertical for the vertical one.
void bands(cairo_t* cr, bool horizontal, const Rgba& colour) {
    // Bands as wide as the gaps between them: with centres at 0.3, 0.5 and 0.7 they cover 0.25 to
    // 0.35, 0.45 to 0.55 and 0.65 to 0.75. They run across the whole cell, so the caller has to
    // confine them to the candy.
    constexpr double kWidth = kS * 0.1;
    for (double at : {0.3, 0.5, 0.7}) {
        cairo_new_path(cr);
        if (horizontal) cairo_rectangle(cr, 0, kS * at - kWidth / 2, kS, kWidth);
        else cairo_rectangle(cr, kS * at - kWidth / 2, 0, kWidth, kS);
        // The stroke below traces the same rectangle, so the fill must leave the path in place.
        fill(cr, kWhite.withAlpha(0.92), true);
        stroke(cr, darker(colour, 0.25).withAlpha(0.5), 1.2);
    }
}

Canvas striped(int colour, bool horizontal) {
    Canvas canvas(kPieceSize, kPieceSize);
    commonCandy(canvas, colour, kMid, kMid, kBody,
                [&] { bands(canvas.cr(), horizontal, palette::kCandy[std::size_t(colour)]); });
    return canvas;
}

// A fan of paper twisted at one end of the wrapper; `side` -1 left, +1 right.
void wrapperEnd(Canvas& canvas, const Rgba& colour, double side) {
    // On the left the fan runs from 0.24 of the cell out to 0.02, on the right from 0.76 to 0.98.
    // The wrapper's body covers 0.2 to 0.8, so the inner ends are tucked beneath it.
    const double inner = kMid + side * kS * 0.26;
    const double outer = kMid + side * kS * 0.48;
    const Shape shape = [=](cairo_t* cr) {
        path::roundedPolygon(cr,
                             {{inner, kMid - kS * 0.07},
                              {outer, kMid - kS * 0.24},
                              {outer - side * kS * 0.05, kMid},
                              {outer, kMid + kS * 0.24},
                              {inner, kMid + kS * 0.07}},
                             0.15);
    };
    // The box needs its left edge, which is the outer end on the left side and the inner end on
    // the right. Its 0.22 by 0.48 follows from the points above and must change with them.
    look::glossyBody(canvas, shape, {std::min(inner, outer), kMid - kS * 0.24, kS * 0.22, kS * 0.48}, colour,
                     {0.25, 0.03, 0.03, 0.5}, [&] {
                         cairo_t* cr = canvas.cr();
                         cairo_new_path(cr);
                         // The pleats spread from 0.036 of the cell off the middle to 0.192,
                         // staying inside the fan's own edges at 0.07 and 0.24.
                         for (double t : {-0.12, 0.0, 0.12}) {
                             cairo_move_to(cr, inner, kMid + t * kS * 0.3);
                             cairo_line_to(cr, outer, kMid + t * kS * 1.6);
                         }
                         stroke(cr, darker(colour, 0.35).withAlpha(0.5), 1.2);
                     });
}

// Painted from back to front: the two paper ends, the body over their inner edges, then the emblem
// on top.
Canvas wrapped(int colour) {
    Canvas canvas(kPieceSize, kPieceSize);
    const Rgba& paint = palette::kCandy[std::size_t(colour)];
    wrapperEnd(canvas, paint, -1);
    wrapperEnd(canvas, paint, 1);
    const look::Box body{kS * 0.2, kS * 0.2, kS * 0.6, kS * 0.6};
    const Shape wrapper = [=](cairo_t* cr) { path::roundedRect(cr, body.x, body.y, body.w, body.h, kS * 0.16); };
    look::glossyBody(canvas, wrapper, body, paint, {}, [&] {
        // Diagonal sheen lines on the paper tell the wrapper from the plain candy.
        cairo_t* cr = canvas.cr();
        cairo_new_path(cr);
        for (double t = -0.6; t <= 0.6; t += 0.3) {
            cairo_move_to(cr, kMid + t * kS - kS * 0.3, kS * 0.85);
            cairo_line_to(cr, kMid + t * kS + kS * 0.3, kS * 0.15);
        }
        stroke(cr, lighter(paint, 0.4).withAlpha(0.35), kS * 0.05);
    });
    // The colour's own shape as the emblem, so the wrapped candy keeps its shape code.
    const Shape emblem = candyShape(colour, kMid, kMid + kS * 0.01, kS * 0.34);
    // White with a dark rim stands out from the paper in any of the five colours.
    fillShape(canvas.cr(), emblem, kWhite.withAlpha(0.95));
    strokeShape(canvas.cr(), emblem, darker(paint, 0.35), 1.6);
    return canvas;
}

// The countdown dial where the timer label sits: 0.26 of the width from the
// left and 0.23 of the height from the bottom.
constexpr double kDialX = kS * 0.26;
// Cairo's y grows downwards, so 0.23 from the bottom is 0.77 from the top. The label is placed by
// these same fractions, so moving the dial alone would part them.
constexpr double kDialY = kS * (1 - 0.23);
// The face covers 0.06 to 0.46 across and 0.57 to 0.97 down, which leaves its outline room inside
// the cell.
constexpr double kDialRadius = kS * 0.2;

void dial(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const Shape face = [](cairo_t* c) { path::circle(c, kDialX, kDialY, kDialRadius); };
    softShadow(canvas, face, 0, 1.5, 2, hex(0x2a0a28, 0.45));
    cairo_new_path(cr);
    face(cr);
    // The gradient starts up and left of the centre, so the face looks lit from the top left like
    // the other pieces.
    fillRadialFrom(cr, {kDialX - 3, kDialY - 4}, 0, {kDialX, kDialY}, kDialRadius,
                   {{0, kWhite}, {0.8, palette::kCream}, {1, hex(0xe9d3b8)}});
    strokeShape(cr, face, palette::kInk, 2.2);
    cairo_new_path(cr);
    // Sine for x and minus cosine for y put tick 0 at the top and run clockwise: tick 3 lies to
    // the right. The ticks stay between 0.78 and 0.9 of the radius and leave the middle free for
    // the number.
    for (int i = 0; i < 12; ++i) {
        const double a = i * std::numbers::pi / 6;
        cairo_move_to(cr, kDialX + std::sin(a) * kDialRadius * 0.78, kDialY - std::cos(a) * kDialRadius * 0.78);
        cairo_line_to(cr, kDialX + std::sin(a) * kDialRadius * 0.9, kDialY - std::cos(a) * kDialRadius * 0.9);
    }
    stroke(cr, palette::kInkSoft.withAlpha(0.6), 1);
}

// Has to follow the candy, since the cord's lower end lies over its top. The glow comes before the
// spark so the star stays crisp.
void fuse(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, kS * 0.62, kS * 0.2);
    cairo_curve_to(cr, kS * 0.68, kS * 0.08, kS * 0.78, kS * 0.14, kS * 0.84, kS * 0.08);
    stroke(cr, hex(0x5a3a2a), 3);
    glow(
        canvas, [](cairo_t* c) { path::circle(c, kS * 0.86, kS * 0.07, kS * 0.07); }, 3, hex(0xffb020, 0.9));
    cairo_new_path(cr);
    path::roundedPolygon(cr, path::starPoints(kS * 0.86, kS * 0.07, kS * 0.08, kS * 0.03, 6), 0.1);
    fill(cr, hex(0xfff2a0));
}

Canvas timerBomb(int colour) {
    Canvas canvas(kPieceSize, kPieceSize);
    // At 0.774 of the cell and moved a little right and down, the candy leaves room for the dial
    // at the lower left and the fuse above. The dial comes last so nothing covers it.
    commonCandy(canvas, colour, kMid + kS * 0.04, kMid + kS * 0.02, kBody * 0.9);
    fuse(canvas);
    dial(canvas);
    return canvas;
}

Canvas common(int colour) {
    Canvas canvas(kPieceSize, kPieceSize);
    commonCandy(canvas, colour, kMid, kMid, kBody);
    return canvas;
}

// A ball swirled in all five colours, sparkling: it takes any colour.
Canvas king() {
    Canvas canvas(kPieceSize, kPieceSize);
    cairo_t* cr = canvas.cr();
    const double r = kS * 0.4;
    const Shape ball = [=](cairo_t* c) { path::circle(c, kMid, kMid + 1, r); };
    look::glossyBody(canvas, ball, boxOf(kMid, kMid + 1, 2 * r), hex(0x6a3a8a), {}, [&] {
        constexpr int kWedges = 10;
        // Ten wedges for five colours, so each colour appears twice, on opposite sides. Both edges
        // of a wedge bend by the same angles, so the end of one is the start of the next and no
        // gap opens. They reach 1.3 radii, and even the straight outer side stays about 1.24 radii
        // from the centre, so the ball is covered to its rim.
        for (int i = 0; i < kWedges; ++i) {
            const double a0 = 2 * std::numbers::pi * i / kWedges;
            const double a1 = 2 * std::numbers::pi * (i + 1) / kWedges;
            cairo_new_path(cr);
            cairo_move_to(cr, kMid, kMid + 1);
            // Each wedge bends as it goes out, which makes the swirl.
            cairo_curve_to(cr, kMid + std::cos(a0 + 0.9) * r * 0.5, kMid + 1 + std::sin(a0 + 0.9) * r * 0.5,
                           kMid + std::cos(a0 + 0.4) * r * 1.1, kMid + 1 + std::sin(a0 + 0.4) * r * 1.1,
                           kMid + std::cos(a0) * r * 1.3, kMid + 1 + std::sin(a0) * r * 1.3);
            cairo_line_to(cr, kMid + std::cos(a1) * r * 1.3, kMid + 1 + std::sin(a1) * r * 1.3);
            cairo_curve_to(cr, kMid + std::cos(a1 + 0.4) * r * 1.1, kMid + 1 + std::sin(a1 + 0.4) * r * 1.1,
                           kMid + std::cos(a1 + 0.9) * r * 0.5, kMid + 1 + std::sin(a1 + 0.9) * r * 0.5, kMid, kMid + 1);
            fill(cr, palette::kCandy[std::size_t(i % palette::kCandyColours)].withAlpha(0.9));
        }
        cairo_new_path(cr);
        ball(cr);
        // Shades the finished swirl as one ball: light at the upper left, dark at the rim, and
        // clear halfway so the colours keep their strength.
        fillRadialFrom(cr, {kMid - r * 0.3, kMid - r * 0.35}, 0, {kMid, kMid + 1}, r,
                       {{0, kWhite.withAlpha(0.45)}, {0.5, kWhite.withAlpha(0)}, {1, kBlack.withAlpha(0.35)}});
    });
    // Drawn after the body rather than in its callback, because the first three sit out towards
    // the cell's corners.
    look::sparkle(cr, kS * 0.16, kS * 0.17, kS * 0.1);
    look::sparkle(cr, kS * 0.85, kS * 0.3, kS * 0.07);
    look::sparkle(cr, kS * 0.8, kS * 0.84, kS * 0.09);
    look::sparkle(cr, kS * 0.62, kS * 0.55, kS * 0.05, 0.9);
    return canvas;
}

// The wx piece: a carved stone block, clearly no candy, filling its cell.
Canvas wenxiang() {
    Canvas canvas(kPieceSize, kPieceSize);
    cairo_t* cr = canvas.cr();
    // The outline and the shading box share this rectangle. The points below are fractions of it,
    // uneven so that the block looks hewn.
    const look::Box box{kS * 0.04, kS * 0.04, kS * 0.92, kS * 0.9};
    const Shape stone = [=](cairo_t* c) {
        path::roundedPolygon(c,
                             {{box.x, box.y + box.h * 0.15},
                              {box.x + box.w * 0.2, box.y},
                              {box.x + box.w * 0.85, box.y + box.h * 0.02},
                              {box.x + box.w, box.y + box.h * 0.25},
                              {box.x + box.w * 0.96, box.y + box.h * 0.88},
                              {box.x + box.w * 0.7, box.y + box.h},
                              {box.x + box.w * 0.1, box.y + box.h * 0.95}},
                             0.18);
    };
    look::glossyBody(canvas, stone, box, hex(0x9a8fa8), {0.35, 0.03, 0.04, 0.45}, [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, kS * 0.3, kS * 0.22);
        cairo_line_to(cr, kS * 0.42, kS * 0.42);
        cairo_line_to(cr, kS * 0.36, kS * 0.58);
        // Returns to the bend at (0.42, 0.42) so the crack forks there; the next move starts a
        // separate crack.
        cairo_move_to(cr, kS * 0.42, kS * 0.42);
        cairo_line_to(cr, kS * 0.6, kS * 0.48);
        cairo_move_to(cr, kS * 0.7, kS * 0.7);
        cairo_line_to(cr, kS * 0.78, kS * 0.58);
        stroke(cr, hex(0x4a4058, 0.7), 2);
        // Small pits, given as fractions of the cell and scaled in the loop.
        for (const Point p : {Point{0.22, 0.7}, Point{0.6, 0.25}, Point{0.55, 0.75}, Point{0.8, 0.4}}) {
            cairo_new_path(cr);
            path::circle(cr, kS * p.x, kS * p.y, kS * 0.025);
            fill(cr, hex(0x5a5068, 0.55));
        }
    });
    return canvas;
}

void cherry(Canvas& canvas, double cx, double cy, double r) {
    look::glossyBody(
        canvas, [=](cairo_t* c) { path::circle(c, cx, cy, r); }, boxOf(cx, cy, 2 * r), hex(0xd81b3c));
}

// Fruit 0: a pair of cherries on one stalk.
Canvas cherries() {
    Canvas canvas(kPieceSize, kPieceSize);
    cairo_t* cr = canvas.cr();
    // Both stalks meet at (0.58, 0.1). Their lower ends reach 0.1 of the cell into the cherries,
    // which are painted later and hide them.
    cairo_new_path(cr);
    cairo_move_to(cr, kS * 0.3, kS * 0.58);
    cairo_curve_to(cr, kS * 0.34, kS * 0.36, kS * 0.48, kS * 0.2, kS * 0.58, kS * 0.1);
    cairo_move_to(cr, kS * 0.68, kS * 0.6);
    cairo_curve_to(cr, kS * 0.66, kS * 0.4, kS * 0.62, kS * 0.22, kS * 0.58, kS * 0.1);
    stroke(cr, hex(0x5b7a1e), 3);
    // Borrows the shape of candy 0, the leaf, at about a quarter of the cell.
    const Shape leafShape = candyShape(0, kS * 0.72, kS * 0.16, kS * 0.26);
    look::glossyBody(canvas, leafShape, boxOf(kS * 0.72, kS * 0.16, kS * 0.26), hex(0x4cb83a), {0.2, 0.03, 0.05, 0.5});
    cherry(canvas, kS * 0.3, kS * 0.68, kS * 0.2);
    // The cherries overlap by 0.02 of the cell, and this one lies in front.
    cherry(canvas, kS * 0.68, kS * 0.7, kS * 0.2);
    return canvas;
}

// Fruit 1: an acorn, brown where every candy is bright.
Canvas acorn() {
    Canvas canvas(kPieceSize, kPieceSize);
    cairo_t* cr = canvas.cr();
    // Closing the path gives the nut a flat top at 0.42, which the cap covers later.
    const Shape nut = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, kS * 0.22, kS * 0.42);
        cairo_curve_to(c, kS * 0.2, kS * 0.75, kS * 0.42, kS * 0.9, kS * 0.5, kS * 0.95);
        cairo_curve_to(c, kS * 0.58, kS * 0.9, kS * 0.8, kS * 0.75, kS * 0.78, kS * 0.42);
        cairo_close_path(c);
    };
    look::glossyBody(canvas, nut, {kS * 0.2, kS * 0.4, kS * 0.6, kS * 0.55}, hex(0xd08a3c));
    // Wider than the nut on both sides, with a lower edge that sags to about 0.5 in the middle, so
    // it hides the nut's flat top.
    const Shape cap = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, kS * 0.14, kS * 0.46);
        cairo_curve_to(c, kS * 0.14, kS * 0.2, kS * 0.86, kS * 0.2, kS * 0.86, kS * 0.46);
        cairo_curve_to(c, kS * 0.7, kS * 0.52, kS * 0.3, kS * 0.52, kS * 0.14, kS * 0.46);
        cairo_close_path(c);
    };
    look::glossyBody(canvas, cap, {kS * 0.14, kS * 0.24, kS * 0.72, kS * 0.28}, hex(0x7a4a24), {0.3, 0.03, 0.04, 0.4},
                     [&] {
                         cairo_new_path(cr);
                         // Each pass draws a cross, and together they form the cap's lattice. The
                         // limit of 0.85 lies midway between steps, so rounding in the repeated
                         // 0.1 cannot change the count of seven.
                         for (double x = 0.2; x < 0.85; x += 0.1) {
                             cairo_move_to(cr, kS * x, kS * 0.48);
                             cairo_line_to(cr, kS * (x + 0.08), kS * 0.3);
                             cairo_move_to(cr, kS * (x + 0.08), kS * 0.48);
                             cairo_line_to(cr, kS * x, kS * 0.3);
                         }
                         stroke(cr, hex(0x4a2a12, 0.45), 1.2);
                     });
    // The stem starts just below the top of the cap and comes last, so its foot lies over the cap.
    cairo_new_path(cr);
    cairo_move_to(cr, kS * 0.5, kS * 0.28);
    cairo_curve_to(cr, kS * 0.5, kS * 0.16, kS * 0.56, kS * 0.1, kS * 0.62, kS * 0.08);
    stroke(cr, hex(0x4a2a12), 3.5);
    return canvas;
}

}  // namespace

void addPieceFrames(Sheet& sheet) {
    for (int colour = 0; colour < palette::kCandyColours; ++colour) {
        const std::string base = "candy" + std::to_string(colour);
        sheet.add(base + ".png", common(colour));
        sheet.add(base + "a.png", striped(colour, true));
        sheet.add(base + "b.png", striped(colour, false));
        sheet.add(base + "c.png", wrapped(colour));
        sheet.add(base + "t.png", timerBomb(colour));
    }
    sheet.add("candyking.png", king());
    sheet.add("wenxiang.png", wenxiang());
    sheet.add("fruit0.png", cherries());
    sheet.add("fruit1.png", acorn());
}

}  // namespace artgen
