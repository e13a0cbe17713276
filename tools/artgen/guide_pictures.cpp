// The tutorial's hints on the first five levels (what the guided swap makes), and the
// banners that tell the player progress cannot be saved.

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

// A strip across the top of the title or map saying why progress is not kept.
Canvas storeBanner(const std::string& first, const std::string& second) {
    constexpr int kBannerW = 460;
    constexpr int kBannerH = 76;
    Canvas canvas(kBannerW, kBannerH);
    look::plate(canvas, {4, 4, kBannerW - 8.0, kBannerH - 10.0}, 18, hex(0xfff0e8), hex(0xc03a2a), 4, 0.4);
    TextStyle style;
    style.face = Face::SansBold;
    style.top = hex(0xb02818);
    style.bottom = hex(0x901808);
    style.size = 20;
    drawTextFitted(canvas.cr(), first, kBannerW / 2.0, 26, kBannerW - 30.0, style);
    style.top = palette::kInk;
    style.bottom = palette::kInk;
    style.size = 18;
    drawTextFitted(canvas.cr(), second, kBannerW / 2.0, 50, kBannerW - 30.0, style);
    return canvas;
}

}  // namespace

std::vector<Picture> guidePictures() {
    std::vector<Picture> pictures;
    pictures.push_back({"guide1.png", [] { return hint("Drag a candy to swap it", "and line up three!"); }});
    pictures.push_back({"guide2.png", [] { return hint("Line up four in a row", "for a striped candy!"); }});
    pictures.push_back({"guide3.png", [] { return hint("Make an L or a T shape", "for a wrapped bomb!"); }});
    pictures.push_back({"guide4.png", [] { return hint("Line up five in a row", "for a colour bomb!"); }});
    pictures.push_back({"guide5.png", [] { return hint("Swap two specials", "for a super blast!"); }});
    pictures.push_back({"store_full.png", [] { return storeBanner("Progress cannot be saved:", "the disk is full"); }});
    pictures.push_back(
        {"store_in_use.png",
         [] { return storeBanner("Progress cannot be saved:", "the store is used by another copy of the game"); }});
    pictures.push_back(
        {"store_read_only.png", [] { return storeBanner("Progress cannot be saved:", "the store is read-only"); }});
    return pictures;
}

}  // namespace artgen
