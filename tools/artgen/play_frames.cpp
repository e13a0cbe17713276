// Frames of the play screen: the HUD's title plate, the fruit-exit arrow and
// the banners that praise a turn, announce a reshuffle or the move bonus.

#include <string>

#include "art.h"
#include "look.h"
#include "palette.h"
#include "sheet.h"

namespace artgen {

namespace {

// The plate's height is the unit of the whole HUD layout: the labels, score
// bar, pause button and goal panel sit at fixed fractions of it (their
// centres are marked below in plate pixels, measured from the top).
constexpr int kPlateW = 480;
constexpr int kPlateH = 160;
constexpr double kLevelY = 0.205 * kPlateH;   // chapter-level number, at x 288
constexpr double kCounterY = 0.54 * kPlateH;  // moves or seconds, at x 240
constexpr double kScoreY = 0.55 * kPlateH;    // score, at x 130
constexpr double kGoalsY = 0.49 * kPlateH;    // goal panel, 177 x 48 at x 370
constexpr double kGoalsH = 0.3 * kPlateH;

void well(Canvas& canvas, const look::Box& box) {
    cairo_t* cr = canvas.cr();
    const Shape shape = [=](cairo_t* c) { path::roundedRect(c, box.x, box.y, box.w, box.h, 12); };
    cairo_new_path(cr);
    shape(cr);
    fillLinear(cr, {0, box.y}, {0, box.y + box.h}, {{0, hex(0x5a1a52, 0.55)}, {1, hex(0x7a2d6e, 0.35)}});
    strokeShape(cr, shape, hex(0xffffff, 0.5), 1.5);
}

void smallCaption(Canvas& canvas, const std::string& text, double cx, double cy) {
    TextStyle style = look::captionStyle(13);
    style.outlineWidth = 3;
    drawTextCentred(canvas.cr(), text, cx, cy, style);
}

Canvas titlePlate(bool moves) {
    Canvas canvas(kPlateW, kPlateH);
    const look::Box body{4, -24, kPlateW - 8, kPlateH + 20};
    look::plate(canvas, body, 26, hex(0xff9fcf), palette::kPlum, 4, 0.45);
    // Candy dots along the plate's lower rim.
    Scatter scatter(moves ? 3 : 4);
    for (double x = 26; x < kPlateW - 20; x += 38) {
        const int colour = int(scatter.next() * palette::kCandyColours);
        cairo_new_path(canvas.cr());
        path::circle(canvas.cr(), x, kPlateH - 9, 3.5);
        fill(canvas.cr(), lighter(palette::kCandy[std::size_t(colour)], 0.2));
    }
    // The level number's pill, the counters' wells and the goal tray.
    well(canvas, {246, kLevelY - 14, 84, 28});
    smallCaption(canvas, "LEVEL", 212, kLevelY);
    smallCaption(canvas, "SCORE", 130, kScoreY - 30);
    well(canvas, {66, kScoreY - 18, 128, 36});
    smallCaption(canvas, moves ? "MOVES" : "TIME", 240, kCounterY - 34);
    well(canvas, {204, kCounterY - 22, 72, 44});
    well(canvas, {281, kGoalsY - kGoalsH / 2 - 4, 177, kGoalsH + 8});
    return canvas;
}

// Points down at the exit below a fruit's goal cell.
Canvas arrow() {
    Canvas canvas(48, 56);
    const Shape shape = [](cairo_t* c) {
        path::roundedPolygon(c, {{16, 4}, {32, 4}, {32, 26}, {44, 26}, {24, 52}, {4, 26}, {16, 26}}, 0.12);
    };
    look::glossyBody(canvas, shape, {4, 4, 40, 48}, hex(0x3fc45a));
    return canvas;
}

// A word on a ribbon, drawn in: the praise and the announcements.
Canvas banner(const std::string& word, const std::string& under, int w, int h, const Rgba& ribbon) {
    Canvas canvas(w, h);
    const double ribbonH = under.empty() ? h * 0.56 : h * 0.7;
    look::plate(canvas, {8, (h - ribbonH) / 2, w - 16.0, ribbonH}, ribbonH / 2, ribbon, darker(ribbon, 0.5), 4, 0.4);
    const double wordY = under.empty() ? h / 2.0 : h * 0.42;
    look::caption(canvas, word, w / 2.0, wordY, h * (under.empty() ? 0.42 : 0.34), w - 40.0, darker(ribbon, 0.55));
    if (!under.empty()) look::caption(canvas, under, w / 2.0, h * 0.7, h * 0.16, w - 60.0, darker(ribbon, 0.55));
    cairo_t* cr = canvas.cr();
    look::sparkle(cr, 22, h * 0.22, h * 0.1);
    look::sparkle(cr, w - 24.0, h * 0.78, h * 0.08);
    return canvas;
}

}  // namespace

void addPlayFrames(Sheet& sheet) {
    sheet.add("title_move.png", titlePlate(true));
    sheet.add("title_time.png", titlePlate(false));
    sheet.add("arrow.png", arrow());
    sheet.add("zan_g.png", banner("Great!", "", 300, 110, hex(0x3fc45a)));
    sheet.add("zan_e.png", banner("Excellent!", "", 360, 116, hex(0x3a9df2)));
    sheet.add("zan_p.png", banner("Perfect!", "", 360, 124, hex(0xf05a9a)));
    sheet.add("nomorematch.png", banner("No more matches!", "Shuffling the board", 440, 130, hex(0xa24fe0)));
    sheet.add("movebonus.png", banner("Move Bonus!", "Moves left turn into specials", 420, 130, hex(0xff8a2a)));
}

}  // namespace artgen
