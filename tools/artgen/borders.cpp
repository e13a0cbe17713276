// The frame around the board. Every piece is painted from one profile across
// the band, so straight pieces and corners join without a seam: the band is
// kBand pixels wide outside the cells' edge, and the corner pictures are 41
// pixels square with that edge 6 pixels in from their outer sides.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "art.h"
#include "canvas.h"
#include "sheet.h"

namespace artgen {

namespace {

constexpr int kBand = 6;
constexpr int kCorner = 41;
constexpr int kStraightLength = 16;  // stretched to one cell by the game
constexpr int kSamples = 4;          // per pixel side, for the rounded outer corners

// Colour of the band at distance d outside the cells' edge (0 .. kBand):
// a dark line on the edge, a light line, the pink rail, a dark outline.
// Every colour is opaque, so where two pieces overlap nothing doubles up.
Rgba bandColour(double d) {
    if (d < 0 || d > kBand) return kClear;
    if (d < 1) return hex(0x9a4a86);
    if (d < 2.2) return hex(0xfff6fb);
    if (d < 5) return mix(hex(0xffa6d2), hex(0xe4639f), (d - 2.2) / 2.8);
    return hex(0x7a2d6e);
}

// Writes straight (not premultiplied) colour into cairo's premultiplied pixel.
std::uint32_t premultiplied(const Rgba& c) {
    const auto channel = [&](double v) { return std::uint32_t(std::lround(std::clamp(v * c.a, 0.0, 1.0) * 255)); };
    return std::uint32_t(std::lround(c.a * 255)) << 24 | channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

// A picture whose every pixel is the average of the band colours at its
// sample points; `distance` gives the distance outside the edge of a point
// (negative inside the board, larger than kBand beyond the band).
Canvas paintBand(int w, int h, const std::function<double(double, double)>& distance) {
    Canvas canvas(w, h);
    cairo_surface_flush(canvas.surface());
    unsigned char* data = cairo_image_surface_get_data(canvas.surface());
    const int stride = cairo_image_surface_get_stride(canvas.surface());
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            Rgba sum{0, 0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Rgba c = bandColour(distance(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples));
                    sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
                }
            }
            const double n = kSamples * kSamples;
            const Rgba average = sum.a > 0 ? Rgba{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / n} : kClear;
            row[x] = premultiplied(average);
        }
    }
    cairo_surface_mark_dirty(canvas.surface());
    return canvas;
}

// Straight pieces: the edge lies along one side of the picture.
enum class Side { Top, Bottom, Left, Right };  // where the band's outer rim is

Canvas straight(Side outer) {
    const bool horizontal = outer == Side::Top || outer == Side::Bottom;
    const int w = horizontal ? kStraightLength : kBand;
    const int h = horizontal ? kBand : kStraightLength;
    return paintBand(w, h, [=](double x, double y) {
        switch (outer) {
            case Side::Top: return kBand - y;   // edge along the bottom
            case Side::Bottom: return y;        // edge along the top
            case Side::Left: return kBand - x;  // edge along the right
            case Side::Right: return x;         // edge along the left
        }
        return -1.0;
    });
}

// Outer corners: the cell's corner sits kBand in from the two outer sides;
// the band wraps round it. (ox, oy) = the outward directions, ±1.
Canvas outerCorner(int ox, int oy) {
    const double cx = ox < 0 ? kBand : kCorner - kBand;
    const double cy = oy < 0 ? kBand : kCorner - kBand;
    return paintBand(kCorner, kCorner, [=](double x, double y) {
        const double ax = (x - cx) * ox;  // how far out past the vertical edge
        const double ay = (y - cy) * oy;  // past the horizontal edge
        if (ax > 0 && ay > 0) return std::hypot(ax, ay);
        if (ax > 0) return ax;
        if (ay > 0) return ay;
        return -1.0;
    });
}

// Inner corners lie on a hidden slot whose two neighbours are cells: the
// edges run along two sides of the picture from the corner it is anchored by.
// (ix, iy) = which sides hold the edges: -1 the left/top side, +1 right/bottom.
Canvas innerCorner(int ix, int iy) {
    return paintBand(kCorner, kCorner, [=](double x, double y) {
        const double fromVertical = ix < 0 ? x : kCorner - x;
        const double fromHorizontal = iy < 0 ? y : kCorner - y;
        return std::min(fromVertical, fromHorizontal);
    });
}

}  // namespace

void addBorderFrames(Sheet& sheet) {
    // "heng_xia" runs along the top of the board (its edge is at its bottom), "heng_shang" along
    // the bottom; "shu_you" along the left side, "shu_zuo" along the right.
    sheet.add("x_border_heng_xia.png", straight(Side::Top));
    sheet.add("x_border_heng_shang.png", straight(Side::Bottom));
    sheet.add("x_border_shu_you.png", straight(Side::Left));
    sheet.add("x_border_shu_zuo.png", straight(Side::Right));
    sheet.add("x_border_left_up.png", outerCorner(-1, -1));
    sheet.add("x_border_left_down.png", outerCorner(-1, 1));
    sheet.add("x_border_right_up.png", outerCorner(1, -1));
    sheet.add("x_border_right_down.png", outerCorner(1, 1));
    // An inner corner's picture hangs from the corner into the hidden slot, so
    // the edges are along the sides it is anchored by.
    sheet.add("x_border_left_up_x.png", innerCorner(-1, -1));
    sheet.add("x_border_left_down_x.png", innerCorner(-1, 1));
    sheet.add("x_border_right_up_x.png", innerCorner(1, -1));
    sheet.add("x_border_right_down_x.png", innerCorner(1, 1));
    // The cells are drawn unsmoothed too, so they may share this texture.
    sheet.add("cube1.png", boardCell(true));
    sheet.add("cube2.png", boardCell(false));
}

}  // namespace artgen
