#pragma once

#include <string>
#include <vector>

// The frames of "csb_effect1/effect.plist", the pictures the timelines draw
// with. Every kind comes plain (white, light and soft so it reads on any
// candy) and in each candy colour: "fx_<kind>.png" and "fx_<kind>_<colour>.png"
// with colour green, red, yellow, purple or blue.
//
//   sparkle  a four-pointed twinkle, 64 px
//   ring     a thin bright ring, 128 px, for shock waves (scale it up while fading)
//   star     a rounded five-pointed star, 64 px
//   shard    a glossy candy splinter pointing up, 32 x 48 px, for bursts
//   glow     a soft round glow, 128 px
//   beam     a vertical light beam with soft ends, 64 x 512 px (striped blasts)
//   flash    a large bright burst with rays, 256 px (bombs)
//   swirl    a portal swirl seen from above, 128 x 64 px (doors)
//   puff     a soft cloud puff, 96 px (cats landing, viruses appearing)
namespace artgen {

inline const std::vector<std::string>& effectKinds() {
    static const std::vector<std::string> kinds = {"sparkle", "ring",  "star",  "shard", "glow",
                                                   "beam",    "flash", "swirl", "puff"};
    return kinds;
}

inline const std::vector<std::string>& effectColours() {
    static const std::vector<std::string> colours = {"green", "red", "yellow", "purple", "blue"};
    return colours;
}

// "fx_<kind>.png", or "fx_<kind>_<colour>.png" when a colour is given.
inline std::string effectFrame(const std::string& kind, const std::string& colour = "") {
    return "fx_" + kind + (colour.empty() ? "" : "_" + colour) + ".png";
}

}  // namespace artgen
