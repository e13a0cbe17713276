// Picture files of the start-up, title, chapter map, level grid and import
// screens. Backgrounds are 480 x 800: the game stretches them to the screen's
// height, and a 480-wide picture spans the design width.

#include <cmath>
#include <numbers>
#include <string>

#include "art.h"
#include "buttons.h"
#include "candy_shapes.h"
#include "icons.h"
#include "look.h"
#include "palette.h"

namespace artgen {

namespace {

constexpr int kW = 480;
// Whole pixels of a full-screen page. The kH of the chapter houses is another constant, private to
// its own file.
constexpr int kH = 800;

// "Glimmora" in candy letters, each its own colour, and a big "2".
void logo(Canvas& canvas, double cx, double cy, double size) {
    cairo_t* cr = canvas.cr();
    const std::string word = "Glimmora";
    const Face face = Face::SansBold;
    double total = 0;
    for (const char c : word) total += measureText(cr, face, size, std::string(1, c)).advance * 0.92;
    const double badge = size * 0.62;
    double x = cx - (total + badge * 2.2) / 2;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const std::string letter(1, word[i]);
        const TextBox box = measureText(cr, face, size, letter);
        const Rgba colour = palette::kCandy[i % palette::kCandyColours];
        TextStyle style = look::captionStyle(size, palette::kPlum);
        style.top = lighter(colour, 0.45);
        style.bottom = colour;
        style.outlineWidth = size * 0.14;
        const double wobble = (i % 2 == 0 ? -1 : 1) * size * 0.04;
        drawTextCentred(cr, letter, x + box.advance / 2, cy + wobble, style);
        x += box.advance * 0.92;
    }
    const double bx = x + badge * 1.15, by = cy + size * 0.1;
    look::glossyBody(
        canvas, [=](cairo_t* c) { path::circle(c, bx, by, badge); }, {bx - badge, by - badge, 2 * badge, 2 * badge},
        palette::kGold);
    TextStyle two = look::captionStyle(size * 1.05, palette::kPlum);
    drawTextCentred(cr, "2", bx, by, two);
    look::sparkle(cr, cx - (total + badge * 2.2) / 2, cy - size * 0.7, size * 0.22);
    look::sparkle(cr, bx + badge * 0.9, by - badge * 0.9, size * 0.18);
}

// Candies scattered round a picture's edges, shapes and all.
void candyConfetti(Canvas& canvas, int count, unsigned seed, double top, double bottom) {
    Scatter scatter(seed);
    for (int i = 0; i < count; ++i) {
        const double x = scatter.between(10, kW - 10), y = scatter.between(top, bottom);
        const double size = scatter.between(18, 34);
        // next() stays below 1, so the product truncates to a valid palette index. The same number
        // picks the candy's shape, which ties each shape to one colour.
        const int colour = int(scatter.next() * palette::kCandyColours);
        const Shape shape = candyShape(colour, x, y, size);
        const Rgba paint = palette::kCandy[std::size_t(colour)];
        look::glossyBody(canvas, shape, {x - size / 2, y - size / 2, size, size}, paint, {0.2, 0.04, 0.05, 0.7});
    }
}

// The seeds are fixed, so each run scatters the same dots and hills. Backdrop must come first,
// since it fills the whole canvas.
Canvas loadingPicture() {
    Canvas canvas(kW, kH);
    look::backdrop(canvas, {{0, hex(0xff9fcf)}, {0.5, hex(0xd8b8ff)}, {1, hex(0x8fd3ff)}}, 50, 21);
    look::hills(canvas, 680, hex(0x8fe0b0), hex(0xc0f0d8), 22);
    logo(canvas, kW / 2.0, 250, 62);
    look::caption(canvas, "Loading...", kW / 2.0, 620, 34, 300);
    return canvas;
}

// The title's sky and hills only: the game stretches it to the screen, so
// the round things (the logo and its "2" badge, the candies on the hills) are
// pictures of their own that keep their shape.
Canvas titleBackground() {
    Canvas canvas(kW, kH);
    look::backdrop(canvas, {{0, hex(0x8fd3ff)}, {0.45, hex(0xffc6e4)}, {1, hex(0xffe6a8)}}, 46, 31);
    look::hills(canvas, 660, hex(0x7ed6a0), hex(0xb8ecd0), 32);
    return canvas;
}

constexpr int kLogoHeight = 170;
constexpr int kTitleCandiesHeight = 110;

Canvas titleLogo() {
    Canvas canvas(kW, kLogoHeight);
    logo(canvas, kW / 2.0, kLogoHeight / 2.0, 66);
    return canvas;
}

// The candies lying on the title's hills, the picture's bottom at the screen's.
Canvas titleCandies() {
    Canvas canvas(kW, kTitleCandiesHeight);
    candyConfetti(canvas, 10, 33, 690 - (kH - kTitleCandiesHeight), 780 - (kH - kTitleCandiesHeight));
    return canvas;
}

// A dotted candy path between two points, bending by `bend` pixels.
void candyPath(Canvas& canvas, Point from, Point to, double bend, double dot) {
    // The two points must differ, because the bend is divided by their distance.
    const double dx = to.x - from.x, dy = to.y - from.y;
    const double length = std::hypot(dx, dy);
    // (-dy, dx) / length is the unit normal, and a quadratic curve passes halfway to its control
    // point. For (10, 80) to (140, 10) with bend 18, the control point is about (83.5, 60.8) and
    // the middle of the path lies 9 off the straight line.
    const Point control{(from.x + to.x) / 2 - dy / length * bend, (from.y + to.y) / 2 + dx / length * bend};
    // Dots of radius 6 are spaced about 14.4 apart: a distance of 147.7 gives 10 steps and so 11
    // dots, both ends included. The minimum of 2 also keeps the division for t from being by zero.
    const int dots = std::max(2, int(length / (dot * 2.4)));
    for (int i = 0; i <= dots; ++i) {
        const double t = double(i) / dots;
        const double x = (1 - t) * (1 - t) * from.x + 2 * (1 - t) * t * control.x + t * t * to.x;
        const double y = (1 - t) * (1 - t) * from.y + 2 * (1 - t) * t * control.y + t * t * to.y;
        const Rgba colour = i % 2 == 0 ? hex(0xffffff) : hex(0xff7ab8);
        look::glossyBody(canvas, [=](cairo_t* c) { path::circle(c, x, y, dot); }, {x - dot, y - dot, 2 * dot, 2 * dot},
                         colour, {0.3, 0.06, 0.06, 0.6});
    }
}

void lollipopTree(Canvas& canvas, double x, double y, double size, const Rgba& colour) {
    cairo_t* cr = canvas.cr();
    cairo_new_path(cr);
    path::roundedRect(cr, x - size * 0.06, y - size * 0.2, size * 0.12, size * 0.9, size * 0.05);
    fill(cr, hex(0xfff4e2), true);
    stroke(cr, hex(0xb07a5a), 2);
    const double r = size * 0.38;
    look::glossyBody(
        canvas, [=](cairo_t* c) { path::circle(c, x, y - size * 0.25, r); }, {x - r, y - size * 0.25 - r, 2 * r, 2 * r},
        colour, {0.3, 0.04, 0.04, 0.6},
        [&] {
            cairo_new_path(cr);
            for (int i = 0; i < 40; ++i) {
                const double a = i * 0.45, rr = r * i / 40.0;
                const double px = x + std::cos(a) * rr, py = y - size * 0.25 + std::sin(a) * rr;
                i == 0 ? cairo_move_to(cr, px, py) : cairo_line_to(cr, px, py);
            }
            stroke(cr, kWhite.withAlpha(0.6), size * 0.05);
        });
}

// Where the two halves of the map meet.
constexpr Rgba kMapJoin = hex(0xb8ecd0);

// The lower half of the map, also the level grid's background. The road
// between the first three chapters is drawn in; the game lays road pieces
// between the others.
Canvas mapLower() {
    Canvas canvas(kW, kH);
    look::backdrop(canvas, {{0, kMapJoin}, {0.55, hex(0x9fe0b8)}, {1, hex(0x7ed6a0)}}, 30, 41);
    cairo_t* cr = canvas.cr();
    // A jelly pond and lollipop trees, away from the chapter spots.
    cairo_new_path(cr);
    path::ellipse(cr, 330, 640, 110, 46);
    fillRadial(cr, {330, 640}, 110, {{0, hex(0xa8e6ff)}, {1, hex(0x4ab0f0)}});
    strokeShape(
        cr, [](cairo_t* c) { path::ellipse(c, 330, 640, 110, 46); }, kWhite.withAlpha(0.7), 3);
    candyPath(canvas, {118, 592}, {355, 422}, 40, 6);
    candyPath(canvas, {355, 422}, {130, 304}, -30, 6);
    return canvas;
}

// The upper half: cloud hills and ice-cream peaks. Only its lower half is
// ever seen, since the map is one and a half screens high.
Canvas mapUpper() {
    Canvas canvas(kW, kH);
    look::backdrop(canvas, {{0, hex(0xffd6ea)}, {0.5, hex(0xe6d8ff)}, {1, hex(0xc8f0dc)}}, 40, 51);
    cairo_t* cr = canvas.cr();
    for (const Point p : {Point{80, 520}, Point{410, 500}, Point{250, 560}}) {
        cairo_new_path(cr);
        path::roundedPolygon(cr, {{p.x, p.y - 110}, {p.x + 120, p.y + 80}, {p.x - 120, p.y + 80}}, 0.12);
        fillLinear(cr, {0, p.y - 110}, {0, p.y + 80}, {{0, kWhite}, {0.35, hex(0xffe0f0)}, {1, hex(0xd8b8ff)}});
    }
    look::hills(canvas, 640, hex(0x9fe0b8), hex(0xc8f0dc), 52);
    // The bottom edge fades into the top of the lower half, so the two join.
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, kH - 90, kW, 90);
    fillLinear(cr, {0, kH - 90.0}, {0, double(kH)}, {{0, kMapJoin.withAlpha(0)}, {1, kMapJoin}});
    return canvas;
}

