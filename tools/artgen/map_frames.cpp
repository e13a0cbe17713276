// The chapter buttons (little candy houses, one roof colour a chapter) and
// the digits of the level grid.

#include <string>

#include "art.h"
#include "look.h"
#include "palette.h"
#include "sheet.h"

namespace artgen {

namespace {

// The size is kept twice: as an int for the canvas and as a double for the fractions below.
constexpr int kHouse = 140;
constexpr double kH = kHouse;

// Roofs and names are matched by position and both looked up modulo 8, so the two lists must keep
// eight entries in the same order.
constexpr Rgba kRoofs[] = {hex(0xf05a9a), hex(0x3fc45a), hex(0x3a9df2), hex(0xd08a3c),
                           hex(0x8fd3ff), hex(0xff8a2a), hex(0xc59cff), hex(0xffc53a)};
constexpr const char* kNames[] = {"Candy Meadow", "Lollipop Lane",  "Jelly Lake",    "Cookie Hills",
                                  "Frosty Peaks", "Caramel Canyon", "Cotton Clouds", "Star Palace"};

void walls(Canvas& canvas) {
    // The walls reach up to 46% of the height and the roof down to 54%, so the roof, drawn later,
    // hides their top edge.
    const look::Box box{kH * 0.16, kH * 0.46, kH * 0.68, kH * 0.46};
    look::glossyBody(canvas, [=](cairo_t* c) { path::roundedRect(c, box.x, box.y, box.w, box.h, 10); }, box, hex(0xffe8c8),
                     {0.4, 0.04, 0.025, 0.3});
    cairo_t* cr = canvas.cr();
    const look::Box door{kH * 0.42, kH * 0.66, kH * 0.16, kH * 0.26};
    cairo_new_path(cr);
    // The door's box ends level with the walls. The 6 extra pixels push its lower rounded corners
    // partly past that line, and a radius of half the width makes the top a full arch.
    path::roundedRect(cr, door.x, door.y, door.w, door.h + 6, door.w / 2);
    fill(cr, hex(0x8a4a2a), true);
    stroke(cr, hex(0x4a2414), 2);
    for (double x : {0.24, 0.64}) {
        cairo_new_path(cr);
        path::roundedRect(cr, kH * x, kH * 0.62, kH * 0.12, kH * 0.12, 3);
        fill(cr, hex(0xfff2a0), true);
        stroke(cr, hex(0x4a2414), 2);
    }
}

void roof(Canvas& canvas, const Rgba& colour) {
    const Shape shape = [](cairo_t* c) {
        path::roundedPolygon(c, {{kH * 0.5, kH * 0.06}, {kH * 0.96, kH * 0.54}, {kH * 0.04, kH * 0.54}}, 0.1);
    };
    // The box repeats the triangle's bounds, 0.04 to 0.96 across and 0.06 to 0.54 down, and has to
    // follow if the corners move.
    look::glossyBody(canvas, shape, {kH * 0.04, kH * 0.06, kH * 0.92, kH * 0.48}, colour, {0.35, 0.03, 0.03, 0.6}, [&] {
        // Icing dripping off the eaves.
        cairo_t* cr = canvas.cr();
        cairo_new_path(cr);
        cairo_move_to(cr, 0, kH * 0.47);
        // Scallops of 14 pixels run across the whole canvas, and the last starts at its right
        // edge. The clip set by glossyBody trims them to the roof, so the path may close below the
        // eaves.
        for (double x = 0; x <= kH; x += kH * 0.1) {
            cairo_curve_to(cr, x + kH * 0.02, kH * 0.56, x + kH * 0.08, kH * 0.56, x + kH * 0.1, kH * 0.47);
        }
        cairo_line_to(cr, kH, kH * 0.6);
        cairo_line_to(cr, 0, kH * 0.6);
        cairo_close_path(cr);
        fill(cr, kWhite.withAlpha(0.95));
    });
}

void numberBadge(Canvas& canvas, int chapter) {
    const double cx = kH * 0.5, cy = kH * 0.22, r = kH * 0.105;
    look::glossyBody(canvas, [=](cairo_t* c) { path::circle(c, cx, cy, r); }, {cx - r, cy - r, 2 * r, 2 * r},
                     palette::kCream, {0.3, 0.04, 0.05, 0.5});
    // The style is a copy, so only the letter colours change while the outline and shadow stay as
    // captions have them.
    TextStyle style = look::captionStyle(kH * 0.17, palette::kPlum);
    style.top = hex(0xffd040);
    style.bottom = hex(0xff8a2a);
    drawTextCentred(canvas.cr(), std::to_string(chapter), cx, cy, style);
}

constexpr int kDigitW = 30;
constexpr int kDigitH = 40;

Canvas digit(int value) {
    Canvas canvas(kDigitW, kDigitH);
    TextStyle style = look::captionStyle(34, palette::kPlum);
    // Size 34 would otherwise give an outline of 5.44.
    style.outlineWidth = 5;
    drawTextCentred(canvas.cr(), std::to_string(value), kDigitW / 2.0, kDigitH / 2.0, style);
    return canvas;
}

}  // namespace

// Chapters count from 1 and wrap, so 9 gives the first name again. Zero would index before the
// array.
const char* chapterName(int chapter) { return kNames[(chapter - 1) % 8]; }

// Painted from the ground up: shadow, walls, roof, then the badge, which has to come last to sit
// on the roof. The roof colour wraps after eight chapters but the printed number does not.
Canvas chapterButton(int chapter) {
    Canvas canvas(kHouse, kHouse);
    cairo_t* cr = canvas.cr();
    cairo_new_path(cr);
    path::ellipse(cr, kH * 0.5, kH * 0.93, kH * 0.42, kH * 0.06);
    fill(cr, hex(0x2a0a28, 0.25));
    walls(canvas);
    roof(canvas, kRoofs[(chapter - 1) % 8]);
    numberBadge(canvas, chapter);
    return canvas;
}

void addMapFrames(Sheet& sheet) {
    // Starts at 4 because menuPictures writes chapters 1 to 3 as separate files under the same
    // naming.
    for (int chapter = 4; chapter <= 8; ++chapter)
        sheet.add("fang" + std::to_string(chapter) + ".png", chapterButton(chapter));
}

void addDigitFrames(Sheet& sheet) {
    for (int value = 0; value <= 9; ++value) sheet.add("sl" + std::to_string(value) + ".png", digit(value));
}

}  // namespace artgen
