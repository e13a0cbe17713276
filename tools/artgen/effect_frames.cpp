// The frames the timelines draw with, plain and in each candy colour (see
// effect_frames.h for the list and sizes).

#include <cmath>
#include <numbers>

#include "art.h"
#include "effect_frames.h"
#include "look.h"
#include "palette.h"
#include "sheet.h"

namespace artgen {

namespace {

// Plain frames are white with a faint warm tint so they read on any candy;
// coloured ones keep a white-hot centre.
Rgba tintOf(int colour) { return colour < 0 ? hex(0xfff6e0) : palette::kCandy[std::size_t(colour)]; }

Canvas sparkleFrame(const Rgba& tint) {
    Canvas canvas(64, 64);
    // The halo goes down first, so that the sharp star covers its middle.
    glow(
        canvas, [](cairo_t* c) { path::circle(c, 32, 32, 12); }, 8, tint.withAlpha(0.9));
    cairo_t* cr = canvas.cr();
    cairo_new_path(cr);
    // An inner radius of 5 against an outer one of 30 makes the four spikes thin.
    path::roundedPolygon(cr, path::starPoints(32, 32, 30, 5, 4), 0.1);
    fillRadial(cr, {32, 32}, 30, {{0, kWhite}, {0.4, lighter(tint, 0.6)}, {1, tint.withAlpha(0.2)}});
    return canvas;
}

Canvas ringFrame(const Rgba& tint) {
    Canvas canvas(128, 128);
    // glow() would fill the whole disc, so the halo is stroked on a canvas of its own, blurred
    // there and pasted under the sharp line.
    Canvas halo(128, 128);
    cairo_new_path(halo.cr());
    path::circle(halo.cr(), 64, 64, 54);
    stroke(halo.cr(), tint, 10);
    blur(halo, 6);
    canvas.paste(halo, 0, 0);
    cairo_new_path(canvas.cr());
    path::circle(canvas.cr(), 64, 64, 54);
    stroke(canvas.cr(), lighter(tint, 0.7), 3.5);
    return canvas;
}

Canvas starFrame(const Rgba& tint) {
    Canvas canvas(64, 64);
    // The centre is one pixel below the middle of the canvas: the upper spike points to row 5,
    // while the lower ones end near row 56, as a five-spiked star reaches less far down than up.
    const Shape shape = [](cairo_t* c) { path::roundedPolygon(c, path::starPoints(32, 33, 28, 13, 5), 0.18); };
    glow(canvas, shape, 4, tint.withAlpha(0.8));
    look::glossyBody(canvas, shape, {4, 5, 56, 56}, lighter(tint, 0.25), {0, 0, 0.04, 0.8});
    return canvas;
}

Canvas shardFrame(const Rgba& tint) {
    Canvas canvas(32, 48);
    const Shape shape = [](cairo_t* c) { path::roundedPolygon(c, {{16, 2}, {29, 30}, {18, 46}, {4, 34}}, 0.12); };
    look::glossyBody(canvas, shape, {4, 2, 25, 44}, tint, {0, 0, 0.06, 0.9});
    return canvas;
}

Canvas glowFrame(const Rgba& tint) {
    Canvas canvas(128, 128);
    cairo_new_path(canvas.cr());
    path::circle(canvas.cr(), 64, 64, 63);
    // The alpha falls to 0 at radius 63, just inside the canvas, so the glow shows no edge.
    fillRadial(
        canvas.cr(), {64, 64}, 63,
        {{0, kWhite}, {0.2, lighter(tint, 0.5).withAlpha(0.85)}, {0.6, tint.withAlpha(0.3)}, {1, tint.withAlpha(0)}});
    return canvas;
}

// Drawn upright: the striped blasts turn it for a horizontal line.
Canvas beamFrame(const Rgba& tint) {
    Canvas canvas(64, 512);
    cairo_t* cr = canvas.cr();
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, 64, 512);
    fillLinear(cr, {0, 0}, {64, 0},
               {{0, tint.withAlpha(0)},
                {0.3, tint.withAlpha(0.6)},
                {0.5, kWhite},
                {0.7, tint.withAlpha(0.6)},
                {1, tint.withAlpha(0)}});
    // Soft ends, so the beam fades rather than stops.
    Canvas mask(64, 512);
    // Only the alpha of the mask counts. It rises over the first 15 percent, about 77 of the 512
    // rows, and falls again over the last 15.
    cairo_new_path(mask.cr());
    cairo_rectangle(mask.cr(), 0, 0, 64, 512);
    fillLinear(mask.cr(), {0, 0}, {0, 512}, {{0, kClear}, {0.15, kWhite}, {0.85, kWhite}, {1, kClear}});
    // DEST_IN keeps what is already drawn, multiplied by the alpha of what is pasted. paste()
    // draws with the operator set here, and OVER has to come back for any later drawing.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
    canvas.paste(mask, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    return canvas;
}

Canvas flashFrame(const Rgba& tint) {
    Canvas canvas(256, 256);
    cairo_t* cr = canvas.cr();
    constexpr int kRays = 12;
    // Twelve rays stand 30 degrees apart, the first straight up, and take turns at being 124 and
    // 96 long. Each is a triangle opening 0.09 radians to either side, so a long one is about 22
    // pixels wide at its tip, where the gradient has faded to nothing.
    for (int i = 0; i < kRays; ++i) {
        const double a = 2 * std::numbers::pi * i / kRays;
        const double spread = 0.09;
        const double reach = i % 2 == 0 ? 124 : 96;
        cairo_new_path(cr);
        cairo_move_to(cr, 128, 128);
        cairo_line_to(cr, 128 + std::sin(a - spread) * reach, 128 - std::cos(a - spread) * reach);
        cairo_line_to(cr, 128 + std::sin(a + spread) * reach, 128 - std::cos(a + spread) * reach);
        cairo_close_path(cr);
        fillRadial(cr, {128, 128}, reach, {{0, kWhite}, {0.4, lighter(tint, 0.4).withAlpha(0.8)}, {1, tint.withAlpha(0)}});
    }
    cairo_new_path(cr);
    // The disc is painted last and covers the point where the rays meet.
    path::circle(cr, 128, 128, 70);
    fillRadial(cr, {128, 128}, 70, {{0, kWhite}, {0.5, lighter(tint, 0.5).withAlpha(0.8)}, {1, tint.withAlpha(0)}});
    return canvas;
}

Canvas swirlFrame(const Rgba& tint) {
    Canvas canvas(128, 64);
    cairo_t* cr = canvas.cr();
    cairo_new_path(cr);
    path::ellipse(cr, 64, 32, 60, 28);
    fillRadial(cr, {64, 32}, 60,
               {{0, darker(tint, 0.5).withAlpha(0.8)}, {0.7, tint.withAlpha(0.6)}, {1, tint.withAlpha(0)}});
    cairo_save(cr);
    cairo_translate(cr, 64, 32);
    // The arms are laid out as round spirals and flattened by this scale: the outer radius of 56
    // becomes about 26, inside the ellipse's 28. The stroke below runs under the same scale, so
    // its width is flattened too.
    cairo_scale(cr, 1, 0.46);
    for (int arm = 0; arm < 3; ++arm) {
        cairo_new_path(cr);
        for (int step = 0; step <= 40; ++step) {
            const double t = step / 40.0;
            // The arms start a third of a turn apart, and each winds 3.2 radians, just over half a
            // turn, while its radius grows from 8 to 56.
            const double a = arm * 2 * std::numbers::pi / 3 + t * 3.2;
            const double r = 8 + t * 48;
            step == 0 ? cairo_move_to(cr, std::cos(a) * r, std::sin(a) * r)
                      : cairo_line_to(cr, std::cos(a) * r, std::sin(a) * r);
        }
        stroke(cr, lighter(tint, 0.6).withAlpha(0.9), 5);
    }
    cairo_restore(cr);
    return canvas;
}

Canvas puffFrame(const Rgba& tint) {
    Canvas canvas(96, 96);
    // The five circles overlap in one path and fill together as a single cloud.
    const Shape cloud = [](cairo_t* c) {
        for (const Point p : {Point{48, 52}, Point{30, 56}, Point{66, 56}, Point{40, 36}, Point{60, 38}})
            path::circle(c, p.x, p.y, 20);
    };
    glow(canvas, cloud, 5, lighter(tint, 0.6).withAlpha(0.9));
    cairo_new_path(canvas.cr());
    cloud(canvas.cr());
    // The white centre sits up and to the left of the outer circle's, so the puff looks lit from
    // there.
    fillRadialFrom(canvas.cr(), {40, 34}, 0, {48, 48}, 44, {{0, kWhite}, {1, lighter(tint, 0.55).withAlpha(0.85)}});
    return canvas;
}

// A kind without a branch here falls through to the puff, so one newly added to effectKinds()
// would be drawn as a puff without any error.
Canvas effect(const std::string& kind, const Rgba& tint) {
    if (kind == "sparkle") return sparkleFrame(tint);
    if (kind == "ring") return ringFrame(tint);
    if (kind == "star") return starFrame(tint);
    if (kind == "shard") return shardFrame(tint);
    if (kind == "glow") return glowFrame(tint);
    if (kind == "beam") return beamFrame(tint);
    if (kind == "flash") return flashFrame(tint);
    if (kind == "swirl") return swirlFrame(tint);
    return puffFrame(tint);
}

}  // namespace

// Each kind gets its plain frame first, through the tint for -1, and then one frame per candy
// colour. The same index picks the name from effectColours() and the tint from the palette, so the
// two lists have to keep the same order, and effectColours() needs at least kCandyColours entries.
void addEffectFrames(Sheet& sheet) {
    for (const std::string& kind : effectKinds()) {
        sheet.add(effectFrame(kind), effect(kind, tintOf(-1)));
        for (int colour = 0; colour < palette::kCandyColours; ++colour)
            sheet.add(effectFrame(kind, effectColours()[std::size_t(colour)]), effect(kind, tintOf(colour)));
    }
}

}  // namespace artgen