// The lollipop trees of the map, one picture each: the map's halves are
// stretched to the screen, the trees keep their round tops.
struct MapTree {
    const char* picture;
    double size;
    Rgba colour;
};
const MapTree kMapTrees[] = {
    {"map_tree1.png", 70, hex(0xf05a9a)}, {"map_tree2.png", 60, hex(0xffc53a)}, {"map_tree3.png", 56, hex(0xa24fe0)},
    {"map_tree4.png", 50, hex(0x3a9df2)}, {"map_tree5.png", 60, hex(0xff8a2a)}, {"map_tree6.png", 50, hex(0x3fc45a)},
};

// The tree's top centre sits at the picture's centre, so the game places the
// picture where the tree stood.
Canvas mapTree(const MapTree& tree) {
    const int side = int(std::ceil(tree.size * 2.4));
    Canvas canvas(side, side);
    lollipopTree(canvas, side / 2.0, side / 2.0 + tree.size * 0.25, tree.size, tree.colour);
    return canvas;
}

// The level grid's own backdrop: the meadow's colours without its pond,
// trees and road, which would peek out between the icons.
Canvas gridBackdrop() {
    Canvas canvas(kW, kH);
    look::backdrop(canvas, {{0, hex(0xd8f4e4)}, {0.55, hex(0x9fe0b8)}, {1, hex(0x7ed6a0)}}, 30, 43);
    return canvas;
}

