/*
 * Loads DejaVu fonts through FreeType and draws text with them on a Cairo context. Faces are read
 * on first use and kept for the rest of the run. Drawing measures the text first and places it by
 * its visible ink; the fitted variant only shrinks the style before handing over to the centred
 * one.
 */
#include "text.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "canvas.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#ifndef ARTGEN_FONT_DIR
// A build can define this beforehand to point at another font folder.
#define ARTGEN_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace artgen {

namespace {

const char* fileOf(Face face) {
    switch (face) {
        case Face::Sans: return "DejaVuSans.ttf";
        case Face::SansBold: return "DejaVuSans-Bold.ttf";
        case Face::CondensedBold: return "DejaVuSansCondensed-Bold.ttf";
        case Face::SerifBold: return "DejaVuSerif-Bold.ttf";
        case Face::MonoBold: return "DejaVuSansMono-Bold.ttf";
    }
    return "DejaVuSans.ttf";
}

// Started once, on first use. A failed start throws and leaves the static unset, so the next call
// tries again.
FT_Library library() {
    static FT_Library lib = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) throw std::runtime_error("artgen: FreeType does not start");
        return made;
    }();
    return lib;
}

cairo_font_face_t* load(Face face) {
    const std::string file = std::string(ARTGEN_FONT_DIR) + "/" + fileOf(face);
    FT_Face ftFace = nullptr;
    if (FT_New_Face(library(), file.c_str(), 0, &ftFace) != 0)
        throw std::runtime_error("artgen: cannot read the font " + file);
    // Cairo does not take over the FreeType face, which must outlive the returned one; it is
    // therefore kept open.
    return cairo_ft_font_face_create_for_ft_face(ftFace, 0);
}

}  // namespace

// The enum value is the index, so a new face needs a larger array as well as a file name. The
// cache keeps the reference; callers must not destroy it.
cairo_font_face_t* fontFace(Face face) {
    static std::array<cairo_font_face_t*, 5> faces{};
    cairo_font_face_t*& slot = faces[std::size_t(face)];
    if (!slot) slot = load(face);
    return slot;
}

void useFont(cairo_t* cr, Face face, double size) {
    cairo_set_font_face(cr, fontFace(face));
    cairo_set_font_size(cr, size);
}

// Saving and restoring leaves the caller's own font in place.
TextBox measureText(cairo_t* cr, Face face, double size, const std::string& text) {
    cairo_save(cr);
    useFont(cr, face, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_restore(cr);
    return {extents.x_bearing, extents.y_bearing, extents.width, extents.height, extents.x_advance};
}

void drawTextCentred(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& style) {
    const TextBox box = measureText(cr, style.face, style.size, text);
    // Cancels the bearings so the ink is centred, not the advance: with left 2, width 40 and cx
    // 100, x is 78 and the ink spans 80 to 120.
    const double x = cx - box.left - box.width / 2;
    const double y = cy - box.top - box.height / 2;
    cairo_save(cr);
    useFont(cr, style.face, style.size);
    if (style.shadow.a > 0) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, y + style.shadowDrop);
        cairo_text_path(cr, text.c_str());
        if (style.outlineWidth > 0) stroke(cr, style.shadow, style.outlineWidth, true);
        fill(cr, style.shadow);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    // The outline goes first, so the fill covers its inner half and the letters keep their weight.
    if (style.outlineWidth > 0) stroke(cr, style.outline, style.outlineWidth, true);
    fillLinear(cr, {0, y + box.top}, {0, y + box.top + box.height}, {{0, style.top}, {1, style.bottom}});
    cairo_restore(cr);
}

void drawTextFitted(cairo_t* cr, const std::string& text, double cx, double cy, double maxWidth, TextStyle style) {
    const TextBox box = measureText(cr, style.face, style.size, text);
    // The outline sticks out by half its width on each side, one full width in all.
    const double room = maxWidth - style.outlineWidth;
    if (box.width > room && box.width > 0) {
        const double shrink = room / box.width;
        style.size *= shrink;
        // The outline thins no further than 0.6 of its width, so small text keeps a visible edge:
        // at a shrink of 0.4, 8 becomes 4.8.
        style.outlineWidth *= std::max(0.6, shrink);
        style.shadowDrop *= shrink;
    }
    drawTextCentred(cr, text, cx, cy, style);
}

}  // namespace artgen
