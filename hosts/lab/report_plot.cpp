/*
 * Draws the win rates of a list of levels into a PNG with cairo. drawWinRatePlot makes the
 * surface, then drawFrame paints the background, titles and axis, and drawLevels adds bars,
 * whiskers, marks, level numbers and chapter names over them. An Area maps rates to pixels for the
 * helpers that need it. Colour, line width and font are state of the shared cairo context, so a
 * helper sets what it needs before drawing and wraps rotations and dashes in save and restore.
 */
#include "lab/report_plot.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <memory>

#include "lab/bot_statistics.h"

#ifndef LAB_FONT_DIR
#define LAB_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace lab {

namespace {

// The plotting rectangle inside the picture; what lies outside it is room for the titles and
// labels. In a 1600 by 600 picture it spans x 90 to 1570 and y 70 to 505, so 1480 by 435.
struct Area {
    double left = 90;
    double top = 70;
    double right = kPlotWidth - 30;
    double bottom = kPlotHeight - 95;
    double width() const { return right - left; }
    double height() const { return bottom - top; }
    // cairo's y grows downwards, hence the subtraction: 0 maps to the bottom at 505, 1 to the top
    // at 70, and 0.5 to 287.5.
    double yOf(const double fraction) const { return bottom - fraction * height(); }
};

struct Rgb {
    double r, g, b;
};

constexpr Rgb kInk{0.15, 0.15, 0.18};
constexpr Rgb kGrid{0.86, 0.86, 0.88};
// Indexed by chapter % 2, so neighbouring chapters differ in colour.
constexpr Rgb kBars[2] = {{0.26, 0.47, 0.78}, {0.40, 0.64, 0.42}};
constexpr Rgb kAlarm{0.85, 0.12, 0.12};

void use(cairo_t* cr, const Rgb& colour) { cairo_set_source_rgb(cr, colour.r, colour.g, colour.b); }

// DejaVu through FreeType when it is there, so the picture does not depend on
// the machine's font set-up; cairo's own sans face otherwise.
cairo_font_face_t* loadFont(const char* file) {
    // One library handle serves both faces. It is never closed, because a face is usable only
    // while its library is.
    static FT_Library library = nullptr;
    if (!library && FT_Init_FreeType(&library) != 0) return nullptr;
    FT_Face face = nullptr;
    const std::string path = std::string(LAB_FONT_DIR) + "/" + file;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) return nullptr;
    // cairo does not take over the FT_Face, which must stay open for as long as the font face is
    // in use; here that is until the process ends.
    return cairo_ft_font_face_create_for_ft_face(face, 0);
}