// Road pieces bridging the gap between two chapter houses: road0 climbs to
// the right, road1 to the left.
Canvas road(bool rightward) {
    // Ends 10 pixels from the canvas edge leave 4 clear round dots of radius 6, for rim and
    // shadow. Swapping the ends' sides and the sign of the bend makes the two pieces mirror
    // images.
    Canvas canvas(150, 90);
    const Point low = rightward ? Point{10, 80} : Point{140, 80};
    const Point high = rightward ? Point{140, 10} : Point{10, 10};
    candyPath(canvas, low, high, rightward ? 18 : -18, 6);
    return canvas;
}

Canvas comingSoon() {
    Canvas canvas(180, 100);
    cairo_t* cr = canvas.cr();
    cairo_new_path(cr);
    path::roundedRect(cr, 84, 50, 12, 48, 4);
    fill(cr, hex(0xb07a5a), true);
    stroke(cr, hex(0x5a3a2a), 2);
    // Drawn over the post, which starts at 50 while the board reaches 66, so only the part below
    // the board shows. Both are centred on x = 90.
    look::plate(canvas, {6, 6, 168, 60}, 16, hex(0xffe6a8), hex(0x8a5a2a), 3);
    look::caption(canvas, "Coming soon", 90, 36, 22, 150, hex(0x8a5a2a));
    return canvas;
}

