#pragma once

#include <array>

#include "color.h"

// The game's one palette: warm candy colours under a soft light from the top left.
namespace artgen::palette {

// The five candy colours by colour code: 0 green, 1 red, 2 yellow, 3 purple, 4 blue.
constexpr int kCandyColours = 5;
constexpr std::array<Rgba, kCandyColours> kCandy = {
    hex(0x4cc94a),  // green
    hex(0xe8384f),  // red
    hex(0xffc928),  // yellow
    hex(0xa24fe0),  // purple
    hex(0x2f8ff0),  // blue
};
constexpr std::array<const char*, kCandyColours> kCandyNames = {"green", "red", "yellow", "purple", "blue"};

// Ink for outlines and words, and the light plates and panels they sit on.
constexpr Rgba kInk = hex(0x4a2746);
constexpr Rgba kInkSoft = hex(0x7d4a72);
constexpr Rgba kCream = hex(0xfff4e2);
constexpr Rgba kPanel = hex(0xffe6f0);
constexpr Rgba kPanelEdge = hex(0xd2588f);
constexpr Rgba kPlum = hex(0x6c2f7c);
constexpr Rgba kSky = hex(0x8fd3ff);
constexpr Rgba kMint = hex(0x9ff0c8);
constexpr Rgba kGold = hex(0xffc53a);
constexpr Rgba kOrange = hex(0xff8a2a);
constexpr Rgba kButtonGreen = hex(0x3fc45a);
constexpr Rgba kButtonBlue = hex(0x3a9df2);
constexpr Rgba kButtonPink = hex(0xf05a9a);
constexpr Rgba kButtonRed = hex(0xe9484c);

}  // namespace artgen::palette
