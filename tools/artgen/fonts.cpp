#include "fonts.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "canvas.h"
#include "output.h"
#include "palette.h"
#include "steps.h"

namespace artgen {

namespace {

constexpr const char* kDigits = "0123456789";
constexpr int kPageWidth = 256;
constexpr int kGlyphGap = 2;  // between glyphs on the page, so filtering never bleeds

// Score digits fly over the board in their candy's colour, ringed in white
// so they read on any cell.
FontLook scoreLook(int colour) {
    const Rgba candy = palette::kCandy[std::size_t(colour)];
    FontLook look;
    look.file = std::string("fnt/score_") + palette::kCandyNames[std::size_t(colour)] + ".fnt";
    look.size = 44;
    look.top = lighter(candy, 0.45);
    look.bottom = darker(candy, 0.08);
    look.outline = kWhite;
    look.outlineWidth = 3;
    look.outerOutline = darker(candy, 0.6);
    look.outerWidth = 2;
    look.shadow = palette::kInk.withAlpha(0.35);
    look.shadowDrop = 2;
    return look;
}

FontLook plainLook(std::string file, double size, Rgba top, Rgba bottom, Rgba outline, double outlineWidth,
                   std::string characters = "") {
    FontLook look;
    look.file = std::move(file);
    look.size = size;
    look.top = top;
    look.bottom = bottom;
    look.outline = outline;
    look.outlineWidth = outlineWidth;
    look.shadow = palette::kInk.withAlpha(0.4);
    look.shadowDrop = std::max(1.0, outlineWidth * 0.6);
    look.characters = std::move(characters);
    return look;
}

// Narrow digits, so two of them fit on a timer bomb's dial.
FontLook condensed(FontLook look) {
    look.face = Face::CondensedBold;
    return look;
}

// A glyph drawn on its own little picture, before packing.
struct GlyphPicture {
    char32_t code;
    Canvas canvas;
    int xOffset;  // from the pen to the picture's left edge
    int top;      // from the baseline up to the picture's top edge (positive up)
    int advance;
};

// Room around the ink for the outlines and the shadow.
int paddingOf(const FontLook& look) { return int(std::ceil(look.outlineWidth + look.outerWidth + look.shadowDrop)) + 2; }

void glyphPath(cairo_t* cr, const std::string& text, double x, double y) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
}

void paintGlyph(cairo_t* cr, const FontLook& look, const std::string& text, double x, double y,
                const cairo_text_extents_t& ink) {
    const double ring = look.outlineWidth + look.outerWidth;
    if (look.shadow.a > 0) {
        glyphPath(cr, text, x, y + look.shadowDrop);
        if (ring > 0) stroke(cr, look.shadow, 2 * ring, true);
        fill(cr, look.shadow);
    }
    if (look.outerWidth > 0) {
        glyphPath(cr, text, x, y);
        stroke(cr, look.outerOutline, 2 * ring);
    }
    if (look.outlineWidth > 0) {
        glyphPath(cr, text, x, y);
        stroke(cr, look.outline, 2 * look.outlineWidth);
    }
    glyphPath(cr, text, x, y);
    const double top = y + ink.y_bearing;
    fillLinear(cr, {0, top}, {0, top + ink.height},
               {{0, look.top}, {0.45, mix(look.top, look.bottom, 0.35)}, {1, look.bottom}});
}

GlyphPicture drawGlyph(const FontLook& look, char32_t code) {
    const std::string text(1, char(code));
    cairo_text_extents_t ink;
    {
        Canvas probe(1, 1);
        useFont(probe.cr(), look.face, look.size);
        cairo_text_extents(probe.cr(), text.c_str(), &ink);
    }
    const int pad = paddingOf(look);
    const double ring = look.outlineWidth + look.outerWidth;
    // Tracking: outlined glyphs need the outline's width between them.
    const int advance = int(std::lround(ink.x_advance + ring * 0.9));
    if (code == U' ') return {code, Canvas(1, 1), 0, 0, advance};

    const int left = int(std::floor(ink.x_bearing)) - pad;
    const int top = int(std::ceil(-ink.y_bearing)) + pad;
    const int width = int(std::ceil(ink.x_bearing + ink.width)) + pad - left;
    const int height = top + int(std::ceil(ink.height + ink.y_bearing)) + pad;
    Canvas canvas(width, height);
    useFont(canvas.cr(), look.face, look.size);
    paintGlyph(canvas.cr(), look, text, -left, top, ink);
    return {code, std::move(canvas), left, top, advance};
}

// Shelf packing, rows of glyphs left to right; the page grows in powers of two.
struct GlyphSpot {
    int x = 0, y = 0;
};

std::vector<GlyphSpot> pack(const std::vector<GlyphPicture>& glyphs, int& pageHeight) {
    std::vector<GlyphSpot> places;
    int x = kGlyphGap, y = kGlyphGap, rowHeight = 0;
    for (const GlyphPicture& glyph : glyphs) {
        if (x + glyph.canvas.width() + kGlyphGap > kPageWidth) {
            x = kGlyphGap;
            y += rowHeight + kGlyphGap;
            rowHeight = 0;
        }
        places.push_back({x, y});
        x += glyph.canvas.width() + kGlyphGap;
        rowHeight = std::max(rowHeight, glyph.canvas.height());
    }
    pageHeight = 16;
    while (pageHeight < y + rowHeight + kGlyphGap) pageHeight *= 2;
    return places;
}

// The digits' ink sets the line: a line box as tall as a digit plus the
// padding above and below, so labels anchored in their middle centre on the digits.
struct LineMetrics {
    int lineHeight;
    int base;
};

LineMetrics lineOf(const FontLook& look) {
    Canvas probe(1, 1);
    useFont(probe.cr(), look.face, look.size);
    cairo_text_extents_t ink;
    cairo_text_extents(probe.cr(), kDigits, &ink);
    const int pad = paddingOf(look);
    const int capHeight = int(std::ceil(-ink.y_bearing));
    return {capHeight + 2 * pad, capHeight + pad};
}

std::string fontText(const FontLook& look, const std::string& pageFile, int pageHeight,
                     const std::vector<GlyphPicture>& glyphs, const std::vector<GlyphSpot>& places) {
    const LineMetrics line = lineOf(look);
    std::ostringstream out;
    out << "info face=\"DejaVu\" size=" << int(look.size) << " bold=1 italic=0 charset=\"\" unicode=1"
        << " stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=" << kGlyphGap << ',' << kGlyphGap << '\n';
    out << "common lineHeight=" << line.lineHeight << " base=" << line.base << " scaleW=" << kPageWidth
        << " scaleH=" << pageHeight << " pages=1 packed=0\n";
    out << "page id=0 file=\"" << pageFile << "\"\n";
    out << "chars count=" << glyphs.size() << '\n';
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const GlyphPicture& glyph = glyphs[i];
        const bool blank = glyph.code == U' ';
        out << "char id=" << unsigned(glyph.code) << " x=" << places[i].x << " y=" << places[i].y
            << " width=" << (blank ? 0 : glyph.canvas.width()) << " height=" << (blank ? 0 : glyph.canvas.height())
            << " xoffset=" << glyph.xOffset << " yoffset=" << line.base - glyph.top << " xadvance=" << glyph.advance
            << " page=0 chnl=15\n";
    }
    return out.str();
}

