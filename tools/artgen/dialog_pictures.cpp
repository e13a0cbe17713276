// The dialogs: panels with their words drawn in, and their buttons. Places
// on a panel are given by the game as fractions of its size measured from the
// bottom-left corner; below they are turned into picture rows (from the top)
// with `fromBottom`.

#include <string>

#include "art.h"
#include "buttons.h"
#include "candy_shapes.h"
#include "icons.h"
#include "look.h"
#include "palette.h"

namespace artgen {

namespace {

// A fraction of 0.15 on a panel 560 high gives row 476.
double fromBottom(double fraction, double height) { return (1 - fraction) * height; }

const Rgba kPanelFace = hex(0xfff0f6);
const Rgba kTitleInk = hex(0x7a2d6e);

// A panel: a cream plate with a berry rim and, when given, a title ribbon
// across its top.
Canvas panel(int w, int h, const std::string& title, const Rgba& ribbon = hex(0xf05a9a)) {
    Canvas canvas(w, h);
    // The plate stands 8 pixels in from the left, right and top, and 10 from the bottom.
    look::plate(canvas, {8, 8, w - 16.0, h - 18.0}, 34, kPanelFace, palette::kPlum, 5, 0.45);
    cairo_t* cr = canvas.cr();
    // A soft candy pattern inside the rim.
    clipped(
        cr, [&](cairo_t* c) { path::roundedRect(c, 20, 20, w - 40.0, h - 42.0, 24); },
        [&] {
            // The seed comes from the size alone, so a panel gets the same seed on each run: 420 x
            // 560 gives 3500. Panels of equal size share it.
            Scatter scatter(unsigned(w * 7 + h));
            for (int i = 0; i < 14; ++i) {
                const double x = scatter.between(20, w - 20.0), y = scatter.between(20, h - 20.0);
                // The index stays within the palette only as long as next() returns less than 1.
                const int colour = int(scatter.next() * palette::kCandyColours);
                fillShape(cr, candyShape(colour, x, y, scatter.between(18, 30)),
                          palette::kCandy[std::size_t(colour)].withAlpha(0.1));
            }
        });
    // An empty title leaves the ribbon out, and the caller is free to fill the top itself. The
    // ribbon covers rows 18 to 82, so its middle is the 50 the caption is centred on, and the
    // narrower text limit keeps words off its round ends.
    if (!title.empty()) {
        look::plate(canvas, {34, 18, w - 68.0, 64}, 32, ribbon, darker(ribbon, 0.5), 4, 0.35);
        look::caption(canvas, title, w / 2.0, 50, 34, w - 110.0, darker(ribbon, 0.55));
    }
    return canvas;
}

// A sunken tray where the game lays numbers or icons.
void tray(Canvas& canvas, double cx, double cy, double w, double h) {
    cairo_t* cr = canvas.cr();
    // (cx, cy) is the middle of the tray. The corner radius is half the height but at most 22, so
    // a tray 44 high has fully round ends and one 92 high has straight sides between its corners.
    const Shape shape = [=](cairo_t* c) { path::roundedRect(c, cx - w / 2, cy - h / 2, w, h, std::min(h / 2, 22.0)); };
    cairo_new_path(cr);
    shape(cr);
    // The darker end of the gradient is at the top, which is what makes the tray look pressed in.
    fillLinear(cr, {0, cy - h / 2}, {0, cy + h / 2}, {{0, hex(0xe8c8dc)}, {1, hex(0xf8e4ee)}});
    strokeShape(cr, shape, hex(0xc890b0), 2);
}

// Plain ink for text on the panel face; `maxWidth` is the room the text has to fit into.
void label(Canvas& canvas, const std::string& text, double cx, double cy, double size, double maxWidth) {
    TextStyle style;
    style.face = Face::SansBold;
    style.size = size;
    style.top = kTitleInk;
    style.bottom = darker(kTitleInk, 0.2);
    drawTextFitted(canvas.cr(), text, cx, cy, maxWidth, style);
}

// Goal dialog: 482 high, so its play button sits 95 units above the bottom.
Canvas goalPanel() {
    constexpr int w = 420, h = 482;
    Canvas canvas = panel(w, h, "");
    cairo_t* cr = canvas.cr();
    for (int colour = 0; colour < palette::kCandyColours; ++colour) {
        // Subtracting 2 centres the five candies on the panel: their middles run from 98 to 322 in
        // steps of 56.
        const double x = w / 2.0 + (colour - 2) * 56;
        look::glossyBody(canvas, candyShape(colour, x, 62, 40), {x - 20, 42, 40, 40},
                         palette::kCandy[std::size_t(colour)]);
    }
    look::sparkle(cr, 60, 40, 12);
    look::sparkle(cr, w - 60.0, 44, 10);
    // This tray has to stay where the game lays the goals: its middle is at row 241, and it is
    // about 319 wide and 106 high.
    tray(canvas, w / 2.0, fromBottom(0.5, h), w * 0.76, h * 0.22);
    return canvas;
}

Canvas caption(int w, int h, const std::string& text, double size) {
    Canvas canvas(w, h);
    // The text gets the canvas width less 8 pixels on either side.
    look::caption(canvas, text, w / 2.0, h / 2.0, size, w - 16.0);
    return canvas;
}

Canvas pausePanel() {
    constexpr int w = 420, h = 560;
    Canvas canvas = panel(w, h, "Paused", hex(0x3a9df2));
    // The tray is centred on row 476 and covers rows 430 to 522.
    tray(canvas, w / 2.0, fromBottom(0.15, h), w * 0.62, 92);
    return canvas;
}

// Level complete: the level number, the best and this score, the three star
// sockets, then the buttons.
Canvas successPanel() {
    constexpr int w = 440, h = 580;
    Canvas canvas = panel(w, h, "");
    // The tray and its word share this row, about 61 from the top, so they stay level with each
    // other if the fraction changes.
    const double levelY = fromBottom(0.894, h);
    tray(canvas, w * 0.6, levelY, 130, 46);
    label(canvas, "Level", w * 0.34, levelY, 26, 120);
    look::caption(canvas, "Level Complete!", w / 2.0, 128, 38, w - 60.0);
    // Both score trays are centred on this row, about 249, and their words stand 40 above it.
    const double scoreY = fromBottom(0.57, h);
    label(canvas, "Best", w * 0.32, scoreY - 40, 20, 140);
    label(canvas, "Score", w * 0.72, scoreY - 40, 20, 140);
    tray(canvas, w * 0.32, scoreY, 160, 44);
    tray(canvas, w * 0.72, scoreY, 160, 44);
    // The three places are fractions of the panel and not evenly spaced: about 117, 222 and 321
    // across, at row 328. The final false sets these apart from the stars drawn with true on the
    // rate dialog and in rate_star.png.
    for (const double x : {0.266, 0.505, 0.73}) look::awardStar(canvas, w * x, fromBottom(0.435, h), 34, false);
    return canvas;
}

Canvas failurePanel() {
    constexpr int w = 440, h = 480;
    Canvas canvas = panel(w, h, "");
    look::caption(canvas, "Level Failed", w / 2.0, 70, 38, w - 60.0, hex(0x5a2a6e));
    // A sad candy.
    const double cx = w / 2.0, cy = 150;
    // The box is the candy's middle plus and minus 38, half of the size 76 that the shape is asked
    // for.
    look::glossyBody(canvas, candyShape(1, cx, cy, 76), {cx - 38, cy - 38, 76, 76}, palette::kCandy[1]);
    cairo_t* cr = canvas.cr();
    // One eye on either side of the middle, 12 pixels out.
    for (double side : {-1.0, 1.0}) {
        cairo_new_path(cr);
        path::circle(cr, cx + side * 12, cy - 4, 4);
        fill(cr, hex(0x3a0a14));
    }
    cairo_new_path(cr);
    // With y growing downwards, the angles 3.6 to 5.8 pass over the top of the circle at about
    // 4.71, so the mouth bends down at its ends. Its highest point is 10 below the candy's middle.
    cairo_arc(cr, cx, cy + 22, 12, 3.6, 5.8);
    stroke(cr, hex(0x3a0a14), 3);
    const double scoreY = fromBottom(0.48, h);
    label(canvas, "Score", w / 2.0, scoreY - 42, 22, 200);
    tray(canvas, w / 2.0, scoreY, 200, 48);
    return canvas;
}

// The native layouts' strip: the pause buttons stand on it in a row.
Canvas buttonStrip() {
    Canvas canvas(480, 120);
    look::plate(canvas, {6, 10, 468, 104}, 30, hex(0xffe0ee), palette::kPlum, 4, 0.4);
    return canvas;
}

Canvas ratePanel() {
    constexpr int w = 420, h = 360;
    Canvas canvas = panel(w, h, "Enjoying it?", hex(0xffb52a));
    // Five stars 52 apart, with their middles from 106 to 314 across.
    for (int i = 0; i < 5; ++i) look::awardStar(canvas, w / 2.0 + (i - 2) * 52, 124, 22, true);
    label(canvas, "Rate the game and get", w / 2.0, 180, 22, w - 60.0);
    label(canvas, "5 more moves or seconds!", w / 2.0, 210, 24, w - 60.0);
    return canvas;
}

Canvas videoPanel() {
    constexpr int w = 420, h = 400;
    Canvas canvas = panel(w, h, "Keep playing!", hex(0x3fc45a));
    label(canvas, "Watch a short video for", w / 2.0, 104, 20, w - 60.0);
    return canvas;
}

// The trough and the bar that fills it share one size, so the two pictures line up when laid over
// each other.
constexpr int kCountdownW = 300;
constexpr int kCountdownH = 28;

// Inside this function `fill` is the flag and hides the paint function of the same name, so the
// bar is painted through fillLinear and gloss.
Canvas countdownBar(bool fill) {
    Canvas canvas(kCountdownW, kCountdownH);
    if (!fill) {
        // The trough is inset by 2, and its radius of 12 is half of the remaining height of 24,
        // giving round ends.
        look::plate(canvas, {2, 2, kCountdownW - 4.0, kCountdownH - 4.0}, (kCountdownH - 4) / 2.0, hex(0x5a2454),
                    hex(0x3a1038), 2.5, 0.25);
        return canvas;
    }
    cairo_t* cr = canvas.cr();
    // The bar is inset by 6, which leaves 4 pixels of trough showing around it; a radius of 8 is
    // half of its height of 16.
    const Shape bar = [](cairo_t* c) { path::roundedRect(c, 6, 6, kCountdownW - 12.0, kCountdownH - 12.0, 8); };
    cairo_new_path(cr);
    bar(cr);
    fillLinear(cr, {0, 6}, {0, kCountdownH - 6.0}, {{0, hex(0xfff07a)}, {1, hex(0xff8a2a)}});
    gloss(cr, bar, 6, 6, kCountdownW - 12.0, kCountdownH - 12.0, 0.6);
    return canvas;
}

Canvas awardStarPicture() {
    Canvas canvas(80, 80);
    look::awardStar(canvas, 40, 41, 36, true);
    return canvas;
}

}  // namespace

// Each entry pairs a file name with a callable that draws the picture, so building the list draws
// nothing. The names are what ties a picture to its use, and changing one changes the file that is
// meant.
std::vector<Picture> dialogPictures() {
    std::vector<Picture> pictures;
    pictures.push_back({"dialog_target.png", [] { return goalPanel(); }});
    pictures.push_back({"say_target.png", [] { return caption(340, 70, "Level Goals", 38); }});
    pictures.push_back(
        {"btn_play_tar.png", [] { return wordButton(220, 80, palette::kButtonGreen, "Play", icon::play); }});

    pictures.push_back({"bg_paused.png", [] { return pausePanel(); }});
    pictures.push_back(
        {"btn_resume.png", [] { return wordButton(220, 78, palette::kButtonGreen, "Resume", icon::play); }});
    pictures.push_back({"btn_retry.png", [] { return wordButton(220, 78, palette::kOrange, "Retry", icon::retry); }});
    pictures.push_back({"btn_menu.png", [] { return wordButton(220, 78, palette::kButtonBlue, "Menu", icon::menu); }});
    pictures.push_back({"title_pause.png", [] { return caption(320, 90, "Paused", 56); }});
    pictures.push_back({"blank_paused.png", [] { return buttonStrip(); }});

    pictures.push_back({"bg_completed.png", [] { return successPanel(); }});
    pictures.push_back({"btn_next.png", [] { return wordButton(220, 78, palette::kButtonGreen, "Next", icon::next); }});
    pictures.push_back({"rate_star.png", [] { return awardStarPicture(); }});
    pictures.push_back({"title_complete.png", [] { return caption(440, 100, "Level Complete!", 50); }});
    pictures.push_back({"txt_win_score.png", [] { return caption(220, 56, "Score", 36); }});

    pictures.push_back({"bg_failed.png", [] { return failurePanel(); }});
    pictures.push_back({"title_gameover.png", [] { return caption(420, 100, "Game Over", 56); }});

    pictures.push_back({"dialog_rate.png", [] { return ratePanel(); }});
    pictures.push_back({"dialog_video.png", [] { return videoPanel(); }});
    pictures.push_back({"btn_free.png", [] { return wordButton(220, 80, palette::kButtonGreen, "Free", icon::video); }});
    pictures.push_back({"btn_close.png", [] { return roundButton(60, palette::kButtonRed, icon::close); }});
    pictures.push_back({"addmoves.png", [] { return caption(340, 70, "+5 Moves", 44); }});
    pictures.push_back({"addtime.png", [] { return caption(340, 70, "+10 Seconds", 44); }});
    pictures.push_back({"v_progbg.png", [] { return countdownBar(false); }});
    pictures.push_back({"v_progup.png", [] { return countdownBar(true); }});
    return pictures;
}

}  // namespace artgen
