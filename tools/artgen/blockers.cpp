// Blockers, each drawn to say what it does: bricks lie under a candy,
// locks, ice and cats cover one, cream and viruses fill the cell, the
// shooter is steel. The game scales them to one cell.

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "art.h"
#include "look.h"
#include "palette.h"
#include "sheet.h"

namespace artgen {

namespace {

// The integer sizes the canvas, while kS is the same number as a double for coordinates, so that
// divisions such as kS / 2 are not done in integers.
constexpr int kSize = 100;  // two pixels a unit on a 480-wide screen
constexpr double kS = kSize;

// A brick wall filling the cell; only its rim shows round the candy on it, so
// the rim carries the look. Two-layer bricks are dark red with a second,
// inner course; one-layer bricks are a lighter clay.
Canvas bricks(bool twoLayers) {
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.cr();
    const Rgba clay = twoLayers ? hex(0xb2452f) : hex(0xe08a52);
    const Rgba mortar = twoLayers ? hex(0x6a2a22) : hex(0xa0593a);
    const Shape tile = [](cairo_t* c) { path::roundedRect(c, 2, 2, kS - 4, kS - 4, 10); };
    fillShape(cr, tile, mortar);
    clipped(cr, tile, [&] {
        constexpr int kRows = 4;
        const double rowH = (kS - 4) / kRows;
        for (int row = 0; row < kRows; ++row) {
            const double shift = row % 2 == 0 ? 0 : -kS * 0.22;
            for (double x = shift; x < kS; x += kS * 0.44) {
                const look::Box brick{x + 3, 2 + row * rowH + 2.5, kS * 0.44 - 5, rowH - 5};
                cairo_new_path(cr);
                path::roundedRect(cr, brick.x, brick.y, brick.w, brick.h, 3);
                fillLinear(cr, {0, brick.y}, {0, brick.y + brick.h},
                           {{0, lighter(clay, 0.25)}, {0.6, clay}, {1, darker(clay, 0.2)}});
            }
        }
    });
    strokeShape(cr, tile, darker(mortar, 0.3), 3);
    if (twoLayers) {
        // The second layer: a raised inner border that the first hit knocks off.
        strokeShape(
            cr, [](cairo_t* c) { path::roundedRect(c, 9, 9, kS - 18, kS - 18, 7); }, hex(0xffd2a8, 0.8), 3);
        strokeShape(
            cr, [](cairo_t* c) { path::roundedRect(c, 12, 12, kS - 24, kS - 24, 6); }, hex(0x4a1a14, 0.6), 2);
    }
    gloss(cr, tile, 2, 2, kS - 4, kS - 4, 0.35);
    return canvas;
}

// A chain link centred at (cx, cy), lying along `angle` radians.
void chainLink(cairo_t* cr, double cx, double cy, double angle, double length, double width) {
    // The link is drawn round the origin along the x axis, and the transform puts it in place.
    // Save and restore keep that transform from reaching the next link or the padlock.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_new_path(cr);
    path::roundedRect(cr, -length / 2, -width / 2, length, width, width / 2);
    // The same outline is stroked twice, 6 wide in dark and 3.5 wide in light, which leaves 1.25
    // pixels of dark rim on either side of the metal.
    stroke(cr, hex(0x3a3440), 6);
    cairo_new_path(cr);
    path::roundedRect(cr, -length / 2, -width / 2, length, width, width / 2);
    stroke(cr, hex(0xc8c2d0), 3.5);
    cairo_new_path(cr);
    // The highlight spans the straight part of the side, between the round ends: for a link of 24
    // by 12 it runs from -6 to 6.
    cairo_move_to(cr, -length / 2 + width / 2, -width / 2 + 1);
    cairo_line_to(cr, length / 2 - width / 2, -width / 2 + 1);
    stroke(cr, hex(0xffffff, 0.8), 1.2);
    cairo_restore(cr);
}

void padlock(Canvas& canvas, double cx, double cy, double s) {
    cairo_t* cr = canvas.cr();
    cairo_new_path(cr);
    // With y pointing down, the arc from pi to 2 pi is the upper half of the circle. Its ends lie
    // at cy - s * 0.1, the top edge of the body, which is drawn afterwards.
    cairo_arc(cr, cx, cy - s * 0.1, s * 0.28, std::numbers::pi, 2 * std::numbers::pi);
    stroke(cr, hex(0x3a3440), s * 0.16);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy - s * 0.1, s * 0.28, std::numbers::pi, 2 * std::numbers::pi);
    stroke(cr, hex(0xd8d4e0), s * 0.09);
    const look::Box body{cx - s * 0.42, cy - s * 0.1, s * 0.84, s * 0.62};
    look::glossyBody(canvas, [=](cairo_t* c) { path::roundedRect(c, body.x, body.y, body.w, body.h, s * 0.12); }, body,
                     palette::kGold, {0.35, 0.05, 0.05, 0.7});
    cairo_new_path(cr);
    path::circle(cr, cx, cy + s * 0.14, s * 0.09);
    fill(cr, hex(0x4a2a10));
    cairo_new_path(cr);
    // The slot begins at 0.16 s, above the circle's lower end at 0.23 s, so the two join into one
    // keyhole.
    cairo_rectangle(cr, cx - s * 0.03, cy + s * 0.16, s * 0.06, s * 0.18);
    fill(cr, hex(0x4a2a10));
}

// Chains across the cell and a padlock: the candy under it cannot move.
// Links alternate between face-on and edge-on, as a real chain lies.
Canvas lock() {
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.cr();
    constexpr double kLink = 24, kWide = 12, kEdgeOn = 5;
    for (const double angle : {std::numbers::pi / 4, -std::numbers::pi / 4}) {
        for (int i = -2; i <= 2; ++i) {
            // Centres are 18.72 pixels apart and a link is 24 long, so neighbours overlap by about
            // 5 pixels and the chain has no gaps.
            const double along = i * kLink * 0.78;
            // The middle link is face-on. For i = -1 the remainder is -1, so the test compares
            // with 0 to treat both sides of the middle alike.
            chainLink(cr, kS / 2 + std::cos(angle) * along, kS / 2 + std::sin(angle) * along, angle, kLink,
                      i % 2 == 0 ? kWide : kEdgeOn);
        }
    }
    // Drawn after both chains, so the shackle lies over the place where they cross.
    padlock(canvas, kS * 0.5, kS * 0.56, kS * 0.42);
    return canvas;
}

// Ice over a candy: clear enough to see the candy, thick when it takes two
// hits, thin and cracked when one is left.
Canvas ice(bool thick) {
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.cr();
    const Shape block = [](cairo_t* c) { path::roundedRect(c, 3, 3, kS - 6, kS - 6, 12); };
    cairo_new_path(cr);
    block(cr);
    fillLinear(cr, {0, 0}, {kS, kS},
               {{0, hex(0xe8fbff, thick ? 0.78 : 0.5)},
                {0.5, hex(0x9fe0ff, thick ? 0.55 : 0.32)},
                {1, hex(0x5ab8f0, thick ? 0.7 : 0.42)}});
    strokeShape(cr, block, hex(0xffffff, 0.95), thick ? 4 : 2.5);
    strokeShape(
        cr, [](cairo_t* c) { path::roundedRect(c, 8, 8, kS - 16, kS - 16, 8); }, hex(0x4aa8e0, 0.6), 1.5);
    // Frost streaks.
    cairo_new_path(cr);
    cairo_move_to(cr, kS * 0.14, kS * 0.42);
    cairo_line_to(cr, kS * 0.42, kS * 0.14);
    cairo_move_to(cr, kS * 0.16, kS * 0.6);
    cairo_line_to(cr, kS * 0.6, kS * 0.16);
    cairo_move_to(cr, kS * 0.62, kS * 0.86);
    cairo_line_to(cr, kS * 0.86, kS * 0.62);
    stroke(cr, hex(0xffffff, thick ? 0.85 : 0.6), thick ? 4 : 3);
    if (!thick) {
        cairo_new_path(cr);
        cairo_move_to(cr, kS * 0.5, kS * 0.06);
        cairo_line_to(cr, kS * 0.46, kS * 0.3);
        cairo_line_to(cr, kS * 0.58, kS * 0.45);
        cairo_line_to(cr, kS * 0.52, kS * 0.62);
        cairo_move_to(cr, kS * 0.58, kS * 0.45);
        cairo_line_to(cr, kS * 0.85, kS * 0.4);
        cairo_move_to(cr, kS * 0.46, kS * 0.3);
        cairo_line_to(cr, kS * 0.2, kS * 0.24);
        stroke(cr, hex(0xffffff, 0.9), 2);
    }
    if (thick) {
        for (const Point p : {Point{0.8, 0.18}, Point{0.2, 0.82}}) look::sparkle(cr, kS * p.x, kS * p.y, kS * 0.08);
    }
    return canvas;
}

// Shading over a swirl, so the body stays lit from the top left like every
// glossy thing.
void swirlShading(cairo_t* cr, const look::Box& box) {
    cairo_new_path(cr);
    cairo_rectangle(cr, box.x, box.y, box.w, box.h);
    fillRadialFrom(cr, {box.x + box.w * 0.36, box.y + box.h * 0.3}, 0, {box.cx(), box.cy()}, std::max(box.w, box.h) * 0.62,
                   {{0, kWhite.withAlpha(0.4)}, {0.45, kWhite.withAlpha(0)}, {1, kBlack.withAlpha(0.22)}});
}

// Crisp wavy bands of `colours` in turn, `width` apart, slanted by `degrees`,
// over the box; the caller clips them to a shape.
void swirlBands(cairo_t* cr, const look::Box& box, const std::vector<Rgba>& colours, double width, double degrees) {
    const double reach = std::hypot(box.w, box.h);
    cairo_save(cr);
    cairo_translate(cr, box.cx(), box.cy());
    cairo_rotate(cr, degrees * std::numbers::pi / 180);
    const int bands = int(std::ceil(reach / width)) + 1;
    const auto wave = [&](double x, double y) { return y + width * 0.22 * std::sin(x / width * 2.2); };
    for (int band = 0; band < bands; ++band) {
        const double y0 = -reach / 2 + band * width;
        cairo_new_path(cr);
        constexpr int kSteps = 24;
        for (int i = 0; i <= kSteps; ++i) {
            const double x = -reach / 2 + reach * i / kSteps;
            cairo_line_to(cr, x, wave(x, y0));
        }
        for (int i = kSteps; i >= 0; --i) {
            const double x = -reach / 2 + reach * i / kSteps;
            cairo_line_to(cr, x, wave(x, y0 + width) + 0.6);  // a hair over, so no seam shows
        }
        cairo_close_path(cr);
        fill(cr, colours[std::size_t(band) % colours.size()]);
    }
    cairo_restore(cr);
    swirlShading(cr, box);
}

// The same colours melting into one another along a slant, for a calm ground
// under crisp bands.
void swirlWash(cairo_t* cr, const look::Box& box, const std::vector<Rgba>& colours, double degrees) {
    const double a = degrees * std::numbers::pi / 180;
    const double half = std::hypot(box.w, box.h) / 2;
    const Point from{box.cx() - std::sin(a) * half, box.cy() + std::cos(a) * half};
    const Point to{box.cx() + std::sin(a) * half, box.cy() - std::cos(a) * half};
    // Each colour at the middle of an equal share of the slant, so none is
    // pushed into the corners the rounding cuts off.
    const double n = double(colours.size());
    const Rgba ends = mix(colours.back(), colours.front(), 0.5);
    std::vector<Stop> stops{{0, ends}};
    for (std::size_t i = 0; i < colours.size(); ++i) stops.push_back({(double(i) + 0.5) / n, colours[i]});
    stops.push_back({1, ends});
    cairo_new_path(cr);
    cairo_rectangle(cr, box.x, box.y, box.w, box.h);
    fillLinear(cr, from, to, stops);
    swirlShading(cr, box);
}

// Cream fills the cell with a soft-serve pile of as many rolls as it has hits
// left; each thickness has its own flavour so the count reads by colour too.
// The last layer swirls the flavours of all the thicker ones: it is also the
// cream goal's icon, so whatever cream a board starts with, the goal panel
// shows its colours.
Canvas cream(int layer) {
    const int hitsLeft = 6 - layer;
    const bool swirled = layer == 5;
    // The swirled layer's rims and edges take the flavours' average.
    const Rgba flavour = swirled ? mix(mix(creamFlavour(1), creamFlavour(2), 0.5),
                                       mix(creamFlavour(3), creamFlavour(4), 0.5), 0.5)
                                 : creamFlavour(layer);
    const Rgba edge = darker(flavour, 0.4);
    // The swirl's bands in the shades the single-flavour layers draw their
    // base and rolls with; pink, yellow, green, purple, so neighbours differ
    // most in hue.
    std::vector<Rgba> baseBands, rollBands;
    for (int thicker : {2, 4, 3, 1}) {
        baseBands.push_back(darker(creamFlavour(thicker), 0.12));
        rollBands.push_back(lighter(creamFlavour(thicker), 0.15));
    }
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.cr();
    const look::Box cell{2, 2, kS - 4, kS - 4};
    const Shape base = [=](cairo_t* c) { path::roundedRect(c, cell.x, cell.y, cell.w, cell.h, 16); };
    // What a body of the last layer carries inside its rim; nothing on the others.
    const auto swirl = [&](const std::vector<Rgba>& colours, const look::Box& box, double width,
                           double degrees) -> std::function<void()> {
        if (!swirled) return {};
        return [cr, colours, box, width, degrees] { swirlBands(cr, box, colours, width, degrees); };
    };
    const std::function<void()> wash = [&] { swirlWash(cr, cell, baseBands, -35); };
    look::glossyBody(canvas, base, cell, darker(flavour, 0.12), {0, 0, 0.03, 0.3}, swirled ? wash : nullptr);
    // Rolls from the bottom up, each narrower, the pile's height growing with the hits left.
    const double bottom = kS * 0.86;
    // The one roll of the last layer is as fat as the two of the layer above, so
    // the goal icon, drawn small, still shows a pile.
    const double rollH = kS * (hitsLeft == 1 ? 0.34 : 0.6 / hitsLeft + 0.04);
    double top = bottom;
    for (int roll = 0; roll < hitsLeft; ++roll) {
        const double w = kS * (0.82 - 0.5 * roll / std::max(1, hitsLeft));
        const double y = bottom - rollH * 0.82 * (roll + 1);
        top = y;
        const look::Box box{kS / 2 - w / 2, y, w, rollH};
        const Shape shape = [=](cairo_t* c) { path::roundedRect(c, box.x, box.y, box.w, box.h, box.h / 2); };
        look::glossyBody(canvas, shape, box, lighter(flavour, 0.15), {0.3, 0.06, 0.02, 0.7},
                         swirl(rollBands, box, kS * 0.09, -62));
        strokeShape(cr, shape, edge, 1.6);
    }
    // The curl on top.
    const Shape tip = [=](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, kS * 0.38, top + kS * 0.06);
        cairo_curve_to(c, kS * 0.4, top - kS * 0.06, kS * 0.56, top - kS * 0.12, kS * 0.6, top - kS * 0.16);
        cairo_curve_to(c, kS * 0.62, top - kS * 0.06, kS * 0.64, top, kS * 0.62, top + kS * 0.06);
        cairo_close_path(c);
    };
    const look::Box tipBox{kS * 0.38, top - kS * 0.16, kS * 0.26, kS * 0.22};
    look::glossyBody(canvas, tip, tipBox, lighter(flavour, 0.15), {0.2, 0.04, 0.03, 0.7},
                     swirl(rollBands, tipBox, kS * 0.07, -62));
    strokeShape(cr, tip, edge, 1.6);
    return canvas;
}

