#pragma once

#include <cairo.h>

#include "color.h"

// White pictograms for buttons, drawn centred on (cx, cy) within a square of
// `size`, with a dark outline of `ink` so they read on any button colour.
namespace artgen::icon {

void play(cairo_t* cr, double cx, double cy, double size, const Rgba& ink);
void retry(cairo_t* cr, double cx, double cy, double size, const Rgba& ink);
void menu(cairo_t* cr, double cx, double cy, double size, const Rgba& ink);  // a map pin over a grid of levels
void next(cairo_t* cr, double cx, double cy, double size, const Rgba& ink);
void close(cairo_t* cr, double cx, double cy, double size, const Rgba& ink);
void note(cairo_t* cr, double cx, double cy, double size, const Rgba& ink);
void speaker(cairo_t* cr, double cx, double cy, double size, const Rgba& ink);
void star(cairo_t* cr, double cx, double cy, double size, const Rgba& ink);
void trophy(cairo_t* cr, double cx, double cy, double size, const Rgba& ink);
void video(cairo_t* cr, double cx, double cy, double size, const Rgba& ink);
// A red bar across the icon: switched off.
void slash(cairo_t* cr, double cx, double cy, double size);

}  // namespace artgen::icon