// Small enough, at the centre of a chapter house, to leave its number showing.
Canvas padlockBadge() {
    // Coordinates are given on a grid 64 wide and scaled to 50 pixels, so 32 * k is the middle,
    // 25.
    constexpr double k = 50.0 / 64;
    Canvas canvas(50, 56);
    cairo_t* cr = canvas.cr();
    cairo_new_path(cr);
    // With y pointing down, the arc from pi to 2 pi passes over the top. It is stroked dark at 10
    // and then light at 5, which leaves a dark border of 2.5 grid units on each side.
    cairo_arc(cr, 32 * k, 30 * k, 16 * k, std::numbers::pi, 2 * std::numbers::pi);
    stroke(cr, hex(0x3a3440), 10 * k);
    cairo_new_path(cr);
    cairo_arc(cr, 32 * k, 30 * k, 16 * k, std::numbers::pi, 2 * std::numbers::pi);
    stroke(cr, hex(0xd8d4e0), 5 * k);
    const look::Box body{8 * k, 28 * k, 48 * k, 38 * k};
    // The body starts at 28 on the grid and the shackle's ends stop at 30, so drawing it second
    // hides them.
    look::glossyBody(canvas, [=](cairo_t* c) { path::roundedRect(c, body.x, body.y, body.w, body.h, 8 * k); }, body,
                     palette::kGold, {0.4, 0.05, 0.05, 0.7});
    cairo_new_path(cr);
    path::circle(cr, 32 * k, 43 * k, 5.5 * k);
    fill(cr, hex(0x4a2a10));
    cairo_new_path(cr);
    cairo_rectangle(cr, 30 * k, 45 * k, 4 * k, 12 * k);
    fill(cr, hex(0x4a2a10));
    return canvas;
}

Canvas chapterTitle(int chapter) {
    Canvas canvas(420, 96);
    // A radius of 39 is half the plate's height of 78, which makes the ends full half circles.
    look::plate(canvas, {10, 8, 400, 78}, 39, hex(0xff9fcf), palette::kPlum, 4, 0.4);
    look::caption(canvas, "Chapter " + std::to_string(chapter), 210, 34, 30, 360);
    look::caption(canvas, chapterName(chapter), 210, 64, 18, 340);
    return canvas;
}

// Both states share a canvas size and centre, so only the dot's size and colour differ between
// them.
Canvas pageDot(bool current) {
    Canvas canvas(28, 28);
    const double r = current ? 11 : 8;
    const Rgba colour = current ? palette::kGold : hex(0xffffff, 0.6);
    look::glossyBody(canvas, [=](cairo_t* c) { path::circle(c, 14, 14, r); }, {14 - r, 14 - r, 2 * r, 2 * r}, colour,
                     {0.3, 0.06, 0.08, 0.7});
    return canvas;
}

// Level icons: a candy tile with room for the number at its middle
// (0.48 of the width, 0.45 of the height from the top) and stars below.
constexpr int kIconW = 92;
constexpr int kIconH = 96;

// A record of 0 is an open level without stars, in blue; 1 to 3 is the number of stars, in pink; 4
// means locked, in grey.
Canvas levelIcon(int record) {
    Canvas canvas(kIconW, kIconH);
    const bool locked = record == 4;
    const Rgba colour = locked ? hex(0xa89cb4) : record == 0 ? hex(0x3a9df2) : hex(0xf05a9a);
    const look::Box tile{6, 4, kIconW - 12.0, kIconH - 14.0};
    look::glossyBody(canvas, [=](cairo_t* c) { path::roundedRect(c, tile.x, tile.y, tile.w, tile.h, 20); }, tile, colour,
                     {0.4, 0.04, 0.03, 0.55});
    // Has to return before the star loop, where a record of 4 would pass i < record for all three
    // sockets and light them.
    if (locked) {
        Canvas padlock = padlockBadge();
        canvas.paste(padlock, (kIconW - padlock.width()) / 2.0, 14);
        return canvas;
    }
    // Star sockets along the bottom: filled for the stars won.
    for (int i = 0; i < 3; ++i) look::awardStar(canvas, 24 + i * 22.0, kIconH - 18.0, 10, i < record);
    return canvas;
}

Canvas importCaption() {
    Canvas canvas(420, 90);
    look::caption(canvas, "Bringing back your progress", 210, 32, 26, 400);
    look::caption(canvas, "Just a moment...", 210, 66, 20, 300);
    return canvas;
}

constexpr int kImportBarW = 320;
constexpr int kImportBarH = 34;