void catFace(Canvas& canvas, const Rgba& fur, bool twoHits) {
    cairo_t* cr = canvas.cr();
    // The side is -1 for left and 1 for right and mirrors the ear about the middle. The inner
    // lambda copies it, because the shape is used after this call has returned.
    const auto ear = [](double side) {
        return [=](cairo_t* c) {
            path::roundedPolygon(c,
                                 {{kS * (0.5 + side * 0.12), kS * 0.3},
                                  {kS * (0.5 + side * 0.42), kS * 0.06},
                                  {kS * (0.5 + side * 0.42), kS * 0.42}},
                                 0.15);
        };
    };
    // The ears go first so that the head covers their lower ends.
    for (double side : {-1.0, 1.0}) look::glossyBody(canvas, ear(side), {0, 0, kS, kS * 0.5}, fur, {0.3, 0.03, 0.03, 0});
    const look::Box head{kS * 0.08, kS * 0.18, kS * 0.84, kS * 0.76};
    look::glossyBody(canvas, [=](cairo_t* c) { path::ellipse(c, head.cx(), head.cy(), head.w / 2, head.h / 2); }, head,
                     fur, {0.35, 0.03, 0.03, 0.45});
    if (twoHits) {
        // Tabby stripes on the brow mark the tougher cat.
        cairo_new_path(cr);
        for (double x : {-0.1, 0.0, 0.1}) {
            cairo_move_to(cr, kS * (0.5 + x), kS * 0.22);
            // The stripes lean together towards the nose: their tops are at x = 40, 50 and 60,
            // their lower ends at 42, 50 and 58.
            cairo_line_to(cr, kS * (0.5 + x * 0.8), kS * 0.36);
        }
        stroke(cr, darker(fur, 0.45), 4);
    }
    for (double side : {-1.0, 1.0}) {
        cairo_new_path(cr);
        path::ellipse(cr, kS * (0.5 + side * 0.17), kS * 0.52, kS * 0.085, kS * 0.1);
        fill(cr, kWhite);
        cairo_new_path(cr);
        path::ellipse(cr, kS * (0.5 + side * 0.17), kS * 0.54, kS * 0.05, kS * 0.075);
        fill(cr, hex(0x2a1a2a));
        cairo_new_path(cr);
        // The 0.02 shift is not multiplied by side, so both glints sit to the right of their
        // pupils, as if lit from one direction.
        path::circle(cr, kS * (0.5 + side * 0.17 + 0.02), kS * 0.5, kS * 0.02);
        fill(cr, kWhite);
        cairo_new_path(cr);
        for (double dy : {-0.03, 0.03}) {
            cairo_move_to(cr, kS * (0.5 + side * 0.22), kS * (0.7 + dy));
            // Doubling dy fans the whiskers out: a pair starts 6 pixels apart and ends 12 apart.
            cairo_line_to(cr, kS * (0.5 + side * 0.42), kS * (0.68 + dy * 2));
        }
        stroke(cr, hex(0x3a2a3a, 0.8), 1.5);
    }
    cairo_new_path(cr);
    path::roundedPolygon(cr, {{kS * 0.45, kS * 0.64}, {kS * 0.55, kS * 0.64}, {kS * 0.5, kS * 0.7}}, 0.2);
    fill(cr, hex(0xff7aa0));
    cairo_new_path(cr);
    cairo_move_to(cr, kS * 0.42, kS * 0.74);
    // Two curves meet at (50, 71), just under the nose's lower point, and form the two halves of
    // the mouth.
    cairo_curve_to(cr, kS * 0.46, kS * 0.79, kS * 0.5, kS * 0.76, kS * 0.5, kS * 0.71);
    cairo_curve_to(cr, kS * 0.5, kS * 0.76, kS * 0.54, kS * 0.79, kS * 0.58, kS * 0.74);
    stroke(cr, hex(0x3a2a3a), 2);
}

