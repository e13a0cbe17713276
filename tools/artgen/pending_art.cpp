// Plain stand-ins for the drawings still being made, so the sheets and
// files exist with their names from the start.

#include "art.h"
#include "canvas.h"
#include "output.h"
#include "sheet.h"

namespace artgen {

namespace {

Canvas plain(int w, int h) {
    Canvas canvas(w, h);
    path::roundedRect(canvas.cr(), 1, 1, w - 2, h - 2, 6);
    fill(canvas.cr(), hex(0xff66aa, 0.8));
    return canvas;
}

}  // namespace



void addDigitFrames(Sheet& sheet) { sheet.add("sl0.png", plain(20, 28)); }

void addMapFrames(Sheet& sheet) { sheet.add("fang4.png", plain(120, 120)); }


void writeMenuPictures(const Output& output) { output.writePicture("loading.jpg", plain(480, 800)); }

void writeParticlePictures(const Output&) {}
void writeDialogPictures(const Output&) {}
void writeGuidePictures(const Output&) {}

}  // namespace artgen