// Frame and filling share one canvas size, so laid on each other they line up. The filling's inset
// of 8 clears the frame's bevel line, which lies 3 + 2.7 = 5.7 from the edge.
Canvas importBar(bool fill) {
    Canvas canvas(kImportBarW, kImportBarH);
    if (!fill) {
        look::plate(canvas, {3, 3, kImportBarW - 6.0, kImportBarH - 6.0}, (kImportBarH - 6) / 2.0, hex(0x5a2454),
                    hex(0xffffff), 3, 0.3);
        return canvas;
    }
    cairo_t* cr = canvas.cr();
    // The bar is 18 high, so a radius of 9 rounds its ends fully.
    const Shape bar = [](cairo_t* c) { path::roundedRect(c, 8, 8, kImportBarW - 16.0, kImportBarH - 16.0, 9); };
    cairo_new_path(cr);
    bar(cr);
    fillLinear(cr, {0, 8}, {0, kImportBarH - 8.0}, {{0, hex(0xb8ff9a)}, {1, hex(0x3fc45a)}});
    gloss(cr, bar, 8, 8, kImportBarW - 16.0, kImportBarH - 16.0, 0.6);
    return canvas;
}

// The music and sound switches: "on" is the lit button; "off" covers it
// when switched off, dimmed and struck through.
Canvas soundSwitch(bool music, bool on) {
    Canvas canvas = roundButton(72, on ? palette::kButtonGreen : hex(0x9a8fa8), music ? icon::note : icon::speaker);
    if (!on) icon::slash(canvas.cr(), 36, 34, 46);
    return canvas;
}

}  // namespace

std::vector<Picture> menuPictures() {
    std::vector<Picture> pictures;
    pictures.push_back({"loading.jpg", [] { return loadingPicture(); }});
    pictures.push_back({"startbg.png", [] { return titleBackground(); }});
    pictures.push_back({"btn_play.png", [] { return wordButton(240, 104, palette::kButtonGreen, "PLAY", icon::play); }});
    pictures.push_back({"btn_rate.png", [] { return roundButton(104, palette::kGold, icon::star); }});
    pictures.push_back({"btn_rank.png", [] { return roundButton(104, palette::kButtonBlue, icon::trophy); }});
    pictures.push_back({"music_on.png", [] { return soundSwitch(true, true); }});
    pictures.push_back({"music_off.png", [] { return soundSwitch(true, false); }});
    pictures.push_back({"sound_on.png", [] { return soundSwitch(false, true); }});
    pictures.push_back({"sound_off.png", [] { return soundSwitch(false, false); }});
    pictures.push_back({"bg_schapter.jpg", [] { return mapLower(); }});
    pictures.push_back({"bg_schapter2.jpg", [] { return mapUpper(); }});
    for (const MapTree& tree : kMapTrees) pictures.push_back({tree.picture, [&tree] { return mapTree(tree); }});
    pictures.push_back({"bg_grid.jpg", [] { return gridBackdrop(); }});
    pictures.push_back({"title_logo.png", [] { return titleLogo(); }});
    pictures.push_back({"title_candies.png", [] { return titleCandies(); }});
    pictures.push_back({"road0.png", [] { return road(true); }, true});
    pictures.push_back({"road1.png", [] { return road(false); }, true});
    for (int chapter = 1; chapter <= 3; ++chapter)
        pictures.push_back({"fang" + std::to_string(chapter) + ".png", [=] { return chapterButton(chapter); }});
    pictures.push_back({"chp_comingsoon.png", [] { return comingSoon(); }, true});
    pictures.push_back({"chp_lock.png", [] { return padlockBadge(); }, true});
    for (int chapter = 1; chapter <= 8; ++chapter)
        pictures.push_back({"title_chp" + std::to_string(chapter) + ".png", [=] { return chapterTitle(chapter); }, true});
    pictures.push_back({"ic_down.png", [] { return pageDot(false); }, true});
    pictures.push_back({"ic_up.png", [] { return pageDot(true); }, true});
    for (int record = 0; record <= 4; ++record)
        pictures.push_back({"icon" + std::to_string(record) + ".png", [=] { return levelIcon(record); }, true});
    pictures.push_back({"s_prog_txt.png", [] { return importCaption(); }});
    pictures.push_back({"s_prog_bg.png", [] { return importBar(false); }, true});
    pictures.push_back({"s_prog_up.png", [] { return importBar(true); }, true});
    return pictures;
}

}  // namespace artgen