// Paw marks in the corner count the hits the cat takes.
void hearts(Canvas& canvas, int count) {
    for (int i = 0; i < count; ++i) {
        // Hearts are counted from the right: the first is centred at x = 80, the second at 64. At
        // 14 pixels wide they keep a gap of 2.
        const double x = kS * (0.8 - i * 0.16);
        look::glossyBody(canvas, [=](cairo_t* c) { path::heart(c, x - 7, kS * 0.8, 14, 13); }, {x - 7, kS * 0.8, 14, 13},
                         hex(0xff4a6a), {0.3, 0.05, 0.06, 0.6});
    }
}

Canvas cat(bool twoHits) {
    Canvas canvas(kSize, kSize);
    // The same flag picks the fur, the stripes and the number of hearts, so the three signs of a
    // tougher cat agree. The hearts come after the face because they overlap its lower right part.
    catFace(canvas, twoHits ? hex(0x8a8fa8) : hex(0xffa84a), twoHits);
    hearts(canvas, twoHits ? 2 : 1);
    return canvas;
}

// A round germ with knobbed spikes and a cross face: it spreads.
Canvas virus() {
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.cr();
    const Rgba body = hex(0x7ed957);
    constexpr int kSpikes = 10;
    for (int i = 0; i < kSpikes; ++i) {
        const double a = 2 * std::numbers::pi * i / kSpikes;
        const double x = kS / 2 + std::sin(a) * kS * 0.4, y = kS / 2 - std::cos(a) * kS * 0.4;
        cairo_new_path(cr);
        cairo_move_to(cr, kS / 2 + std::sin(a) * kS * 0.25, kS / 2 - std::cos(a) * kS * 0.25);
        cairo_line_to(cr, x, y);
        stroke(cr, darker(body, 0.35), 6);
        look::glossyBody(canvas, [=](cairo_t* c) { path::circle(c, x, y, kS * 0.07); },
                         {x - kS * 0.07, y - kS * 0.07, kS * 0.14, kS * 0.14}, hex(0xc86ad8), {0.2, 0.05, 0.06, 0.6});
    }
    const look::Box ball{kS * 0.17, kS * 0.17, kS * 0.66, kS * 0.66};
    look::glossyBody(
        canvas, [=](cairo_t* c) { path::circle(c, ball.cx(), ball.cy(), ball.w / 2); }, ball, body, {},
        [&] {
            for (const Point p : {Point{0.3, 0.62}, Point{0.66, 0.68}, Point{0.7, 0.34}}) {
                cairo_new_path(cr);
                path::circle(cr, kS * p.x, kS * p.y, kS * 0.05);
                fill(cr, darker(body, 0.25).withAlpha(0.6));
            }
        });
    // Cross eyebrows and a toothy grin.
    cairo_new_path(cr);
    cairo_move_to(cr, kS * 0.32, kS * 0.38);
    cairo_line_to(cr, kS * 0.45, kS * 0.44);
    cairo_move_to(cr, kS * 0.68, kS * 0.38);
    cairo_line_to(cr, kS * 0.55, kS * 0.44);
    stroke(cr, hex(0x1a3a10), 3.5);
    for (double side : {-1.0, 1.0}) {
        cairo_new_path(cr);
        path::circle(cr, kS * (0.5 + side * 0.1), kS * 0.5, kS * 0.05);
        fill(cr, hex(0x1a3a10));
    }
    cairo_new_path(cr);
    cairo_move_to(cr, kS * 0.36, kS * 0.62);
    cairo_curve_to(cr, kS * 0.44, kS * 0.72, kS * 0.56, kS * 0.72, kS * 0.64, kS * 0.62);
    cairo_close_path(cr);
    fill(cr, hex(0x1a3a10), true);
    stroke(cr, hex(0x1a3a10), 2);
    return canvas;
}

