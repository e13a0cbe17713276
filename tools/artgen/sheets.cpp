// The seven sprite sheets the game preloads, and which frames each holds.

#include "art.h"
#include "output.h"
#include "sheet.h"
#include "steps.h"

namespace artgen {

namespace {

struct SheetPlan {
    const char* plist;
    void (*fill)(Sheet&);
};

// Border pieces have a sheet of their own: the game draws them with
// nearest-neighbour filtering, which it sets on their whole texture.
constexpr SheetPlan kSheets[] = {
    {"glimmora1-kivo-yuansu.plist", addPieceFrames},   {"glimmora1-kivo-border.plist", addBorderFrames},
    {"glimmora1-num-kivo.plist", addDigitFrames},      {"glimmora1-kivo-barrier.plist", addBlockerFrames},
    {"glimmora1-kivo-chp.plist", addMapFrames},        {"glimmora1-kivo-chp2.plist", addPlayFrames},
    {"csb_effect1/effect.plist", addEffectFrames},
};

void writeSheets(const Output& output) {
    for (const SheetPlan& plan : kSheets) {
        Sheet sheet(plan.plist);
        plan.fill(sheet);
        sheet.write(output);
    }
}

void writePictures(const Output& output) {
    writeMenuPictures(output);
    writePlayPictures(output);
    writeParticlePictures(output);
    writeDialogPictures(output);
    writeGuidePictures(output);
}

const StepRegistration kSheetsStep("sheets", writeSheets);
const StepRegistration kPicturesStep("pictures", writePictures);

}  // namespace

}  // namespace artgen
