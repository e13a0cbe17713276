// Picture files of the play screen: the background, the board's cells, the
// score bar with its marks, the pause button, the goal tick and the stick.

#include <cmath>
#include <numbers>

#include "art.h"
#include "look.h"
#include "palette.h"

namespace artgen {

namespace {

Canvas background() {
    Canvas canvas(480, 800);
    look::backdrop(canvas, {{0, hex(0xffc6e4)}, {0.45, hex(0xe6c8ff)}, {1, hex(0xa8e6ff)}}, 40, 11);
    look::hills(canvas, 690, hex(0x8fe0b0), hex(0xc0f0d8), 12);
    return canvas;
}

}  // namespace

// The board's cells: a light and a dark square, 100 pixels for a cell of about
// 50 units so the game's nearest-neighbour scaling takes every other pixel.
Canvas boardCell(bool light) {
    Canvas canvas(100, 100);
    cairo_t* cr = canvas.cr();
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, 100, 100);
    if (light) fillLinear(cr, {0, 0}, {0, 100}, {{0, hex(0xfdf6ff, 0.82)}, {1, hex(0xf2e4fa, 0.82)}});
    else fillLinear(cr, {0, 0}, {0, 100}, {{0, hex(0xe2cdf2, 0.82)}, {1, hex(0xd6bfea, 0.82)}});
    return canvas;
}

namespace {

constexpr int kBarWidth = 160;
constexpr int kBarHeight = 22;

Canvas barBackground() {
    Canvas canvas(kBarWidth + 8, kBarHeight + 8);
    look::plate(canvas, {4, 3, kBarWidth, kBarHeight}, kBarHeight / 2.0, hex(0x5a2454), hex(0x3a1038), 2.5, 0.35);
    return canvas;
}

// The fill is exactly as wide as the groove, so it grows from the bar's left end.
Canvas barFill() {
    Canvas canvas(kBarWidth + 8, kBarHeight + 8);
    cairo_t* cr = canvas.cr();
    const Shape shape = [](cairo_t* c) {
        path::roundedRect(c, 7, 6, kBarWidth - 6, kBarHeight - 6, (kBarHeight - 6) / 2.0);
    };
    cairo_new_path(cr);
    shape(cr);
    fillLinear(cr, {0, 6}, {0, kBarHeight}, {{0, hex(0xfff07a)}, {0.5, hex(0xffb52a)}, {1, hex(0xf07a1a)}});
    gloss(cr, shape, 7, 6, kBarWidth - 6, kBarHeight - 6, 0.7);
    return canvas;
}

// The notch on the bar at a star's score.
Canvas barMark() {
    Canvas canvas(8, 30);
    cairo_t* cr = canvas.cr();
    cairo_new_path(cr);
    path::roundedRect(cr, 2, 1, 4, 28, 2);
    fill(cr, kWhite, true);
    stroke(cr, palette::kInk, 1.5);
    return canvas;
}

Canvas barStar() {
    Canvas canvas(20, 20);
    look::awardStar(canvas, 10, 10.5, 9, true);
    return canvas;
}

Canvas pauseButton() {
    Canvas canvas(56, 56);
    cairo_t* cr = canvas.cr();
    const look::Box box{4, 3, 48, 48};
    look::glossyBody(
        canvas, [=](cairo_t* c) { path::circle(c, box.cx(), box.cy(), 24); }, box, palette::kButtonBlue);
    for (double x : {21.0, 31.0}) {
        cairo_new_path(cr);
        path::roundedRect(cr, x, 16, 7, 22, 2.5);
        fill(cr, kWhite, true);
        stroke(cr, darker(palette::kButtonBlue, 0.5), 1.2);
    }
    return canvas;
}

Canvas tick() {
    Canvas canvas(44, 44);
    cairo_t* cr = canvas.cr();
    look::glossyBody(
        canvas, [](cairo_t* c) { path::circle(c, 22, 21, 19); }, {3, 2, 38, 38}, hex(0x3fc45a));
    cairo_new_path(cr);
    cairo_move_to(cr, 12, 22);
    cairo_line_to(cr, 19, 29);
    cairo_line_to(cr, 32, 13);
    stroke(cr, darker(hex(0x3fc45a), 0.5), 8);
    cairo_new_path(cr);
    cairo_move_to(cr, 12, 22);
    cairo_line_to(cr, 19, 29);
    cairo_line_to(cr, 32, 13);
    stroke(cr, kWhite, 5);
    return canvas;
}

// A candy-cane wall standing on a vertical cell edge; the picture is square so
// that scaled to one cell wide the wall spans the whole edge.
Canvas stick() {
    Canvas canvas(100, 100);
    cairo_t* cr = canvas.cr();
    const look::Box bar{43, 1, 14, 98};
    const Shape shape = [=](cairo_t* c) { path::roundedRect(c, bar.x, bar.y, bar.w, bar.h, 7); };
    softShadow(canvas, shape, 2, 2, 2, hex(0x2a0a28, 0.4));
    fillShape(cr, shape, kWhite);
    clipped(cr, shape, [&] {
        for (double y = -20; y < 110; y += 16) {
            cairo_new_path(cr);
            path::polygon(cr, {{bar.x, y}, {bar.x + bar.w, y - 8}, {bar.x + bar.w, y}, {bar.x, y + 8}});
            fill(cr, hex(0xe8384f));
        }
        cairo_new_path(cr);
        cairo_rectangle(cr, bar.x, bar.y, bar.w, bar.h);
        fillLinear(cr, {bar.x, 0}, {bar.x + bar.w, 0},
                   {{0, kBlack.withAlpha(0.15)}, {0.35, kWhite.withAlpha(0.45)}, {1, kBlack.withAlpha(0.3)}});
    });
    strokeShape(cr, shape, hex(0x7a1a2a), 2);
    return canvas;
}

}  // namespace

std::vector<Picture> playPictures() {
    std::vector<Picture> pictures;
    pictures.push_back({"scene1.jpg", [] { return background(); }});
    pictures.push_back({"cube1.png", [] { return boardCell(true); }});
    pictures.push_back({"cube2.png", [] { return boardCell(false); }});
    pictures.push_back({"prog_bg.png", [] { return barBackground(); }});
    pictures.push_back({"prog_move.png", [] { return barFill(); }});
    pictures.push_back({"prog_mark.png", [] { return barMark(); }, true});
    pictures.push_back({"prog_star.png", [] { return barStar(); }, true});
    pictures.push_back({"btn_pause.png", [] { return pauseButton(); }});
    pictures.push_back({"bingo.png", [] { return tick(); }});
    pictures.push_back({"stick.png", [] { return stick(); }});
    return pictures;
}

}  // namespace artgen