// A riveted steel turret with a glass dome round a virus: it cannot be broken.
Canvas virusShooter() {
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.cr();
    const look::Box base{4, 4, kS - 8, kS - 8};
    const Shape plateShape = [=](cairo_t* c) { path::roundedRect(c, base.x, base.y, base.w, base.h, 14); };
    look::glossyBody(canvas, plateShape, base, hex(0x7a8494), {0.4, 0.03, 0.03, 0.5});
    // Rivets sit 14 pixels in from the sides, clear of the dome and of the nozzles.
    for (const Point p : {Point{0.14, 0.14}, Point{0.86, 0.14}, Point{0.14, 0.86}, Point{0.86, 0.86}}) {
        look::glossyBody(canvas, [=](cairo_t* c) { path::circle(c, kS * p.x, kS * p.y, 4.5); },
                         {kS * p.x - 4.5, kS * p.y - 4.5, 9, 9}, hex(0xc0c8d4), {0.3, 0.1, 0.08, 0.8});
    }
    // Four nozzles: it fires to every side.
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_translate(cr, kS / 2, kS / 2);
        cairo_rotate(cr, i * std::numbers::pi / 2);
        cairo_new_path(cr);
        // One nozzle is drawn pointing up, from 47 to 27 pixels off the centre, and turned by
        // quarter turns. The dome's outline, 3 wide at radius 26, closes the gap to its inner end.
        path::roundedRect(cr, -7, -kS * 0.47, 14, kS * 0.2, 3);
        fill(cr, hex(0x3a4250), true);
        stroke(cr, hex(0x1a1e26), 1.5);
        cairo_restore(cr);
    }
    const look::Box dome{kS * 0.24, kS * 0.24, kS * 0.52, kS * 0.52};
    const Shape domeShape = [=](cairo_t* c) { path::circle(c, dome.cx(), dome.cy(), dome.w / 2); };
    // The dome is built from back to front: a dark inside, the germ with its eyes, then the
    // translucent glass, so the germ seems to sit behind it.
    fillShape(cr, domeShape, hex(0x2a3040));
    cairo_new_path(cr);
    path::circle(cr, dome.cx(), dome.cy(), dome.w * 0.28);
    fill(cr, hex(0x7ed957));
    for (double side : {-1.0, 1.0}) {
        cairo_new_path(cr);
        path::circle(cr, dome.cx() + side * 5, dome.cy() - 1, 2.6);
        fill(cr, hex(0x1a3a10));
    }
    cairo_new_path(cr);
    domeShape(cr);
    // The gradient starts at (42.2, 39.6), up and left of the dome's centre. The glass is bright
    // there, nearly clear halfway out at an alpha of 0.15, and denser again at the rim.
    fillRadialFrom(cr, {dome.x + dome.w * 0.35, dome.y + dome.h * 0.3}, 0, {dome.cx(), dome.cy()}, dome.w / 2,
                   {{0, hex(0xffffff, 0.55)}, {0.5, hex(0xa0e8ff, 0.15)}, {1, hex(0x80c8ff, 0.45)}});
    strokeShape(cr, domeShape, hex(0x1a1e26), 3);
    gloss(cr, domeShape, dome.x, dome.y, dome.w, dome.h, 0.7);
    return canvas;
}

}  // namespace

Rgba creamFlavour(int layer) {
    static const Rgba kFlavours[] = {hex(0xa98ae6), hex(0xffa8c8), hex(0xa8e8c4), hex(0xffe28a), hex(0xfffaf0)};
    // Layers start at 1, so layer 1 takes the first colour and layer 5 the last; a layer 6 would
    // wrap round to the first.
    return kFlavours[(layer - 1) % 5];
}

void addBlockerFrames(Sheet& sheet) {
    // The numbers in these names run against the hits left: brick1 has two layers and brick2 one,
    // just as cream1 is the thickest. Of the cats, the name with the X is the two-hit one.
    sheet.add("brick1.png", bricks(true));
    sheet.add("brick2.png", bricks(false));
    sheet.add("lock.png", lock());
    sheet.add("ice_shang.png", ice(true));
    sheet.add("ice_xia.png", ice(false));
    for (int layer = 1; layer <= 5; ++layer) sheet.add("cream" + std::to_string(layer) + ".png", cream(layer));
    sheet.add("moveableX.png", cat(true));
    sheet.add("moveable.png", cat(false));
    sheet.add("virus.png", virus());
    sheet.add("virus_shooter.png", virusShooter());
}

}  // namespace artgen
