#pragma once

#include <string>

#include "canvas.h"
#include "color.h"

namespace artgen {

// One of the pictograms of icons.h.
using IconDraw = void (*)(cairo_t* cr, double cx, double cy, double size, const Rgba& ink);

// A glossy button of `w` x `h` with an optional icon on the left and a word.
Canvas wordButton(int w, int h, const Rgba& colour, const std::string& word, IconDraw icon = nullptr);
// A round glossy button with a centred icon.
Canvas roundButton(int size, const Rgba& colour, IconDraw icon);

}  // namespace artgen
