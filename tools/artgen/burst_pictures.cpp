// The textures of the blocker bursts ("csb_effect1/piece_*.png"): a small
// fragment of each thing that breaks, flung about by the burst's particles.

#include <string>

#include "art.h"
#include "look.h"
#include "palette.h"

namespace artgen {

namespace {

// Every coordinate below is a plain pixel in this 40 x 40 square, so a new size would not rescale
// the shapes.
constexpr int kSize = 40;

// The box handed to glossyBody is fixed at 4 to 36 both ways and is not derived from `corners`, so
// a new outline has to stay inside it.
Canvas chip(const Rgba& colour, const std::vector<Point>& corners) {
    Canvas canvas(kSize, kSize);
    look::glossyBody(canvas, [&](cairo_t* c) { path::roundedPolygon(c, corners, 0.15); }, {4, 4, 32, 32}, colour,
                     {0.25, 0.04, 0.05, 0.7});
    return canvas;
}

Canvas stoneChip() { return chip(hex(0x9a8fa8), {{8, 10}, {30, 6}, {36, 26}, {20, 36}, {5, 28}}); }

Canvas iceShard() {
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.cr();
    const Shape shape = [](cairo_t* c) { path::polygon(c, {{20, 2}, {34, 18}, {24, 38}, {8, 22}}); };
    cairo_new_path(cr);
    shape(cr);
    // The gradient runs from the upper left to the lower right, and its alpha stays below 1, so
    // the shard is slightly see-through.
    fillLinear(cr, {8, 2}, {34, 38}, {{0, hex(0xffffff, 0.95)}, {0.5, hex(0xbfefff, 0.85)}, {1, hex(0x5ab8f0, 0.9)}});
    strokeShape(cr, shape, kWhite, 1.5);
    return canvas;
}

Canvas chainBit() {
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.cr();
    cairo_new_path(cr);
    // A radius of 7 is half the height of 14, which makes the ends full half circles.
    path::roundedRect(cr, 8, 13, 24, 14, 7);
    // The path is kept so that the thinner light stroke follows the same line; it leaves (6 - 3.5)
    // / 2 = 1.25 pixels of dark rim on either side.
    stroke(cr, hex(0x3a3440), 6, true);
    stroke(cr, hex(0xd8d4e0), 3.5);
    return canvas;
}

Canvas creamBlob(int layer) {
    Canvas canvas(kSize, kSize);
    if (layer == 5) {
        // The last layer is swirled from every flavour, so its splash is too.
        const struct {
            double cx, cy, r;
            int flavour;
        } drops[] = {{12, 18, 8, 2}, {28, 17, 8, 3}, {20, 23, 11, 4}};
        // Later drops cover earlier ones, so the biggest drop, the one in the middle, ends up on
        // top.
        for (const auto& drop : drops)
            look::glossyBody(canvas, [&](cairo_t* c) { path::circle(c, drop.cx, drop.cy, drop.r); },
                             {drop.cx - drop.r, drop.cy - drop.r, 2 * drop.r, 2 * drop.r}, creamFlavour(drop.flavour),
                             {0.25, 0.04, 0.05, 0.7});
        return canvas;
    }
    // The circles overlap in a single path and turn the same way, so they fill as one blob without
    // holes.
    const Shape blob = [](cairo_t* c) {
        path::circle(c, 20, 22, 12);
        path::circle(c, 12, 18, 8);
        path::circle(c, 28, 17, 8);
    };
    look::glossyBody(canvas, blob, {4, 8, 32, 26}, creamFlavour(layer), {0.25, 0.04, 0.05, 0.7});
    return canvas;
}

Canvas furTuft(const Rgba& fur) { return chip(fur, {{20, 4}, {30, 16}, {36, 34}, {20, 28}, {4, 34}, {10, 16}}); }

Canvas virusDrop() {
    Canvas canvas(kSize, kSize);
    look::glossyBody(canvas, [](cairo_t* c) { path::circle(c, 20, 20, 13); }, {7, 7, 26, 26}, hex(0x7ed957),
                     {0.25, 0.04, 0.05, 0.7});
    return canvas;
}

}  // namespace

std::vector<Picture> particlePictures() {
    std::vector<Picture> pictures;
    pictures.push_back({"csb_effect1/piece_wenxiang.png", [] { return stoneChip(); }});
    pictures.push_back({"csb_effect1/piece_ice.png", [] { return iceShard(); }});
    pictures.push_back({"csb_effect1/piece_lock.png", [] { return chainBit(); }});
    // `layer` is captured by value because the callable can run after the loop variable has gone.
    for (int layer = 1; layer <= 5; ++layer)
        pictures.push_back({"csb_effect1/piece_cream" + std::to_string(layer) + ".png", [=] { return creamBlob(layer); }});
    pictures.push_back({"csb_effect1/piece_moveableX.png", [] { return furTuft(hex(0x8a8fa8)); }});
    pictures.push_back({"csb_effect1/piece_moveable.png", [] { return furTuft(hex(0xffa84a)); }});
    pictures.push_back({"csb_effect1/piece_virus.png", [] { return virusDrop(); }});
    return pictures;
}

}  // namespace artgen
