// The tutorial's hints on the first five levels: what the guided swap makes.

#include <string>

#include "art.h"
#include "look.h"
#include "palette.h"

namespace artgen {

namespace {

constexpr int kW = 340;
constexpr int kH = 104;

Canvas hint(const std::string& first, const std::string& second) {
    Canvas canvas(kW, kH);
    // The plate is 328 by 90 px, leaving 6 px clear at the top and sides and 8 px below.
    look::plate(canvas, {6, 6, kW - 12.0, kH - 14.0}, 28, hex(0xfff6d8), hex(0xd07a2a), 4, 0.4);
    TextStyle style;
    style.face = Face::SansBold;
    style.top = palette::kInk;
    style.bottom = palette::kInk;
    style.size = 22;
    drawTextFitted(canvas.cr(), first, kW / 2.0, 36, kW - 40.0, style);
    // Only the gradient changes for the second line; face and size carry over. Each line is fitted
    // to 300 px separately.
    style.top = hex(0xd0501a);
    style.bottom = hex(0xa03a10);
    drawTextFitted(canvas.cr(), second, kW / 2.0, 66, kW - 40.0, style);
    look::sparkle(canvas.cr(), 20, 16, 10);
    return canvas;
}

}  // namespace

// Pairs each file name with a function that draws it, so no hint is painted until its function is
// called. The lambdas capture nothing and can safely outlive this call.
std::vector<Picture> guidePictures() {
    std::vector<Picture> pictures;
    pictures.push_back({"guide1.png", [] { return hint("Drag a candy to swap it", "and line up three!"); }});
    pictures.push_back({"guide2.png", [] { return hint("Line up four in a row", "for a striped candy!"); }});
    pictures.push_back({"guide3.png", [] { return hint("Make an L or a T shape", "for a wrapped bomb!"); }});
    pictures.push_back({"guide4.png", [] { return hint("Line up five in a row", "for a colour bomb!"); }});
    pictures.push_back({"guide5.png", [] { return hint("Swap two specials", "for a super blast!"); }});
    return pictures;
}

}  // namespace artgen
