#pragma once

// What the drawing files give the two steps that write sprite sheets and
// picture files. Each add* function draws its frames into a sheet.

#include <functional>
#include <string>
#include <vector>

#include "color.h"

namespace artgen {

class Canvas;
class Output;
class Sheet;

void addPieceFrames(Sheet& sheet);    // candies, specials, king, wx piece, fruit
void addBorderFrames(Sheet& sheet);   // the board's frame
void addDigitFrames(Sheet& sheet);    // "sl0.png" ... "sl9.png"
void addBlockerFrames(Sheet& sheet);  // bricks, locks, ice, cream, cats, viruses
void addMapFrames(Sheet& sheet);      // chapter buttons 4..8
void addPlayFrames(Sheet& sheet);     // HUD plates, arrow, praise and banners
void addEffectFrames(Sheet& sheet);   // what the timelines draw with

// The light or dark board cell ("cube1.png", "cube2.png"): a picture file,
// and a frame of the border sheet too for code that looks it up as a frame.
Canvas boardCell(bool light);

// The flavour of cream layer 1 (thickest, five hits left) to 5 (the last):
// the layers differ in colour as well as in height. The last layer's picture
// swirls the flavours of layers 1 to 4 rather than showing its own.
Rgba creamFlavour(int layer);

// A chapter's button on the map, "fang<chapter>.png": files for chapters 1
// to 3, frames for 4 to 8.
Canvas chapterButton(int chapter);
// The chapter's name as its title shows it, for chapters 1 to 8.
const char* chapterName(int chapter);

// A picture file. Where the game may look a picture up as a sprite frame
// instead (the pictures whose source it leaves open), `alsoFrame` puts a copy
// into a sheet too, so either way finds it.
struct Picture {
    std::string name;
    std::function<Canvas()> draw;
    bool alsoFrame = false;
};

std::vector<Picture> menuPictures();      // start-up, title, map, level grid, import
std::vector<Picture> playPictures();      // background, cells, score bar, pause, stick
std::vector<Picture> particlePictures();  // the burst textures
std::vector<Picture> dialogPictures();    // panels, buttons, captions
std::vector<Picture> guidePictures();     // tutorial hints

}  // namespace artgen
