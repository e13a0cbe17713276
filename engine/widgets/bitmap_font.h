#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {

// One character of a bitmap font, in the font's pixels: its rectangle in a
// page picture (y down from the picture's top-left), where it sits relative
// to the pen (y down from the line's top) and how far it moves the pen.
struct Glyph {
    Rect source;
    int xOffset = 0;
    int yOffset = 0;
    int xAdvance = 0;
    int page = 0;
};

// A bitmap font as read from a BMFont text file (".fnt").
struct BitmapFont {
    int lineHeight = 0;
    int base = 0;
    Size pageSize;                   // every page picture has this size
    std::vector<std::string> pages;  // picture file per page, as the file names it
    std::map<char32_t, Glyph> glyphs;
    std::map<std::pair<char32_t, char32_t>, int> kernings;

    const Glyph* glyph(char32_t code) const;             // null when the font lacks it
    int kerning(char32_t first, char32_t second) const;  // 0 when the pair is not listed
};

// The outcome of reading a font's text: the font, or the first fault and its line.
struct FontParse {
    std::optional<BitmapFont> font;
    int line = 0;
    std::string error;
};

// Reads the "common", "page", "char" and "kerning" lines; other lines are
// information only. Any malformed line, a glyph outside its page or a page
// without a picture rejects the whole font.
FontParse parseBitmapFont(std::string_view text);

// A loaded font with its page pictures resolved to asset names ("" when the
// picture is missing).
struct LoadedFont {
    BitmapFont font;
    std::vector<std::string> pageAssets;
};

// The font of asset `file`, read once per full path. A missing, empty or
// malformed file logs one line naming it and gives null.
std::shared_ptr<const LoadedFont> loadBitmapFont(const std::string& file);

}  // namespace engine
