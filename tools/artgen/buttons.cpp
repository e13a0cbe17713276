/*
 * Draws glossy buttons, either wide with a word or round with an icon. Measures are fractions of
 * the button's size, and the ink is a darkened face colour. The face is painted first, then the
 * icon and word over it.
 */
#include "buttons.h"

#include "look.h"

namespace artgen {

Canvas wordButton(int w, int h, const Rgba& colour, const std::string& word, IconDraw icon) {
    Canvas canvas(w, h);
    const double margin = h * 0.08;
    // More room is left below than above: at h = 80 the margins are 3.84 and 8.96.
    const look::Box box{margin, margin * 0.6, w - 2 * margin, h - 2 * margin};
    look::button(canvas, box, colour);
    const Rgba ink = darker(colour, 0.55);
    const double faceMid = box.y + box.h * 0.93 / 2;
    double textLeft = box.x + box.h * 0.3;
    if (icon) {
        const double iconSize = box.h * 0.56;
        icon(canvas.cr(), box.x + box.h * 0.55, faceMid, iconSize, ink);
        // The word is centred in what the icon leaves free.
        textLeft = box.x + box.h * 0.95;
    }
    const double textRight = box.x + box.w - box.h * 0.3;
    look::caption(canvas, word, (textLeft + textRight) / 2, faceMid, box.h * 0.44, textRight - textLeft, ink);
    return canvas;
}

Canvas roundButton(int size, const Rgba& colour, IconDraw icon) {
    Canvas canvas(size, size);
    const double r = size * 0.44;
    const double cx = size / 2.0, cy = size * 0.47;
    look::glossyBody(canvas, [=](cairo_t* c) { path::circle(c, cx, cy, r); }, {cx - r, cy - r, 2 * r, 2 * r}, colour,
                     {0.4, 0.05, 0.05, 0.7});
    if (icon) icon(canvas.cr(), cx, cy, size * 0.5, darker(colour, 0.55));
    return canvas;
}

}  // namespace artgen