void useFont(cairo_t* cr, const bool bold, const double size) {
    // Each file is tried once, at the first call, and a null result is remembered too. The weights
    // fall back separately, so a missing bold file leaves the regular one in use.
    static cairo_font_face_t* regular = loadFont("DejaVuSans.ttf");
    static cairo_font_face_t* heavy = loadFont("DejaVuSans-Bold.ttf");
    if (cairo_font_face_t* face = bold ? heavy : regular) {
        cairo_set_font_face(cr, face);
    } else {
        cairo_select_font_face(cr, "sans", CAIRO_FONT_SLANT_NORMAL,
                               bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    }
    cairo_set_font_size(cr, size);
}

enum class Align { Left, Centre, Right };

// Text with its baseline at `y`.
void text(cairo_t* cr, const std::string& words, const double x, const double y, const Align align) {
    cairo_text_extents_t extents;
    // Measured with the font currently set, so useFont has to come before this call. The advance
    // is used rather than the inked width: right-aligned words with an advance of 40 start at x -
    // 40.
    cairo_text_extents(cr, words.c_str(), &extents);
    const double shift = align == Align::Left ? 0 : align == Align::Centre ? extents.x_advance / 2 : extents.x_advance;
    cairo_move_to(cr, x - shift, y);
    cairo_show_text(cr, words.c_str());
}

void line(cairo_t* cr, const double x0, const double y0, const double x1, const double y1) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

void drawYAxis(cairo_t* cr, const Area& area) {
    cairo_set_line_width(cr, 1);
    useFont(cr, false, 14);
    for (int percent = 0; percent <= 100; percent += 10) {
        const double y = area.yOf(percent / 100.0) + 0.5;
        use(cr, percent == 0 ? kInk : kGrid);
        line(cr, area.left, y, area.right, y);
        use(cr, kInk);
        line(cr, area.left - 6, y, area.left, y);
        text(cr, std::to_string(percent) + " %", area.left - 10, y + 5, Align::Right);
    }
    // A line one unit wide centred on x 90.5 fills exactly one pixel column; centred on 90 it
    // would be smeared over two.
    line(cr, area.left + 0.5, area.top, area.left + 0.5, area.bottom);
    cairo_save(cr);
    // The origin is moved to the middle of the label first, so the quarter turn anticlockwise
    // pivots there and the text can be centred on 0, 0. The restore undoes both for whatever is
    // drawn next.
    cairo_translate(cr, 24, area.top + area.height() / 2);
    cairo_rotate(cr, -1.5707963267948966);
    useFont(cr, false, 16);
    text(cr, "bot win rate", 0, 0, Align::Centre);
    cairo_restore(cr);
}

// Level numbers under the bars: every level when they fit, else every
// twelfth inside each chapter, so no number runs into the next chapter's.
bool labelled(const int level, const std::size_t count) { return count <= 60 || (level % 12 == 0 && level % 48 != 0); }

// Too narrow for caps, the interval is a thin line that lets its bar show through.
void drawInterval(cairo_t* cr, const Area& area, const BotStatistics& s, const double centre, const double width) {
    const double low = area.yOf(s.winRateLow), high = area.yOf(s.winRateHigh);
    // A bar is 0.72 of its slot, so this starts at 178 levels: 1480 / 178 * 0.72 is just under 6.
    const bool narrow = width < 6;
    cairo_set_source_rgba(cr, kInk.r, kInk.g, kInk.b, narrow ? 0.45 : 1.0);
    cairo_set_line_width(cr, narrow ? 1.0 : 2.0);
    line(cr, centre, low, centre, high);
    if (narrow) return;
    const double cap = width / 3;
    line(cr, centre - cap, low, centre + cap, low);
    line(cr, centre - cap, high, centre + cap, high);
}

void drawBar(cairo_t* cr, const Area& area, const LevelReport& level, const double centre, const double width) {
    const BotStatistics s = BotStatistics::of(level.runs);
    use(cr, kBars[level.facts.chapter % 2]);
    const double top = area.yOf(s.winRate);
    cairo_rectangle(cr, centre - width / 2, top, width, area.bottom - top);
    cairo_fill(cr);
    drawInterval(cr, area, s, centre, width);
    if (faultyRuns(level.runs) > 0) {
        use(cr, kAlarm);
        // A triangle pointing down at the bar, its tip 4 above the plotting area so that it shows
        // at any win rate. A bar 20 wide gets a mark 20 wide and 20 high; the floor of 5 keeps it
        // visible over very thin bars.
        const double size = std::max(5.0, width / 2);
        cairo_move_to(cr, centre, area.top - 4);
        cairo_line_to(cr, centre - size, area.top - 4 - 2 * size);
        cairo_line_to(cr, centre + size, area.top - 4 - 2 * size);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
}

void drawChapterSeparator(cairo_t* cr, const Area& area, const double x) {
    const double dashes[] = {6, 4};
    // The dash pattern would otherwise stay in the context and break up the ticks and whiskers of
    // the levels that follow.
    cairo_save(cr);
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_set_line_width(cr, 1);
    use(cr, kInk);
    line(cr, x, area.top, x, area.bottom + 50);
    cairo_restore(cr);
}

void drawLevels(cairo_t* cr, const Area& area, const std::vector<LevelReport>& levels) {
    // The max avoids a division by zero for an empty list. With 8 levels a slot is 185 wide and
    // the bar is capped at 48; with 384 a slot is about 3.85 and the bar about 2.8.
    const double slot = area.width() / static_cast<double>(std::max<std::size_t>(1, levels.size()));
    const double width = std::min(slot * 0.72, 48.0);
    double chapterStart = area.left;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelFacts& facts = levels[i].facts;
        const double centre = area.left + slot * (static_cast<double>(i) + 0.5);
        drawBar(cr, area, levels[i], centre, width);
        if (labelled(facts.level, levels.size())) {
            use(cr, kInk);
            cairo_set_line_width(cr, 1);
            line(cr, centre, area.bottom, centre, area.bottom + 5);
            useFont(cr, false, 12);
            text(cr, std::to_string(facts.level), centre, area.bottom + 19, Align::Centre);
        }
        // A chapter ends where the next level has another chapter number, so `levels` must be
        // grouped by chapter; a chapter split in two would be named twice.
        const bool chapterEnds = i + 1 == levels.size() || levels[i + 1].facts.chapter != facts.chapter;
        if (!chapterEnds) continue;
        const double chapterEnd = area.left + slot * static_cast<double>(i + 1);
        // Drawn between chapters only, not after the last. Rounding and adding a half puts the
        // line on a pixel centre.
        if (i + 1 < levels.size()) drawChapterSeparator(cr, area, std::round(chapterEnd) + 0.5);
        use(cr, kInk);
        useFont(cr, true, 15);
        text(cr, "chapter " + std::to_string(facts.chapter), (chapterStart + chapterEnd) / 2, area.bottom + 45,
             Align::Centre);
        chapterStart = chapterEnd;
    }
}

void drawFrame(cairo_t* cr, const Area& area, const std::string& title) {
    // The paint covers the whole surface, so it has to come before anything else is drawn.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    use(cr, kInk);
    useFont(cr, true, 22);
    text(cr, title, kPlotWidth / 2.0, 34, Align::Centre);
    useFont(cr, false, 14);
    text(cr, "level (by chapter); bars: win rate, whiskers: 95 % interval, red marks: stuck or failed runs",
         kPlotWidth / 2.0, kPlotHeight - 18, Align::Centre);
    drawYAxis(cr, area);
}

}  // namespace

bool drawWinRatePlot(const std::vector<LevelReport>& levels, const std::string& title, const std::string& path,
                     std::string& error) {
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPlotWidth, kPlotHeight), cairo_surface_destroy);
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context(cairo_create(surface.get()), cairo_destroy);
    cairo_t* cr = context.get();
    const Area area;
    drawFrame(cr, area, title);
    drawLevels(cr, area, levels);
    cairo_surface_flush(surface.get());
    // One check also covers a surface that could not be created: cairo then returns one in an
    // error state, on which drawing does nothing and writing reports the error.
    if (cairo_surface_write_to_png(surface.get(), path.c_str()) != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace lab