void writeFont(const Output& output, const FontLook& look) {
    std::vector<GlyphPicture> glyphs;
    std::string characters;
    for (const char c : std::string(kDigits) + look.characters + " ")
        if (characters.find(c) == std::string::npos) characters.push_back(c);
    for (const char c : characters) glyphs.push_back(drawGlyph(look, char32_t(c)));
    int pageHeight = 0;
    const std::vector<GlyphSpot> places = pack(glyphs, pageHeight);
    Canvas page(kPageWidth, pageHeight);
    for (std::size_t i = 0; i < glyphs.size(); ++i)
        if (glyphs[i].code != U' ') page.paste(glyphs[i].canvas, places[i].x, places[i].y);

    const std::filesystem::path fontFile(look.file);
    const std::string pageFile = fontFile.stem().string() + ".png";
    output.writePicture((fontFile.parent_path() / pageFile).string(), page);
    output.writeText(look.file, fontText(look, pageFile, pageHeight, glyphs, places));
}

void makeFonts(const Output& output) {
    for (const FontLook& look : fontLooks()) writeFont(output, look);
}

// Every printable sign but the digits, which every font has: file names for the lab.
std::string printableCharacters() {
    std::string characters;
    for (char c = '!'; c <= '~'; ++c) {
        if (c < '0' || c > '9') characters += c;
    }
    return characters;
}

const StepRegistration kRegistration("fonts", makeFonts);

}  // namespace

const std::vector<FontLook>& fontLooks() {
    using namespace palette;
    static const std::vector<FontLook> looks = [] {
        std::vector<FontLook> all{
            // Moves or seconds left, the biggest number on the title plate.
            plainLook("fnt/a.fnt", 46, kWhite, kCream, kInk, 4),
            // "3-12" over the title plate.
            plainLook("fnt/b.fnt", 24, kWhite, kSky, kPlum, 3, "-"),
            // The score beside the moves.
            plainLook("fnt/c.fnt", 26, lighter(kGold, 0.5), kGold, kInk, 3),
            // Goal counts on the goal icons.
            plainLook("fnt/d.fnt", 34, kWhite, kCream, kInk, 3.5),
            // Moves left on a timer bomb: dark ink on the bomb's light dial.
            condensed(plainLook("fnt/t.fnt", 19, kInkSoft, kInk, kWhite, 2)),
            // The success panel: level number, best and level score; the failure panel's score.
            plainLook("fnt/b1.fnt", 36, lighter(kGold, 0.45), kOrange, kInk, 4, "-"),
            plainLook("fnt/e.fnt", 34, kWhite, kMint, kPlum, 4),
            plainLook("fnt/e1.fnt", 40, kWhite, kSky, kPlum, 4),
        };
        for (int colour = 0; colour < kCandyColours; ++colour) all.push_back(scoreLook(colour));
        for (FontLook& look : all) look.characters += "+x/:";  // spare signs, should a label ever show them
        // Words on the dialogs and the HUD: the score to reach, "New best!", why a level was lost.
        all.push_back(plainLook("fnt/words.fnt", 28, kWhite, kCream, kPlum, 4, printableCharacters()));
        // The lab's contact sheet writes every frame's name under it.
        all.push_back(plainLook("lab/names.fnt", 14, kWhite, kWhite, kInk, 1.5, printableCharacters()));
        return all;
    }();
    return looks;
}

}  // namespace artgen
