#pragma once

#include <string>
#include <vector>

#include "color.h"
#include "text.h"

namespace artgen {

// How one bitmap font looks: a DejaVu face at a pixel size, filled with a
// vertical gradient, ringed by an outline (and optionally a second, outer
// one) and resting on a soft drop shadow.
struct FontLook {
    std::string file;  // asset name of the .fnt; its page picture sits beside it
    Face face = Face::SansBold;
    double size = 32;  // em size in pixels
    Rgba top = kWhite;
    Rgba bottom = kWhite;
    Rgba outline = kClear;
    double outlineWidth = 0;
    Rgba outerOutline = kClear;
    double outerWidth = 0;
    Rgba shadow = kClear;
    double shadowDrop = 0;
    std::string characters;  // besides the digits and the space
};

// Every font the game names, in the looks of its places.
const std::vector<FontLook>& fontLooks();

}  // namespace artgen
