#pragma once

#include <cairo.h>

#include <string>

#include "color.h"

namespace artgen {

// The DejaVu faces the art uses, read straight from their files.
enum class Face { Sans, SansBold, CondensedBold, SerifBold, MonoBold };

// The cairo face of `face`, loaded once and kept for the program's life.
cairo_font_face_t* fontFace(Face face);
// Sets `face` at `size` pixels on the context.
void useFont(cairo_t* cr, Face face, double size);

// The ink box of a text relative to its start point on the baseline, and its advance.
struct TextBox {
    double left = 0, top = 0, width = 0, height = 0;
    double advance = 0;
};
TextBox measureText(cairo_t* cr, Face face, double size, const std::string& text);

// How a caption looks: a vertical gradient from `top` to `bottom`, an outline
// and a soft drop shadow below it.
struct TextStyle {
    Face face = Face::SansBold;
    double size = 32;
    Rgba top = kWhite;
    Rgba bottom = kWhite;
    Rgba outline = kClear;
    double outlineWidth = 0;
    Rgba shadow = kClear;
    double shadowDrop = 0;
};

// Draws `text` with the centre of its ink box at (cx, cy).
void drawTextCentred(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& style);
// The same, shrunk when needed so the text is no wider than `maxWidth`.
void drawTextFitted(cairo_t* cr, const std::string& text, double cx, double cy, double maxWidth, TextStyle style);

}  // namespace artgen
