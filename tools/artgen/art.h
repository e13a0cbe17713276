#pragma once

// What the drawing files give the two steps that write sprite sheets and
// picture files. Each add* function draws its frames into a sheet.

#include "color.h"

namespace artgen {

class Canvas;
class Output;
class Sheet;

void addPieceFrames(Sheet& sheet);     // candies, specials, king, wx piece, fruit
void addBorderFrames(Sheet& sheet);    // the board's frame
void addDigitFrames(Sheet& sheet);     // "sl0.png" ... "sl9.png"
void addBlockerFrames(Sheet& sheet);   // bricks, locks, ice, cream, cats, viruses
void addMapFrames(Sheet& sheet);       // chapter buttons 4..8
void addPlayFrames(Sheet& sheet);      // HUD plates, arrow, praise and banners
void addEffectFrames(Sheet& sheet);    // what the timelines draw with

// The light or dark board cell ("cube1.png", "cube2.png"): a picture file,
// and a frame of the border sheet too for code that looks it up as a frame.
Canvas boardCell(bool light);

// The flavour of cream layer 1 (thickest, five hits left) to 5 (the last):
// the layers differ in colour as well as in height.
Rgba creamFlavour(int layer);

// A chapter's button on the map, "fang<chapter>.png": files for chapters 1
// to 3, frames for 4 to 8.
Canvas chapterButton(int chapter);
// The chapter's name as its title shows it, for chapters 1 to 8.
const char* chapterName(int chapter);

void writeMenuPictures(const Output& output);      // start-up, title, map, level grid, import
void writePlayPictures(const Output& output);      // background, cells, score bar, pause, stick
void writeParticlePictures(const Output& output);  // the burst textures
void writeDialogPictures(const Output& output);    // panels, buttons, captions
void writeGuidePictures(const Output& output);     // tutorial hints

}  // namespace artgen
